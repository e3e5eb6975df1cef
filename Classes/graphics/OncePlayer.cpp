#include "OncePlayer.h"

namespace TARN {

void OncePlayer::updateActionSquenceController()
{
    if (!m_anim) return;
    const int length = getActionLength();
    if (length <= 0) {
        setAnimPlayerFlag(ANIM_PLAYER_FLAG_OVER);
        return;
    }
    if (++m_delayIdx < getCurDelay()) return;
    m_delayIdx = 0;
    if (m_squenceIdx >= length - 1)
        setAnimPlayerFlag(ANIM_PLAYER_FLAG_OVER);
    else
        ++m_squenceIdx;
}

}  // namespace TARN
