/*
 * Runs a battle frame as a chain of gates: a running script, the tutorial, two popups and a
 * pending dialog can each end it before anything moves. After them the timers tick, a finished
 * scene is settled by revive() or endBattle(), and only then does the world step. Nearly all state
 * is shared through CGame and its managers, so the screen itself keeps just the spawn ids and the
 * spawn list. The spawner's tick and the remembered move finger sit at file level and outlive the
 * screen. The constructor fills the list that createEnemy() later draws from.
 */
#include "ST_RUN.h"

#include "BattleHud.h"
#include "BattleScene.h"
#include "BattleTouch.h"
#include "CDropList.h"
#include "CGame.h"
#include "CHero.h"
#include "CParticleList.h"
#include "CScriptLogic.h"
#include "Camera.h"
#include "G_FloatTipMgr.h"
#include "GameEffect.h"
#include "GlobalData.h"
#include "Map.h"
#include "ObjFac.h"
#include "ObjMgr.h"
#include "OrnamentList.h"
#include "Popup_CrazyClick.h"
#include "Popup_Lottery.h"
#include "Recorder.h"
#include "SceneData.h"
#include "SceneMgr.h"
#include "Tools.h"
#include "UIData.h"
#include "Wingman.h"
#include "engine/Clock.h"
#include "engine/Log.h"

