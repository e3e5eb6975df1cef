// Plays its action over and over; with ANIM_PLAYER_FLAG_HOLD it stays on the last entry.
#pragma once

#include "AnimPlayer.h"

namespace TARN {

class LoopPlayer : public AnimPlayer {
public:
    using AnimPlayer::AnimPlayer;
    void updateActionSquenceController() override;
};

}  // namespace TARN
