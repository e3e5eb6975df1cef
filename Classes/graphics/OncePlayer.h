// Plays its action once and stays on the last entry.
#pragma once

#include "AnimPlayer.h"

namespace TARN {

class OncePlayer : public AnimPlayer {
public:
    using AnimPlayer::AnimPlayer;
    void updateActionSquenceController() override;
};

}  // namespace TARN
