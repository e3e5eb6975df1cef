#include "SlowPlayer.h"

namespace TARN {

void SlowPlayer::updateActionSquenceController()
{
    if (!m_anim) return;
    const int length = getActionLength();
    if (length <= 0) {
        setAnimPlayerFlag(ANIM_PLAYER_FLAG_OVER);
        return;
    }
    if (++m_delayIdx < getCurDelay()) return;
    m_delayIdx = 0;
    if (++m_slowCount < 5) return;
    m_slowCount = 0;
    if (++m_squenceIdx >= length) {
        setAnimPlayerFlag(ANIM_PLAYER_FLAG_OVER);
        m_squenceIdx = 0;
    }
}

}  // namespace TARN
