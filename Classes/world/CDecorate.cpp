/*
 * Shows an animation at a fixed world position, shifted by the camera when drawn. initialize takes
 * the action from the record, and both logic and paint do nothing unless that action is positive
 * and a player exists.
 */
#include "CDecorate.h"

#include "AnimPlayer.h"
#include "Camera.h"

namespace TARN {

CDecorate::CDecorate() = default;

CDecorate::~CDecorate() = default;

void CDecorate::initialize()
{
    m_level = dat(COBJ_DAT_LEVEL);
    m_linkId = dat(COBJ_DAT_LINK);
    m_activeRule = dat(COBJ_DAT_ACTIVE);
    m_action = dat(COBJ_DAT_ACTION);
}

void CDecorate::logic()
{
    if (m_player && m_action > 0) cobj_updateAnimation();
}

// A decoration whose action is 0 is never drawn.
void CDecorate::paint()
{
    if (!m_player || m_action <= 0) return;
    Camera* cam = Singleton<Camera>::getInstance();
    m_player->drawFrame(m_x - cam->getCameraLeft(), m_y - cam->getCameraTop(), cobj_checkFlag(COBJ_FLAG_MIRROR),
                        nullptr, -1);
}

}  // namespace TARN
