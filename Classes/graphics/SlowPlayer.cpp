/*
 * Advances one entry per five run-out delays, raising ANIM_PLAYER_FLAG_OVER as it wraps to entry
 * 0.
 */
#include "SlowPlayer.h"

namespace TARN {

void SlowPlayer::updateActionSquenceController()
{
    int length = 0;
    if (!delayRunOut(length)) return;
    if (++m_slowCount < 5) return;
    m_slowCount = 0;
    if (++m_squenceIdx >= length) {
        setAnimPlayerFlag(ANIM_PLAYER_FLAG_OVER);
        m_squenceIdx = 0;
    }
}

}  // namespace TARN
