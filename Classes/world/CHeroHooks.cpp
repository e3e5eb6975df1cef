// The craft: the tutorial's frame step and the hangar preview.
#include "CHero.h"

#include <cstdint>

#include "CGame.h"
#include "CHeroParts.h"
#include "CParticleList.h"
#include "CTransmitter.h"
#include "Camera.h"
#include "DArray.h"
#include "ObjMgr.h"
#include "SceneData.h"
#include "Wingman.h"
#include "engine/Log.h"

namespace TARN {

using namespace heroparts;
// Runs the craft in two special settings: the tutorial frame and the hangar preview. The tutorial
// step does the shared frame work, then advances teachingStep when the craft crosses set x
// positions, giving the camera back the speeds saved when it was stopped. The preview is built by
// Hero_CG_Init, handed to the object manager and later changed through Hero_CG_upDate, which finds
// it there.
void CHero::teachingLogic()
{
    CGame* g = game();
    Camera* cam = camera();
    commonLogic();
    if (m_state == HERO_STATE_NORMAL) {
        if (g->wingmanOn) Wingman::getInstance()->logic();
        updatePosition();
        if (g->teachingStep == 5 && m_x > 510) {
            g->teachingStep = 6;
            m_vx = 0;
        }
        if (g->teachingStep == 6 && m_x < 370) {
            g->teachingStep = 7;
            m_vx = 0;
            cam->setSpeedX(float(g->savedCameraSpeedX));
            cam->setMapSpeedX(float(g->savedMapSpeedX));
        }
        if (g->teachingStep == 14 && m_x > 580) {
            g->teachingStep = 15;
            m_vx = 0;
            // These are the speeds addHp saved when it moved the step from 13 to 14 and stopped
            // the camera.
            cam->setSpeedX(float(g->savedCameraSpeedX));
            cam->setMapSpeedX(float(g->savedMapSpeedX));
        }
        skillSwitch();
    } else if (m_state == HERO_STATE_DYING) {
        if (cobj_bActionOver())
            setSceneEnd(true);
        else
            m_bDeathPending = 0;
    }
}

void CHero::Hero_CG_Init()
{
    CGame* g = game();
    CHero* preview = new CHero();
    preview->m_aiid = CLASS_ID_HERO;
    preview->m_x = 480;
    preview->m_y = 230;
    camera()->setPosition(480, 270);
    preview->m_ownedDat = DArray::array_new<int16_t>(SceneData::MIN_RECORD_VALUES);
    preview->m_ownedDat[COBJ_DAT_ANIID] = ANI_HERO_START;
    preview->m_dat = preview->m_ownedDat;
    // The property array already held is freed before the pointer is replaced, or it would leak.
    DArray::freeArray(preview->m_pro);
    preview->m_pro = DArray::array_new<int32_t>(HERO_PRO_COUNT);
    preview->m_pro[HERO_PRO_WEAPON_LEVEL] = 0;
    preview->m_pro[HERO_PRO_SHIELD_BUFF] = 0;
    preview->m_pro[HERO_PRO_GUN_ROW] = 0;
    preview->m_pro[HERO_PRO_KEY_PARTICLE] = 12;
    preview->m_state = HERO_STATE_NORMAL;
    CTransmitter::create(0, preview);
    // Without a manager nothing would own the preview, so it is destroyed here.
    if (!g->objMgr) {
        delete preview;
        return;
    }
    // An earlier hero that the manager does not list would otherwise be lost.
    g->objMgr->releaseHero();
    g->objMgr->m_hero = preview;
}

void CHero::Hero_CG_upDate(int index)
{
    if (index < 0 || index > 2) eng::hardAssert("false", "Hero", "static void TARN::CHero::Hero_CG_upDate(int)", 1885);
    CHero* hero = heroObject();
    if (!hero) return;
    if (hero->m_dat) hero->m_dat[COBJ_DAT_ANIID] = int16_t(ANI_HERO_START + index);
    // Picks the last of the craft's four gun rows: index 1 gives 4 + 3 = 7.
    hero->m_pro[HERO_PRO_GUN_ROW] = 4 * index + 3;
    CTransmitter::create(hero->m_pro[HERO_PRO_GUN_ROW], hero);
    CTransmitter::clearParticles(PARTICLE_OWNER_ALL);
}

}  // namespace TARN
