#include "SaveNotice.h"

#include <cstdio>
#include <string>

#include "engine/Backend.h"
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
        // Modal: the game waits until the player has read it (the backend logs when it cannot).
        if (eng::Backend* backend = eng::Backend::current()) backend->showWarning("Vornhold", text);
    });
}

}  // namespace host
