/*
 * Steps through the action each time delayRunOut reports true; past the last entry it raises
 * ANIM_PLAYER_FLAG_OVER and, unless held, returns to entry 0.
 */
#include "LoopPlayer.h"

namespace TARN {

void LoopPlayer::updateActionSquenceController()
{
    if (testAnimPlayerFlag(ANIM_PLAYER_FLAG_OVER | ANIM_PLAYER_FLAG_HOLD)) return;
    int length = 0;
    if (!delayRunOut(length)) return;
    if (m_squenceIdx + 1 >= length) {
        if (!testAnimPlayerFlag(ANIM_PLAYER_FLAG_HOLD)) m_squenceIdx = 0;
        setAnimPlayerFlag(ANIM_PLAYER_FLAG_OVER);
    } else {
        ++m_squenceIdx;
    }
}

}  // namespace TARN
