// Makes looping players.
#pragma once

#include <optional>

#include "AnimPlayerFac.h"
#include "LoopPlayer.h"

namespace TARN {

class LoopFac : public AnimPlayerFac {
public:
    AnimPlayer* CreatePlayer(int animID, int action, bool drawAnimation) override;
    AnimPlayer* CreatePlayer(Animation* anim, int action, bool drawAnimation) override;
    // As CreatePlayer, the player made in the caller's slot instead of on the heap; null and
    // the slot left empty when it cannot be made.
    static AnimPlayer* emplacePlayer(std::optional<LoopPlayer>& slot, int animID, int action, bool drawAnimation);
};

}  // namespace TARN