namespace TARN {

namespace {

constexpr double kHalfPi = 1.570796326;

// Opened in this order by the constructor and closed in the same order by the destructor.
const int kForms[] = {UI_FORM_BATTLE_HUD, UI_FORM_TALK, UI_FORM_LEVEL_SELECT, UI_FORM_17,
                      UI_FORM_19,         UI_FORM_20,   UI_FORM_21,           UI_FORM_22,
                      UI_FORM_TUTORIAL,   UI_FORM_15,   UI_FORM_26,           UI_FORM_BATTLE_BUTTONS};

// The spawner's tick counter lives for the whole run.
int32_t foreverSpawnTick = 0;

// The finger on a move button when the battle screen was last left, -1 none.
int32_t s_moveFingerAtLeave = -1;

Camera* camera() { return Singleton<Camera>::getInstance(); }

// Null without a scene manager, and the manager's own result is passed on unchecked, so callers
// test it before use.
SceneData* sceneData()
{
    SceneMgr* scenes = game()->sceneMgr;
    return scenes ? scenes->getSceneData() : nullptr;
}

XOBJ* hero()
{
    ObjMgr* objs = game()->objMgr;
    return objs ? objs->m_hero : nullptr;
}

void refillHp(XOBJ* h)
{
    if (h && h->m_pro) h->m_pro[HERO_PRO_HP] = h->m_pro[HERO_PRO_HP_MAX];
}

// Gives -1 for a missing table or an index outside it, so a bad class number in a record cannot
// read past the end.
int classIdOf(int classIndex)
{
    const GlobalData* table = game()->globalData;
    if (!table || classIndex < 0 || classIndex >= int(table->m_classAiType.size())) return -1;
    return table->m_classAiType[size_t(classIndex)];
}

// Maps 0 to 2^31 - 1 onto 0 to 1. Narrowing to float can round the topmost values up to exactly 1.
float uniformF() { return float(double(eng::lrand48()) / 2147483648.0); }

// Truncated toward zero; a view far out in a wide level must not overflow the record.
int16_t toRecordValue(float v)
{
    // Written as a negated test so that NaN lands here too; casting NaN or an out-of-range float
    // to int16_t is undefined.
    if (!(v > -32768.0f)) return -32768;
    if (v >= 32767.0f) return 32767;
    return int16_t(v);
}

}  // namespace

ST_RUN::ST_RUN(GST_FLAG flag) : GameState(flag), m_formScope(kForms)
{
    CGame* g = game();
    m_nextSpawnId = 500;
    initEnemy();
    // The fingers stay in the record and go on steering and aiming; the root layer forgets one
    // lifted while another screen was up, and then the craft it held no longer moves.
    if (s_moveFingerAtLeave != -1 && (!g->touchIds || g->touchIds[0] != s_moveFingerAtLeave))
        if (XOBJ* h = hero()) h->m_vx = 0;
    s_moveFingerAtLeave = -1;
}

ST_RUN::~ST_RUN()
{
    if (!CGame::hasInstance()) return;
    CGame* g = game();
    // Slot 0 is the move finger. If it holds 3 here and something else when the next screen is
    // built, the constructor stops the craft.
    s_moveFingerAtLeave = g->touchIds ? g->touchIds[0] : -1;
}

void ST_RUN::touchesBegan(eng::TouchSet* touches) { BattleTouch::touchesOperationBegan(touches); }
void ST_RUN::touchesMoved(eng::TouchSet* touches) { BattleTouch::touchesOperationMoved(touches); }
void ST_RUN::touchesEnded(eng::TouchSet* touches) { BattleTouch::touchesOperationEnded(touches); }

void ST_RUN::backKeyPressed()
{
    eng::log("MMMMMMMMMMMMMMMMMM");
    game()->SetState(GST_PAUSE);
    eng::log("NNNNNNNNNNNNNNN");
}

bool ST_RUN::logicFrame()
{
    CGame* g = game();
    // An entry cut off by the pause (or the upgrade screen behind it) goes on before anything
    // moves: its own object is never tested again while it runs, so nothing else would resume it.
    if (CScriptLogic::isScriptRunning()) {
        g->SetState(GST_SCRIPT);
        return false;
    }
    // Each gate returns non-zero while it holds the battle. Leaving here keeps cooldowns, combo
    // timer and camera as they are, so game time stands still, and a later gate is not updated
    // while an earlier one holds.
    if (TeachingOperationLogic() != 0) return false;
    if (Popup_Lottery::getShared()->updatePopup() != 0) return false;
    if (Popup_CrazyClick::getShared()->updatePopup() != 0) return false;
    if (g->dialogPending) return false;

    // A rush costs one energy per frame while there is any. Its last frame gives the camera back
    // the saved speed and raises the overlay.
    if (g->rushFrames > 0) {
        --g->rushFrames;
        if (g->energy > 0) --g->energy;
        if (g->rushFrames == 0) {
            camera()->setSpeedX(float(g->savedCameraSpeedX));
            g->overlayAlpha = 180;
        }
        g->logicWhileLine();
    }
    // The fade starts in the same frame the rush ends: 180 becomes 170 at once, and steps of 10
    // reach zero after 18 frames if nothing else changes the value.
    if (g->overlayAlpha > 0) {
        g->overlayAlpha -= 10;
        if (g->overlayAlpha <= 0) g->overlayAlpha = 0;
    }
    // The frame that counts the timer down to 0 still keeps the combo; the next one clears it.
    if (g->comboTimer > 0) {
        --g->comboTimer;
    } else {
        g->comboKills = 0;
        g->comboShown = 0;
    }
    for (int32_t& c : g->itemCooldown)
        if (c > 0) --c;
    if (g->skillCooldown > 0) --g->skillCooldown;

    if (g->timeReward == 0 && g->timeRewardSaved == 0) ++g->battleTimeCounter;
    // The 3500th counted frame grants the reward. The reward being non-zero then stops the count
    // above until both reward fields are zero again.
    if (g->battleTimeCounter > 3499) {
        ++g->timeReward;
        g->battleTimeCounter = 0;
    }

    SceneData* scene = sceneData();
    // Settled before the world steps. With one spare life the craft revives and the count drops to
    // 0, so the next scene end goes to endBattle().
    if (scene && scene->m_bSceneEnd) {
        if (g->lifeCount >= 1)
            revive();
        else
            endBattle();
        return false;
    }

    // The camera moves first, so the spawner and logicTime() work with this frame's view. The
    // clamp comes last to act on the craft's position after the objects have stepped.
    camera()->update();
    if (Map* map = g->sceneMgr ? g->sceneMgr->getMap() : nullptr) map->Logic();
    Singleton<GameEffect>::getInstance()->game_LogicEffects();
    ObjMgr* objs = g->objMgr;
    if (objs) objs->updateContainer();
    Singleton<CDropList>::getInstance()->Logic();
    Singleton<OrnamentList>::getInstance()->Logic();
    if (objs) objs->Logic();
    G_FloatTipMgr::getShared()->update();
    Singleton<CParticleList>::getInstance()->Logic();
    if (g->foreverMode && g->rushFrames <= 0) createEnemy(0);
    logicTime();
    return true;
}

void ST_RUN::revive()
{
    CGame* g = game();
    Camera* cam = camera();
    if (SceneData* scene = sceneData()) scene->m_bSceneEnd = 0;
    XOBJ* h = hero();
    if (h) {
        refillHp(h);
        h->m_x = cam->getCameraLeft();
        h->m_y = cam->getCameraBottom() - 105;
        // Takes the craft itself, so its new position has to be set first.
        Wingman::getInstance()->Wingman_Set_Pos(h);
        // This state exempts the craft from the clamp in logicTime(), which would otherwise pull
        // it 50 units in from the edge at once.
        h->setState(HERO_STATE_ENTER_LEFT);
        h->m_bDeathPending = 1;
        if (CHero* craft = dynamic_cast<CHero*>(h)) craft->setLoadLevelData();
    }
    g->aimPoint.x = 0;
    g->aimPoint.y = 0;
    --g->lifeCount;
    g->skillOn = false;
    g->skillSwitchLatch = false;
    g->shieldHits = CHero::shieldHitsForLevel(g->shieldUpgradeLevel);
}

void ST_RUN::endBattle()
{
    CGame* g = game();
    Singleton<CParticleList>::getInstance()->clearLaserParticleDie();
    // The flag is cleared and the hit points refilled before leaving, so the same scene does not
    // end again on its next frame.
    if (SceneData* scene = sceneData()) scene->m_bSceneEnd = 0;
    refillHp(hero());
    g->bombRequest = false;
    g->SetState(GST_SHOP);
    Recorder::saveGameData();
}

void ST_RUN::logicTime()
{
    XOBJ* h = hero();
    SceneData* scene = sceneData();
    if (!h || (scene && scene->m_bSceneEnd == 1) || h->m_state == HERO_STATE_ENTER_LEFT) return;
    Camera* cam = camera();
    if (h->m_x < cam->getCameraLeft() + 50) h->m_x = cam->getCameraLeft() + 50;
    if (h->m_x > cam->getCameraRight() - 50) h->m_x = cam->getCameraRight() - 50;
}

void ST_RUN::paint()
{
    // Call order is depth: the tutorial pages cover the head-up display, and the popups cover
    // everything.
    BattleScene::paintScene(BattleScene::WINGMAN | BattleScene::FLOAT_TIPS | BattleScene::RUSH_OVERLAY |
                            BattleScene::BATTLE_MARKS);
    BattleHud::paintBossUI();
    TeachingOperationIcon();
    BattleHud::paintNewGame(false);
    TeachingOperationPaint();
    Popup_Lottery::getShared()->drawPopup();
    Popup_CrazyClick::getShared()->drawPopup();
}

float ST_RUN::get_moveAngle(float x1, float y1, float x2, float y2)
{
    XOBJ* h = hero();
    if (h && h->m_state == HERO_STATE_ENTER_LEFT) return 0;
    CGame* g = game();
    const float a = Tools::getAngle_Hor_R(x1, y1, x2, y2);
    // A target straight above or below counts as facing right, since only a smaller x2 turns the
    // craft left.
    g->heroFacing = !(x2 < x1);
    const double r = kHalfPi - double(a);
    // Angles of about pi or more are folded to the side the craft faces. With a = 4.0, r is about
    // -2.43, so the result is pi/2 facing right and -pi/2 facing left.
    if (r <= -kHalfPi) return g->heroFacing ? 1.5707964f : float(-kHalfPi);
    return float(r);
}

// ---- Endless mode ----

void ST_RUN::initEnemy()
{
    CGame* g = game();
    if (g->foreverMode) {
        foreverSpawnList.clear();
        SceneData* scene = sceneData();
        const int count = scene && scene->m_objRecords ? scene->m_objRecordCount : 0;
        for (int i = 0; i < count; ++i) {
            const int16_t* rec = scene->m_objRecords[i];
            if (!rec) continue;
            const int cls = classIdOf(rec[COBJ_DAT_CLASS]);
            const bool enemy = cls == CLASS_ID_ENEMY || cls == CLASS_ID_ENEMY_B || cls == CLASS_ID_BOMBER ||
                               cls == CLASS_ID_ENEMY_WARN;
            // Stores the record's index, not a pointer; createEnemy() checks it against the record
            // count again before use.
            if (enemy && rec[COBJ_DAT_ACTORID] <= 59) foreverSpawnList.push_back(i);
        }
    }
    // Seeds in both modes and by whole seconds, so two screens built within the same second draw
    // the same sequence.
    eng::srand48(long(eng::Clock::nowSeconds()));
}

void ST_RUN::createEnemy(float)
{
    Map::foreverModeSpeed = 1;
    const int32_t old = foreverSpawnTick;
    foreverSpawnTick = old + 1;
    // The tick runs from 1 to 101 and wraps. Spawns fall on 20, 40, 60, 80 and 100, and the next
    // 20 comes 21 ticks after 100.
    if (old > 100) foreverSpawnTick = 1;
    if (foreverSpawnTick % 20 != 0) return;

    SceneData* scene = sceneData();
    ObjMgr* objs = game()->objMgr;
    // An endless level without a record to copy spawns nothing.
    if (!foreverSpawnList.empty() && scene && scene->m_objRecords && objs) {
        const int c = int(eng::lrand48() % long(foreverSpawnList.size()));
        const int index = foreverSpawnList[size_t(c)];
        int16_t* rec = index >= 0 && index < scene->m_objRecordCount ? scene->m_objRecords[index] : nullptr;
        if (rec) {
            const int a = rec[COBJ_DAT_ANIID];
            bool spawn = false;
            // Spawns only the animation ids that getObjXY() can place, so both switches must list
            // the same ones. Any other id uses up the tick without a spawn.
            switch (a) {
                case 9:
                case 11:
                case 12:
                case 13:
                case 17:
                case 18:
                case 19:
                    spawn = true;
                    break;
                case 14:
                    // Here c is the position in foreverSpawnList, not an id: entries 3 and 15
                    // appear about 30 times in 100. Changing the filter in initEnemy() shifts
                    // which records this thins out.
                    spawn = (c == 3 || c == 15) ? uniformF() * 100 < 30 : true;
                    break;
                case 20:
                    spawn = (c == 4 || c == 5) ? uniformF() * 100 < 30 : true;
                    break;
                default:
                    break;
            }
            if (spawn) {
                if (XOBJ* obj = ObjFac::createByDat(rec, classIdOf(rec[COBJ_DAT_CLASS]))) {
                    obj->cobj_setFlag(COBJ_FLAG_ACTIVE);
                    obj->cobj_setFlag(COBJ_FLAG_PATH);
                    // Needs the finished object, because its mirror flag decides the side. The
                    // position goes into the scene's record, replacing the one held there.
                    getObjXY(a, rec, obj);
                    objs->add2ObjList(int16_t(m_nextSpawnId), obj);
                    ++m_nextSpawnId;
                }
            }
        }
    }
    // Ids run from 500 to 700 once, then cycle through 600 to 700.
    if (m_nextSpawnId > 700) m_nextSpawnId = 600;
}

void ST_RUN::getObjXY(int animId, int16_t* record, XOBJ* obj)
{
    if (!record) return;
    Camera* cam = camera();
    const float L = cam->getCameraLeft();
    const float R = cam->getCameraRight();
    const bool mirror = obj && obj->cobj_checkFlag(COBJ_FLAG_MIRROR);
    float x = 0, y = 0;
    switch (animId) {
        case 9:
            x = R + 50 + 50 * uniformF();
            y = 100 * uniformF() + 100;
            break;
        case 11:
            x = R - 100 + 50 * uniformF();
            y = 30 * uniformF() + 200;
            break;
        case 12:
        case 14:
            // Mirrored objects start up to 50 units beyond the left edge, the others 50 to 100
            // beyond the right.
            x = mirror ? L - 50 * uniformF() : R + 50 + 50 * uniformF();
            y = 100 * uniformF() + 100;
            break;
        case 13:
        case 17:
        case 18:
        case 19:
            x = R + 50 + 50 * uniformF();
            y = 450;
            break;
        case 20:
            x = mirror ? L - 30 * uniformF() : R + 30 * uniformF();
            y = 100 * uniformF() + 100;
            break;
        default:
            return;
    }
    record[COBJ_DAT_X] = toRecordValue(x);
    record[COBJ_DAT_Y] = toRecordValue(y);
}

}  // namespace TARN
