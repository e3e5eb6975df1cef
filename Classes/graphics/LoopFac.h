// Makes looping players.
#pragma once

#include "AnimPlayerFac.h"

namespace TARN {

class LoopFac : public AnimPlayerFac {
public:
    AnimPlayer* CreatePlayer(int animID, int action, bool drawAnimation) override;
    AnimPlayer* CreatePlayer(Animation* anim, int action, bool drawAnimation) override;
};

}  // namespace TARN
