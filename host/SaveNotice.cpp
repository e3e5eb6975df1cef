#include "SaveNotice.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "engine/Files.h"

namespace host {

void tellPlayerAboutFailedSaves(bool window)
{
    eng::Files::shared().setSaveFailureHandler([window](const std::string& path, const std::string& cause) {
        const std::string text = "Your progress could not be saved to \"" + path + "\": " + cause;
        std::fprintf(stderr, "vornhold: %s\n", text.c_str());
        std::fflush(stderr);
        static bool shown = false;
        if (!window || shown) return;
        shown = true;
        // Modal: the game waits until the player has read it.
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Vornhold", text.c_str(), nullptr) != 0)
            std::fprintf(stderr, "vornhold: no message box: %s\n", SDL_GetError());
    });
}

}  // namespace host
