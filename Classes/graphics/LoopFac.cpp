#include "LoopFac.h"

#include "LoopPlayer.h"

namespace TARN {

AnimPlayer* LoopFac::CreatePlayer(int animID, int action, bool drawAnimation)
{
    if (!canPlay(loadedAnim(animID), action)) return nullptr;
    return new LoopPlayer(animID, action, drawAnimation);
}

AnimPlayer* LoopFac::CreatePlayer(Animation* anim, int action, bool drawAnimation)
{
    if (!canPlay(anim, action)) return nullptr;
    return new LoopPlayer(anim, action, drawAnimation);
}

}  // namespace TARN
