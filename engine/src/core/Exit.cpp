#include "engine/Exit.h"

#include "core/Internal.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Texture.h"

namespace eng {

void closeEngine()
{
    // The scene goes while every shared object of the engine still lives, not among the static
    // destructors, whose order nobody controls.
    Director::shared().runWithScene(nullptr);
    Label::clearTextCache();
    TextureCache::shared().removeAll();
    Label::closeFonts();
    AudioEngine::shared().end();
    detail::quitSdl();
}

}  // namespace eng
