/*
 * Turns one level record into a battle object. The class id picks the C++ type, and the shared
 * fields are then copied from the record, an animation player is made if the record names one, and
 * the object's own initialize() finishes the work. The caller owns the result.
 */
#include "ObjFac.h"

#include "BossWingman.h"
#include "CBomber.h"
#include "CBoss.h"
#include "CCameraCtrl.h"
#include "CDecorate.h"
#include "CEnemy.h"
#include "CGame.h"
#include "CHero.h"
#include "CMissile.h"
#include "LoopFac.h"
#include "XOBJ.h"

namespace TARN {

XOBJ* ObjFac::createByDat(short* record, int classId)
{
    if (!record) return nullptr;
    XOBJ* obj = nullptr;
    bool drawAtOnce = false;
    bool counted = false;
    switch (classId) {
        case CLASS_ID_HERO:
            obj = new CHero();
            drawAtOnce = true;
            break;
        case CLASS_ID_ENEMY:
        case CLASS_ID_ENEMY_B:
        case CLASS_ID_ENEMY_WARN:
            obj = new CEnemy();
            counted = true;
            break;
        case CLASS_ID_DECORATE:
            obj = new CDecorate();
            break;
        case CLASS_ID_SCENERY:
        case CLASS_ID_TRIGGER:
        case CLASS_ID_AREA:
        case CLASS_ID_AREA_B:
            obj = new XOBJ();
            break;
        case CLASS_ID_BOMBER:
            obj = new CBomber();
            counted = true;
            break;
        case CLASS_ID_BOSS:
            obj = new CBoss();
            counted = true;
            break;
        case CLASS_ID_BOSS_WINGMAN:
            obj = new BossWingman();
            counted = true;
            break;
        // Every field of XOBJ starts at zero, which is the zero-filled storage the controller needs.
        case CLASS_ID_CAMERA_CTRL:
            obj = new CCameraCtrl();
            drawAtOnce = true;
            break;
        case CLASS_ID_MISSILE:
            obj = new CMissile();
            drawAtOnce = true;
            break;
        default:
            return nullptr;
    }
    CGame* game = CGame::getInstance();
    // The counter moves only for the enemy, bomber, boss and boss wingman classes, and an unknown
    // id has already returned by now, so a failed call leaves it unchanged.
    if (counted) ++game->objectsCreated;
    obj->m_flag = record[COBJ_DAT_FLAG];
    obj->m_x = record[COBJ_DAT_X];
    obj->m_y = record[COBJ_DAT_Y];
    obj->m_aiid = classId;
    // The object keeps the pointer, not a copy, so the record must outlive it.
    obj->m_dat = record;
    obj->m_bScriptRun = 0;
    obj->m_scriptEntry = 0;
    obj->m_state = XOBJ_STATE_LIVE;
    obj->m_bDeathPending = 1;
    // Both ids must be zero or more. If either is negative, the object keeps whatever player its
    // constructor left.
    if (record[COBJ_DAT_ANIID] >= 0 && record[COBJ_DAT_ACTION] >= 0) {
        delete obj->m_player;
        LoopFac fac;
        obj->m_player = fac.CreatePlayer(record[COBJ_DAT_ANIID], record[COBJ_DAT_ACTION], drawAtOnce);
    }
    // Runs last so that initialize() can rely on the position, state, record and player set above.
    obj->initialize();
    return obj;
}

}  // namespace TARN
