// Makes animation players; the caller owns what it is given and deletes it through AnimPlayer.
#pragma once

#include "AnimPlayer.h"

namespace TARN {

class Animation;

class AnimPlayerFac {
public:
    virtual ~AnimPlayerFac() = default;
    // Null when the animation is not loaded or the action is not one of its actions.
    virtual AnimPlayer* CreatePlayer(int animID, int action, bool drawAnimation) = 0;
    virtual AnimPlayer* CreatePlayer(Animation* anim, int action, bool drawAnimation) = 0;

protected:
    // True when a player for this animation and action can be made.
    static bool canPlay(const Animation* anim, int action);
    static Animation* loadedAnim(int animID);
};

}  // namespace TARN
