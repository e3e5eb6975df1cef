/*
 * Makes OncePlayers on the heap for the caller to delete, or returns null when canPlay refuses the
 * animation and action.
 */
#include "OnceFac.h"

#include "OncePlayer.h"

namespace TARN {

AnimPlayer* OnceFac::CreatePlayer(int animID, int action, bool drawAnimation)
{
    if (!canPlay(loadedAnim(animID), action)) return nullptr;
    return new OncePlayer(animID, action, drawAnimation);
}

AnimPlayer* OnceFac::CreatePlayer(Animation* anim, int action, bool drawAnimation)
{
    if (!canPlay(anim, action)) return nullptr;
    return new OncePlayer(anim, action, drawAnimation);
}

}  // namespace TARN
