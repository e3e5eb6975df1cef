#include "CCameraCtrl.h"

#include "CGame.h"
#include "Camera.h"

namespace TARN {

CCameraCtrl::CCameraCtrl() = default;

CCameraCtrl::~CCameraCtrl() = default;

void CCameraCtrl::initialize() { m_timer = 0; }

// Applies once; the controller stays listed for the rest of the level.
void CCameraCtrl::logic()
{
    if (m_timer != 0) return;
    m_timer = 1;
    Camera* cam = Singleton<Camera>::getInstance();
    cam->setSpeedX(float(dat(COBJ_DAT_FACE)));
    cam->setMapSpeedX(float(dat(COBJ_DAT_ACTIVE)));
    CGame* game = CGame::getInstance();
    game->savedCameraSpeedX = int32_t(cam->getSpeedX());
    game->savedMapSpeedX = int32_t(cam->getMapSpeedX());
}

}  // namespace TARN
