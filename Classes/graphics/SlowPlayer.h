// Plays its action five times slower than the others, wrapping at the end.
#pragma once

#include "AnimPlayer.h"

namespace TARN {

class SlowPlayer : public AnimPlayer {
public:
    using AnimPlayer::AnimPlayer;
    void updateActionSquenceController() override;

    int32_t m_slowCount = 0;
};

}  // namespace TARN
