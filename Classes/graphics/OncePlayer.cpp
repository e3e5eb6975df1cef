/*
 * Advances when delayRunOut allows; at the last entry it raises ANIM_PLAYER_FLAG_OVER and stays
 * there.
 */
#include "OncePlayer.h"

namespace TARN {

void OncePlayer::updateActionSquenceController()
{
    int length = 0;
    if (!delayRunOut(length)) return;
    if (m_squenceIdx >= length - 1)
        setAnimPlayerFlag(ANIM_PLAYER_FLAG_OVER);
    else
        ++m_squenceIdx;
}

}  // namespace TARN
