#include "SaveNotice.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "engine/Files.h"
#include "engine/Log.h"

namespace host {

void tellPlayerAboutFailedSaves(bool window)
{
    eng::Files::shared().setSaveFailureHandler([window](const std::string& path, const std::string& cause) {
        const std::string text = "Your progress could not be saved to \"" + path + "\": " + cause;
        eng::logFailure("%s", text.c_str());
        static bool shown = false;
        if (!window || shown) return;
        shown = true;
        // Modal: the game waits until the player has read it.
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Vornhold", text.c_str(), nullptr) != 0)
            eng::logFailure("no message box: %s", SDL_GetError());
    });
}

}  // namespace host
