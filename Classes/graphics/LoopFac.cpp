/*
 * Checks with canPlay that the animation has the action before a LoopPlayer is made, so a refused
 * request gives null. Players from CreatePlayer belong to the caller.
 */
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

AnimPlayer* LoopFac::emplacePlayer(std::optional<LoopPlayer>& slot, int animID, int action, bool drawAnimation)
{
    // Emptied first, so a refused request cannot leave the earlier player in the slot.
    slot.reset();
    if (!canPlay(loadedAnim(animID), action)) return nullptr;
    return &slot.emplace(animID, action, drawAnimation);
}

}  // namespace TARN
