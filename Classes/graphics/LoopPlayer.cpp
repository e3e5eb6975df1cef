#include "LoopPlayer.h"

namespace TARN {

void LoopPlayer::updateActionSquenceController()
{
    if (!m_anim) return;
    if (testAnimPlayerFlag(ANIM_PLAYER_FLAG_OVER | ANIM_PLAYER_FLAG_HOLD)) return;
    const int length = getActionLength();
    if (length <= 0) {
        // Nothing to play counts as played.
        setAnimPlayerFlag(ANIM_PLAYER_FLAG_OVER);
        return;
    }
    if (++m_delayIdx < getCurDelay()) return;
    m_delayIdx = 0;
    if (m_squenceIdx + 1 >= length) {
        if (!testAnimPlayerFlag(ANIM_PLAYER_FLAG_HOLD)) m_squenceIdx = 0;
        setAnimPlayerFlag(ANIM_PLAYER_FLAG_OVER);
    } else {
        ++m_squenceIdx;
    }
}

}  // namespace TARN
