#include "CHero.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "AnimMgr.h"
#include "AnimPlayer.h"
#include "CDropGoods.h"
#include "CDropList.h"
#include "CGame.h"
#include "CMissile.h"
#include "CParticleList.h"
#include "CTransmitter.h"
#include "Camera.h"
#include "DArray.h"
#include "HeroPopups.h"
#include "LoopFac.h"
#include "ObjMgr.h"
#include "SceneData.h"
#include "SceneMgr.h"
#include "SoundPlayer.h"
#include "Tools.h"
#include "Wingman.h"
#include "engine/Clock.h"
#include "engine/Log.h"

namespace TARN {

namespace {

const int kStateActions[HERO_STATE_COUNT] = {0, 6, 9, 20, 34, 31, 0, 0};
const int kVolleySizes[3] = {2, 4, 6};
const float kGateSteps[6] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 1.0f};
const int kHurtTint = int(0xFFFF6666u);

CGame* game() { return CGame::getInstance(); }
Camera* camera() { return Singleton<Camera>::getInstance(); }

SceneData* sceneData() {
    SceneMgr* mgr = game()->sceneMgr;
    return mgr ? mgr->getSceneData() : nullptr;
}

bool noDamage() {
    SceneData* s = sceneData();
    return s && s->m_bNoDamage;
}

void setSceneEnd(bool on) {
    if (SceneData* s = sceneData()) s->m_bSceneEnd = on ? 1 : 0;
}

CHero* heroObject() {
    ObjMgr* mgr = game()->objMgr;
    if (!mgr || !mgr->m_hero || mgr->m_hero->m_aiid != CLASS_ID_HERO) return nullptr;
    return static_cast<CHero*>(mgr->m_hero);
}

void playSound(int id) {
    if (game()->effectsOn) SoundPlayer::getInstance()->playEffSound(id);
}

// Uniform value in [0, 1) from the 31-bit generator.
double uniform() { return double(eng::lrand48()) / 2147483648.0; }

AnimPlayer* makePlayer(int anim, int action, bool immediate) {
    LoopFac fac;
    return fac.CreatePlayer(anim, action, immediate);
}

// A missing player counts as having played out, so that effects never wait on art that the
// pack lacks.
bool playedOut(const AnimPlayer* p) { return !p || p->isActionOver(); }

// Shows an effect player again from the start of an action.
void replay(AnimPlayer* p, int action) {
    if (!p) return;
    p->setDrawAnimation(true);
    p->resetAction(action);
}

// A banner at (480, y) until its action has played out, which lowers its flag.
void drawBanner(AnimPlayer* p, bool& shown, float y) {
    if (!playedOut(p)) {
        if (shown) p->drawAction(480, y, false, nullptr);
    } else {
        shown = false;
    }
}

int craftIndexOf(int planeId) { return (planeId >= 5 && planeId <= 7) ? planeId - 5 : 0; }

int shieldHitsForLevel(int level) { return level < 1 ? 5 : 2 * (std::min(level, 1000) + 2); }

// Record counters come from the saved progress; they saturate instead of wrapping.
void addTo(int32_t& v, int64_t d) {
    v = int32_t(std::clamp<int64_t>(int64_t(v) + d, INT32_MIN, INT32_MAX));
}

int32_t clampRow(int64_t row) { return int32_t(std::clamp<int64_t>(row, -1, INT32_MAX)); }

}  // namespace

CHero::CHero() {
    CGame* g = game();
    m_shieldRing = makePlayer(ANI_HERO_FX, 3, true);
    m_shieldRing2 = makePlayer(ANI_HERO_FX, 3, true);
    setShowShieldID();
    m_auraPlayer = makePlayer(ANI_HERO_FX, m_auraAction, true);
    m_wingPlayer = makePlayer(ANI_HERO_FX, m_wingAction, false);
    m_shieldUpPlayer = makePlayer(ANI_HERO_FX, 5, false);
    m_skillPlayer = makePlayer(ANI_HERO_FX, 1, false);
    m_rushBanner = makePlayer(ANI_HERO_FX, 20, true);
    m_upgradeBanner = makePlayer(ANI_HERO_FX, 21, true);
    m_overlay = makePlayer(g->curPlaneId, 3, true);
    m_shieldTime = 0;
    m_invincibleTime = 0;
    m_shieldScendsTime = 0;
    m_fireCount = 0;
    m_hurtFlash = 0;
    m_skillScale = 0;
    m_pro = DArray::array_new<int32_t>(HERO_PRO_COUNT);
    m_rotate = rotateParam(0, 0, 90);
    m_linkId = -1;
}

CHero::~CHero() {
    delete m_shieldRing;
    delete m_shieldRing2;
    delete m_auraPlayer;
    delete m_wingPlayer;
    delete m_shieldUpPlayer;
    delete m_skillPlayer;
    delete m_rushBanner;
    delete m_upgradeBanner;
    delete m_overlay;
    delete m_warningPlayer;
    if (m_ownedDat) {
        if (m_dat == m_ownedDat) m_dat = nullptr;
        DArray::freeArray(m_ownedDat);
    }
}

void CHero::setShowShieldID() {
    switch (game()->curPlaneId) {
        case 6: m_wingAction = 8; m_auraAction = 11; break;
        case 7: m_wingAction = 9; m_auraAction = 12; break;
        default: m_wingAction = 7; m_auraAction = 10; break;
    }
}

int CHero::stateAction(int state) {
    if (state < 0 || state >= HERO_STATE_COUNT) return -1;
    return kStateActions[state];
}

void CHero::initialize() {
    m_level = 1;
    // The actor id doubles as the first action, as the level data expects.
    m_action = dat(COBJ_DAT_ACTORID);
    m_bDieSound = 1;
    AnimMgr* anim = AnimMgr::getInstance();
    m_vx = anim->getActionVX(dat(COBJ_DAT_ANIID), int16_t(m_action));
    m_vy = anim->getActionVY(dat(COBJ_DAT_ANIID), int16_t(m_action));
    m_timer = 0;
    DArray::freeArray(m_pro);
    m_pro = DArray::array_new<int32_t>(HERO_PRO_COUNT);
    initProperty();
    CTransmitter::create(m_pro[HERO_PRO_GUN_ROW], this);
    setState(HERO_STATE_ENTER_LEFT);
}

void CHero::initProperty() {
    if (!m_pro) m_pro = DArray::array_new<int32_t>(HERO_PRO_COUNT);
    CGame* g = game();
    m_autoMoveX = -1;
    m_autoMoveY = -1;
    m_shieldTime = 0;
    upgradeBullet(g->planeChoice);
    int hpMax = int(std::clamp<int64_t>(120 + 200 * int64_t(g->armourUpgradeLevel), 1, INT32_MAX));
    m_pro[HERO_PRO_HP] = hpMax;
    m_pro[HERO_PRO_HP_MAX] = hpMax;
    m_pro[HERO_PRO_KEY_PARTICLE] = 0;
    m_pro[HERO_PRO_ATTACK] = cobj_GetPro(0, 4, m_level);
    m_pro[HERO_PRO_SPECIAL_COUNT] = 2;
    m_pro[HERO_PRO_WEAPON_LEVEL] = 0;
    m_pro[HERO_PRO_SHIELD_BUFF] = 0;
    m_pro[8] = 3;
    m_pro[HERO_PRO_MISSILE_LEVEL] = 0;
    m_pro[HERO_PRO_SHIELD_BUFF_LEVEL] = -1;
    m_pro[11] = 0;
    m_pro[HERO_PRO_12] = g->heroProperty12;
    m_pro[13] = 0;
    m_pro[14] = 60;
    initBufferData();
    // For the craft, the first path slot holds the missile interval.
    m_missileInterval = dat(COBJ_DAT_PATH);
}

void CHero::restartBodyAndOverlay(int action) {
    if (m_player) m_player->resetAction(action);
    if (m_overlay) m_overlay->resetAction(action + 3);
}

void CHero::setState(int s) {
    if (s == HERO_STATE_DYING) m_timer = 0;
    if (s == HERO_STATE_SPECIAL) m_timer = 150;
    if (s == m_state) return;
    if (s == HERO_STATE_LEVEL_CLEAR) m_levelClearWait = 0;
    m_prevState = m_state;
    m_state = s;
    m_age = -1;
    int a = stateAction(s);
    if (a < 0 || a == m_action) return;
    m_action = a;
    restartBodyAndOverlay(a);
    AnimMgr* anim = AnimMgr::getInstance();
    m_vx = anim->getActionVX(dat(COBJ_DAT_ANIID), int16_t(a));
    m_vy = anim->getActionVY(dat(COBJ_DAT_ANIID), int16_t(a));
}

// ---- Frame step ----

void CHero::commonLogic() {
    CGame* g = game();
    if (m_player) m_player->updateActionSquenceController();
    if (m_overlay) m_overlay->updateActionSquenceController();
    logicShield();
    if (m_invincibleTime > 0) {
        if (--m_invincibleTime == 0) {
            g->emitterRefresh = true;
            if (m_action != 0) {
                m_action = 0;
                restartBodyAndOverlay(0);
            }
        }
    } else {
        g->invincibleEndFlag = false;
        g->altEmitterMode = false;
    }
    if (m_shieldScendsTime > 0) --m_shieldScendsTime;
    if (m_timer > 0) --m_timer;
    if (m_state != HERO_STATE_DYING && m_state != HERO_STATE_SPECIAL && m_state != HERO_STATE_ENTER_LEFT &&
        m_state != HERO_STATE_LEVEL_CLEAR && g->heroFireReady) {
        if (m_fireCount >= m_missileInterval) {
            m_fireCount = 0;
            creatMissile(kVolleySizes[std::clamp(m_pro[HERO_PRO_MISSILE_LEVEL], 0, 2)]);
        } else {
            ++m_fireCount;
        }
    }
    hero_hurtTransparent();
}

void CHero::skillSwitch() {
    CGame* g = game();
    if (g->skillOn && g->skillCooldown == 0) {
        switchingParticle();
        g->skillCooldown = 10;
    } else if (!g->skillOn && g->skillCooldown == 0) {
        CTransmitter::clearLasers();
    }
}

void CHero::logicPose(uint8_t hold, int first, int second, int closing) {
    CGame* g = game();
    CTransmitter::getInstance()->logic();
    if (g->wingmanOn) Wingman::getInstance()->logic();
    updatePosition();
    if (hold) {
        if (m_action == first && cobj_bActionOver()) cobj_setAction(second);
    } else if (m_action == closing) {
        if (cobj_bActionOver()) setState(HERO_STATE_NORMAL);
    } else {
        cobj_setAction(closing);
    }
}

void CHero::logic() {
    CGame* g = game();
    Camera* cam = camera();
    commonLogic();
    switch (m_state) {
        case HERO_STATE_NORMAL:
            CTransmitter::getInstance()->logic();
            if (g->wingmanOn) Wingman::getInstance()->logic();
            updatePosition();
            skillSwitch();
            break;
        case HERO_STATE_DYING:
            if (cobj_bActionOver()) {
                CTransmitter::clearParticles(PARTICLE_OWNER_HERO);
                setSceneEnd(true);
            } else {
                m_bDeathPending = 0;
            }
            break;
        case HERO_STATE_SPECIAL:
            if (cobj_bActionOver()) {
                --m_pro[HERO_PRO_SPECIAL_COUNT];
                setState(HERO_STATE_NORMAL);
            }
            cobj_doKeyFrame();
            if (!noDamage()) updatePosition();
            break;
        case HERO_STATE_ENTER_UP:
            if (m_y <= cam->getCameraTop() + 360) {
                setSceneEnd(false);
                setState(HERO_STATE_NORMAL);
            } else {
                m_y -= 10;
            }
            if (g->wingmanOn) Wingman::getInstance()->logic();
            break;
        case HERO_STATE_POSE_A: logicPose(m_bPoseA, 34, 35, 36); break;
        case HERO_STATE_POSE_B: logicPose(m_bPoseB, 31, 32, 33); break;
        case HERO_STATE_ENTER_LEFT:
            if (m_x < cam->getCameraLeft() + 200) {
                if (g->wingmanOn) Wingman::getInstance()->logic();
                m_x += cam->getSpeedX() + 6;
                g->scriptDlgWorldRuns = true;
            } else {
                setState(HERO_STATE_NORMAL);
                g->aimPoint.x = 810;
                g->aimPoint.y = 400;
                if (g->teachingStep <= 27 && g->getCurLevelId() == 0) g->teachingStep = 0;
                g->scriptDlgWorldRuns = false;
            }
            break;
        case HERO_STATE_LEVEL_CLEAR: levelClearLogic(); break;
        default: break;
    }
}

void CHero::levelClearLogic() {
    CGame* g = game();
    Camera* cam = camera();
    int level = g->getCurLevelId();
    if (level > 23 || level < 0) return;
    int c = m_levelClearWait++;
    if (c <= 50) return;
    if (m_x < cam->getCameraRight() - 50) {
        if (g->wingmanOn) Wingman::getInstance()->logic();
        m_x += cam->getSpeedX() + 15;
        return;
    }
    g->levelCleared[level] = 1;
    m_levelClearWait = 0;
    if (g->crazyClickPending > 0) {
        if (HeroPopups* popups = HeroPopups::get()) popups->openCrazyClick();
        g->crazyClickPending = 0;
        return;
    }
    g->SetState(level == 23 ? GST_PASS : GST_RESULT);
}

void CHero::teachingLogic() {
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
            cam->setSpeedX(float(g->savedCameraSpeedX));
            cam->setMapSpeedX(float(g->savedMapSpeedX));
        }
        skillSwitch();
    } else if (m_state == HERO_STATE_DYING) {
        if (cobj_bActionOver()) setSceneEnd(true);
        else m_bDeathPending = 0;
    }
}

// ---- Damage ----

void CHero::addHp(int d) {
    CGame* g = game();
    if (g->rushFrames > 0) return;
    if (g->getCurLevelId() == 0) {
        if (g->teachingStep == 13) {
            g->teachingStep = 14;
            Camera* cam = camera();
            g->savedCameraSpeedX = int32_t(cam->getSpeedX());
            g->savedMapSpeedX = int32_t(cam->getMapSpeedX());
            cam->setSpeedX(0);
            cam->setMapSpeedX(0);
        }
        if (g->tutorialRun) return;
    }
    if (m_shieldScendsTime > 0 || m_state == HERO_STATE_DYING || m_state == HERO_STATE_ENTER_LEFT ||
        m_state == HERO_STATE_LEVEL_CLEAR)
        return;
    d = std::max(d, -5);
    hero_setTransparent();
    if (d >= 0) {
        m_pro[HERO_PRO_HP] = int32_t(std::min<int64_t>(int64_t(m_pro[HERO_PRO_HP]) + d, m_pro[HERO_PRO_HP_MAX]));
        return;
    }
    if (noDamage()) return;
    if (g->shieldHits > 0) {
        --g->shieldHits;
        return;
    }
    g->shieldHits = 0;
    m_pro[HERO_PRO_HP] += d;
    if (m_pro[HERO_PRO_HP] <= 0) {
        m_pro[HERO_PRO_HP] = 0;
        setState(HERO_STATE_DYING);
    }
}

void CHero::hero_setTransparent() {
    if (m_hurtFlash != 0) return;
    if (m_player) m_player->setTransparency(kHurtTint);
    if (m_overlay) m_overlay->setTransparency(kHurtTint);
    m_hurtFlash = 3;
}

void CHero::hero_hurtTransparent() {
    if (m_hurtFlash <= 0) return;
    if (m_hurtFlash == 1) {
        if (m_player) m_player->setTransparency(-1);
        if (m_overlay) m_overlay->setTransparency(-1);
    }
    --m_hurtFlash;
}

void CHero::openShield(int frames) {
    if (m_shieldTime < frames) m_shieldTime = frames;
}

void CHero::setShieldMax() { m_shieldTime = m_pro[HERO_PRO_SHIELD_BUFF] > 0 ? 100 : 0; }

void CHero::openInvincible(int frames) {
    if (m_invincibleTime < frames) m_invincibleTime = frames;
}

void CHero::openShieldScends(int frames) {
    if (m_shieldScendsTime < frames) m_shieldScendsTime = frames;
}

// ---- Movement ----

void CHero::clampToView() {
    Camera* cam = camera();
    float left = cam->getCameraLeft(), right = cam->getCameraRight();
    float top = cam->getCameraTop(), bottom = cam->getCameraBottom();
    m_x = std::clamp(m_x, left + 15, std::max(left + 15, right - 15));
    m_y = std::clamp(m_y, top + 25, std::max(top + 25, bottom - 25));
    if ((m_x < left + 60 && m_y > bottom - 60) || (m_x > right - 60 && m_y > bottom - 60)) {
        m_x -= m_vx;
        m_y -= m_vy;
    }
}

void CHero::updatePosition() {
    Camera* cam = camera();
    m_y += m_vy;
    m_x += m_vx + cam->getSpeedX();
    clampToView();
}

void CHero::updatePosition(float dx, float dy) {
    m_prevX = m_x;
    m_prevY = m_y;
    m_x += dx;
    m_y += dy;
}

void CHero::updateHeroPositionAngle(float tx, float ty) {
    (void)ty;
    Camera* cam = camera();
    m_y += m_vy;
    if (m_x < tx + 1) m_x += m_vx + cam->getSpeedX() + 6;
    if (m_x > tx - 1) m_x += m_vx + cam->getSpeedX() - 6;
    clampToView();
}

float CHero::update_moveAngle(float tx, float ty) {
    if (std::fabs(double(tx) - m_prevX) < 1e-6 && std::fabs(double(ty) - m_prevY) < 1e-6) return m_rotate.angle;
    double a = 1.570796326 - double(Tools::getAngle_Hor_R(m_x, m_y, tx, ty));
    if (a <= -1.570796326) return tx < m_x ? -1.570796326f : 1.570796326f;
    return float(a);
}

void CHero::updateRotateParam(float, float) {
    Camera* cam = camera();
    m_rotate.pivotX = float(int(m_x - cam->getCameraLeft()));
    m_rotate.pivotY = float(540 - int(m_y - cam->getCameraTop()));
}

bool CHero::isAutoMove() const { return !(m_autoMoveX == -1 && m_autoMoveY == -1); }

void CHero::clearAutoMove() {
    if (isAutoMove()) {
        m_autoMoveX = -1;
        m_autoMoveY = -1;
    }
}

bool CHero::autoMove() {
    if (XOBJ* hero = heroObject()) {
        m_x = hero->m_x;
        m_y = hero->m_y;
    }
    return true;
}

// ---- Drawing ----

void CHero::paintShield() {
    CGame* g = game();
    if (!m_shieldRing || g->shieldHits <= 0 || m_shieldTime < 1 || m_state == HERO_STATE_DYING) return;
    Camera* cam = camera();
    m_shieldRing->setAnimScale(1.5f, 1.5f);
    m_shieldRing->drawAction(m_x - cam->getCameraLeft(), m_y - cam->getCameraTop(), false, nullptr);
}

void CHero::paintInvincible() {
    if (!m_auraPlayer || m_invincibleTime < 1) return;
    Camera* cam = camera();
    m_auraPlayer->drawAction(m_x - cam->getCameraLeft(), m_y - cam->getCameraTop(), false, nullptr);
}

void CHero::paint() {
    if (!cobj_checkFlag(COBJ_FLAG_ALIVE)) return;
    Camera* cam = camera();
    float sx = m_x - cam->getCameraLeft(), sy = m_y - cam->getCameraTop();
    if (m_shieldScendsTime % 5 == 0) {
        updateRotateParam(game()->aimPoint.x, game()->aimPoint.y);
        if (m_player) m_player->drawFrame(sx, sy, false, &m_rotate);
        if (m_state != HERO_STATE_DYING && m_overlay) m_overlay->drawFrame(sx, sy, false, nullptr);
    }
    paintShield();
    paintInvincible();
    upgradeWing();
    upgradeShield();
    drawSkillAnimation();
    drawUpgradeAnimation();
    drawCrazyAnimation();
}

void CHero::drawWarningEnemyAppear() {
    if (m_warningPlayer) m_warningPlayer->drawAction(160, 440, false, nullptr);
}

// ---- Revival ----

void CHero::setLoadLevelData() {
    CGame* g = game();
    m_pro[HERO_PRO_WEAPON_LEVEL] = std::clamp(g->planeUpgradeLevel[craftIndexOf(g->curPlaneId)], 0, 4);
    setdrawUpgradeAni(m_pro[HERO_PRO_WEAPON_LEVEL]);
    updateBullet();
    int level = g->wingmanLaserLevel >= 1 ? g->wingmanLaserLevel - 1 : 0;
    Wingman::getInstance()->m_wingLevel = int16_t(std::min(level, 2));
}

void CHero::DoReLiveLogic() {
    m_pro[HERO_PRO_HP] = m_pro[HERO_PRO_HP_MAX];
    CTransmitter::clearParticles(PARTICLE_OWNER_ALL);
    openShield(100);
    setState(HERO_STATE_ENTER_UP);
}

void CHero::dieToDrop() {
    if (m_pro[HERO_PRO_WEAPON_LEVEL] < 0) return;
    CGame* g = game();
    Camera* cam = camera();
    CTransmitter::clearLasers();
    m_pro[HERO_PRO_WEAPON_LEVEL] = g->weaponUpgradeLevel;
    g->planeChoice = 0;
    upgradeBullet(0);
    for (int i = 0; i < 2; ++i) {
        float x = float(cam->getCameraLeft() + 120 + uniform() * 720);
        float y = float(cam->getCameraTop() + 180 + uniform() * 180);
        Singleton<CDropList>::getInstance()->create(x, y, LEVUP_WEAPON, -1, 0, 0, DROP_TYPE_ENEMY, 0);
    }
}

// ---- Weapons ----

void CHero::updateBullet() {
    CGame* g = game();
    int c = craftIndexOf(g->curPlaneId);
    Wingman::getInstance()->Wingman_Set_ActionID(3 * c);
    m_pro[HERO_PRO_GUN_ROW] = clampRow(4 * c + std::min(m_pro[HERO_PRO_WEAPON_LEVEL], 3));
    if (m_state != HERO_STATE_SPECIAL) CTransmitter::create(m_pro[HERO_PRO_GUN_ROW], this);
}

void CHero::upgradeBullet(int index) {
    if (index < 0 || index > 2) eng::softAssert("upgradeBullet", "Hero", "upgradeBullet", 881);
    m_pro[HERO_PRO_GUN_ROW] = clampRow(4 * int64_t(index) + std::min(m_pro[HERO_PRO_WEAPON_LEVEL], 3));
    if (m_state != HERO_STATE_SPECIAL) CTransmitter::create(m_pro[HERO_PRO_GUN_ROW], this);
}

bool CHero::creatMissile(int count) {
    struct Shot {
        int state;
        float vx, vy;
    };
    static const Shot kShots[6] = {
        {MISSILE_LAUNCH, -2, -3},      {MISSILE_LAUNCH, 2, -3}, {MISSILE_LAUNCH_LONG, -3, -2},
        {MISSILE_LAUNCH_LONG, 3, -2}, {MISSILE_LAUNCH, -2, 3}, {MISSILE_LAUNCH, 2, 3},
    };
    static const Shot kSingle[1] = {{MISSILE_LAUNCH, 0, -6}};
    const Shot* shots = nullptr;
    switch (count) {
        case 1: shots = kSingle; break;
        case 2:
        case 4:
        case 6: shots = kShots; break;
        default: return false;
    }
    CMissile* made[6] = {};
    for (int i = 0; i < count; ++i) {
        made[i] = CMissile::createMissile(m_x, m_y - 40, shots[i].state, true, false);
        if (!made[i]) {
            // No half volley: the missiles already made leave the battle unseen.
            for (int j = 0; j < i; ++j) {
                made[j]->cobj_clearFlag(COBJ_FLAG_ALIVE | COBJ_FLAG_ENABLE | COBJ_FLAG_ACTIVE);
                made[j]->cobj_setFlag(COBJ_FLAG_DEAD);
                made[j]->m_bRemove = 1;
            }
            return false;
        }
        made[i]->setMove_vxy(shots[i].vx, shots[i].vy);
    }
    return true;
}

namespace {

// Spends one charge of a skill slot; false when the slot is empty (the step ends).
bool spendSkill(int slot) {
    CGame* g = game();
    int i = 2 * craftIndexOf(g->curPlaneId) + slot;
    if (g->skillCharge[i] <= 0) return false;
    if (!g->freeSkills) --g->skillCharge[i];
    return true;
}

int skillCharge(int slot) {
    CGame* g = game();
    return g->skillCharge[2 * craftIndexOf(g->curPlaneId) + slot];
}

void rearm(XOBJ* craft, int row, int particleEmitter) {
    CGame* g = game();
    Wingman* w = Wingman::getInstance();
    w->Wingman_ReCreate(row, craft);
    w->Wingman_set_OpenParticle(false);
    w->Wingman_CreatParticle(craft, short(particleEmitter));
    w->Wingman_Set_ActionID(3 * g->wingmanWeaponKind);
    g->wingmanActionId = int16_t(3 * g->wingmanWeaponKind);
}

void laser(XOBJ* craft, int row) {
    Wingman* w = Wingman::getInstance();
    w->Wingman_set_OpenParticle(false);
    w->Wingman_CreatLaser(craft, short(row));
}

}  // namespace

void CHero::switchingParticle() {
    CGame* g = game();
    switch (g->curPlaneId) {
        case 5:
            if (!g->secondSkillOn) {
                CTransmitter::clearLasers();
                if (!spendSkill(0)) return;
                g->wingmanWeaponKind = 0;
                rearm(this, 16, 16);
            } else {
                if (!g->skillSwitchLatch) CTransmitter::clearLasers();
                if (!spendSkill(1)) return;
                if (skillCharge(1) <= 0) {
                    CTransmitter::clearLasers();
                    g->skillSwitchLatch = false;
                    return;
                }
                if (!g->skillSwitchLatch) {
                    laser(this, 17);
                    g->skillSwitchLatch = true;
                }
            }
            break;
        case 6:
            CTransmitter::clearLasers();
            if (!g->secondSkillOn) {
                if (!spendSkill(0)) return;
                laser(this, 17);
            } else {
                if (!spendSkill(1)) return;
                g->wingmanWeaponKind = 1;
                rearm(this, 19, 19);
            }
            break;
        case 7:
            CTransmitter::clearLasers();
            if (!spendSkill(g->secondSkillOn ? 1 : 0)) return;
            g->wingmanWeaponKind = 2;
            if (g->secondSkillOn) rearm(this, 20, 20);
            else rearm(this, 21, 21);
            break;
        default: break;
    }
}

void CHero::fireBulletParticle() {
    CGame* g = game();
    CHero* craft = heroObject();
    switch (g->curPlaneId) {
        case 5:
            if (g->secondSkillOn) {
                CTransmitter::clearLasers();
                if (!spendSkill(1)) return;
                laser(craft, 17);
            } else {
                if (!spendSkill(0)) return;
                g->wingmanWeaponKind = 0;
                rearm(craft, 16, 16);
            }
            break;
        case 6:
            if (!g->secondSkillOn) {
                CTransmitter::clearLasers();
                if (!spendSkill(0)) return;
                laser(craft, 17);
            } else {
                if (!spendSkill(1)) return;
                g->wingmanWeaponKind = 1;
                rearm(craft, 5, 5);
            }
            break;
        case 7:
            if (!spendSkill(g->secondSkillOn ? 1 : 0)) return;
            g->wingmanWeaponKind = 2;
            if (g->secondSkillOn) rearm(craft, 21, 21);
            else rearm(craft, 20, 20);
            break;
        default: break;
    }
}

void CHero::setLevelParticle() {
    CGame* g = game();
    CHero* craft = heroObject();
    Wingman* w = Wingman::getInstance();
    CTransmitter* gun = CTransmitter::getInstance();
    int L = g->wingmanLaserLevel >= 1 ? g->wingmanLaserLevel - 1 : 0;
    switch (g->curPlaneId) {
        case 5:
            w->Wingman_set_OpenParticle(true);
            if (g->weaponUpgradeLevel > 2) g->heroFireReady = true;
            g->wingmanWeaponKind = 0;
            w->Wingman_ReCreate(16 + L, craft);
            w->Wingman_set_OpenParticle(true);
            w->Wingman_Set_ActionID(L);
            g->wingmanActionId = 0;
            break;
        case 6:
            g->curPlaneId = 6;
            gun->Transmitter_SetOpenParticle(true);
            if (g->weaponUpgradeLevel > 2) gun->Transmitter_CreateLaser(26, craft);
            g->wingmanWeaponKind = 1;
            if (g->wingmanLaserLevel > 0) w->Wingman_CreatLaser(craft, 13);
            w->Wingman_ReCreate(19 + L, craft);
            w->Wingman_set_OpenParticle(true);
            w->Wingman_Set_ActionID(3 + L);
            g->wingmanActionId = 3;
            break;
        case 7:
            g->curPlaneId = 7;
            CTransmitter::clearLasers();
            gun->Transmitter_SetOpenParticle(false);
            gun->Transmitter_CreateLaser(g->weaponUpgradeLevel + 8, craft);
            w->Wingman_set_OpenParticle(false);
            g->wingmanWeaponKind = 2;
            if (g->wingmanLaserLevel > 0) {
                w->Wingman_CreatLaser(craft, short(w->m_wingLevel + 22));
                w->Wingman_Set_ActionID(6 + L);
            }
            g->wingmanActionId = 6;
            g->heroFireReady = true;
            if (craft) craft->m_pro[HERO_PRO_MISSILE_LEVEL] = 0;
            break;
        default: break;
    }
}

// ---- Pick-ups ----

void CHero::startRush() {
    setdrawCrazyData();
    setShowWingData();
}

bool CHero::DoUpgradeLogic(LevUpType kind, int value) {
    CGame* g = game();
    switch (kind) {
        case LEVUP_WEAPON:
            playSound(SND_ITEM);
            if (m_pro[HERO_PRO_WEAPON_LEVEL] <= 3) {
                ++m_pro[HERO_PRO_WEAPON_LEVEL];
                if (m_pro[HERO_PRO_WEAPON_LEVEL] <= 3) setdrawUpgradeData();
                updateBullet();
            }
            if (m_pro[HERO_PRO_WEAPON_LEVEL] > 3) startRush();
            break;
        case LEVUP_RUSH:
            m_pro[HERO_PRO_WEAPON_LEVEL] = 3;
            ++m_pro[HERO_PRO_WEAPON_LEVEL];
            updateBullet();
            startRush();
            break;
        case LEVUP_ITEM_BONUS:
            playSound(SND_ITEM);
            addTo(g->itemStockBonus[0], 1);
            break;
        case LEVUP_SHIELD:
            playSound(SND_ITEM);
            addTo(g->shieldPickups, 1);
            setShowShieldData();
            break;
        case LEVUP_LIFE:
            // Only a negative life count is raised, as the game has it.
            if (g->lifeCount < 0) ++g->lifeCount;
            break;
        case LEVUP_ENERGY:
            addTo(g->energy, 1);
            if (g->energy >= g->energyMax) {
                addTo(g->rushCount, 1);
                startRush();
            }
            playSound(SND_CRYSTAL_1);
            break;
        case LEVUP_COIN_2:
        case LEVUP_COIN_5:
        case LEVUP_COIN_1: {
            int n = kind == LEVUP_COIN_2 ? 2 : kind == LEVUP_COIN_5 ? 5 : 1;
            addTo(g->coins, n);
            addTo(g->levelCoins, n);
            playSound(SND_CRYSTAL_1);
            break;
        }
        case LEVUP_COIN_SHOWER: {
            bool lotteryOn = g->sdkSwitches[3] == 1 && g->teachingStep > 25;
            if (lotteryOn && !g->lotteryBlocked) {
                g->lotteryBlocked = true;
                addTo(g->lotteryOpens, 1);
                if (HeroPopups* popups = HeroPopups::get()) popups->openLottery();
                break;
            }
            if (lotteryOn) {
                addTo(g->lotteryPickups, 1);
                if (g->lotteryPickups == 3) g->lotteryBlocked = false;
            }
            static const float kAngles[8] = {30, 45, 60, 75, 105, 120, 135, 150};
            for (float a : kAngles)
                Singleton<CDropList>::getInstance()->create(m_x, m_y, LEVUP_COIN_1, -1, 0, a, DROP_TYPE_BOX, 14);
            break;
        }
        case LEVUP_ITEM_0:
        case LEVUP_ITEM_1:
        case LEVUP_ITEM_2:
        case LEVUP_ITEM_3: addTo(g->itemStock[kind - LEVUP_ITEM_0], 1); break;
        case LEVUP_LOTTERY:
            if (g->teachingStep > 25) {
                addTo(g->lotteryOpens, 1);
                if (HeroPopups* popups = HeroPopups::get()) popups->openLottery();
            }
            break;
        case LEVUP_TICKET: addTo(g->lotteryTickets, 1); break;
        case LEVUP_GATE_POINTS: {
            float step = kGateSteps[std::clamp(value, 0, 5)];
            float gate = float(g->anim44Gate) + step * 10.0f;
            g->anim44Gate = gate >= 2147483520.0f ? INT32_MAX : int32_t(gate);
            break;
        }
        case LEVUP_UNUSED_17:
        case LEVUP_UNUSED_18: break;
        case LEVUP_SOUND: playSound(SND_ITEM); break;
        case LEVUP_WINGMAN: {
            playSound(SND_ITEM);
            setAddBuff(LEVUP_WINGMAN);
            Wingman* w = Wingman::getInstance();
            if (!w->Wingman_LevelUp_Single()) addScore(9);
            setAddBuffLev(LEVUP_WINGMAN, w->m_wingLevel);
            break;
        }
        case LEVUP_MISSILE:
            playSound(SND_ITEM);
            setAddBuff(LEVUP_MISSILE);
            g->heroFireReady = true;
            if (m_pro[HERO_PRO_MISSILE_LEVEL] <= 0) {
                ++m_pro[HERO_PRO_MISSILE_LEVEL];
                setAddBuffLev(LEVUP_MISSILE, m_pro[HERO_PRO_MISSILE_LEVEL]);
            } else {
                m_pro[HERO_PRO_MISSILE_LEVEL] = 1;
                addScore(9);
            }
            break;
        default: eng::hardAssert("false", "Hero", "bool TARN::CHero::DoUpgradeLogic(LevUpType, int)", 1809);
    }
    return true;
}

void CHero::setdrawUpgradeData() {
    replay(m_upgradeBanner, 21);
    m_bUpgradeBanner = true;
}

void CHero::drawUpgradeAnimation() { drawBanner(m_upgradeBanner, m_bUpgradeBanner, 315); }

void CHero::setdrawCrazyData() {
    replay(m_rushBanner, 20);
    m_bRushBanner = true;
}

void CHero::drawCrazyAnimation() { drawBanner(m_rushBanner, m_bRushBanner, 225); }

void CHero::setShowWingData() {
    if (!playedOut(m_wingPlayer)) return;
    CGame* g = game();
    Camera* cam = camera();
    replay(m_wingPlayer, m_wingAction);
    g->rushFrames = int32_t(std::clamp<int64_t>(800 + 80 * int64_t(g->wingUpgradeLevel), 0, INT32_MAX));
    g->savedCameraSpeedX = int32_t(cam->getSpeedX());
    cam->setSpeedX(0);
}

void CHero::upgradeWing() {
    if (playedOut(m_wingPlayer)) return;
    Camera* cam = camera();
    m_wingPlayer->drawAction(m_x - cam->getCameraLeft(), m_y - cam->getCameraTop(), false, nullptr);
}

void CHero::setShowShieldData() {
    if (!playedOut(m_shieldUpPlayer)) return;
    CGame* g = game();
    g->shieldHits = shieldHitsForLevel(g->shieldUpgradeLevel);
    replay(m_shieldUpPlayer, 5);
    m_bShieldUpPending = true;
}

void CHero::upgradeShield() {
    if (!playedOut(m_shieldUpPlayer)) {
        Camera* cam = camera();
        m_shieldUpPlayer->drawAction(m_x - cam->getCameraLeft(), m_y - cam->getCameraTop(), false, nullptr);
    } else if (m_bShieldUpPending) {
        openShield(300);
        m_bShieldUpPending = false;
    }
}

void CHero::setDrawSkillAnimationData() {
    if (!playedOut(m_skillPlayer)) return;
    replay(m_skillPlayer, 1);
    m_skillScale = 0;
}

void CHero::drawSkillAnimation() {
    if (playedOut(m_skillPlayer)) return;
    Camera* cam = camera();
    int sx = int(m_x - cam->getCameraLeft()), sy = int(m_y - cam->getCameraTop());
    m_skillPlayer->setAnimScale(m_skillScale + 1, m_skillScale + 1);
    rotateParam rot(float(sx), float(540 - sy), m_skillScale * 5);
    m_skillPlayer->drawAction(float(sx), float(sy), false, &rot);
    m_skillScale += 0.12f;
}

void CHero::setdrawUpgradeAni(int n) {
    if (m_player) m_player->resetAction(n);
    if (m_overlay) m_overlay->resetAction(n + 3);
}

void CHero::upgradeAni(int n) {
    int id = dat(COBJ_DAT_ANIID) + n;
    if (m_dat) m_dat[COBJ_DAT_ANIID] = int16_t(id);
    if (!(id >= ANI_HERO_START && id <= ANI_HERO_END))
        eng::hardAssert("m_dat[COBJ_DAT_ANIID] >= ANI_HERO_START && m_dat[COBJ_DAT_ANIID] <= ANI_HERO_END", "Hero",
                        "void TARN::CHero::upgradeAni(int)", 1441);
    game()->curPlaneId = int16_t(id);
    AnimMgr::getInstance()->LoadByID(id);
    delete m_player;
    m_player = makePlayer(id, m_action, true);
}

bool CHero::upgradeSkill(int i) {
    if (i < 0 || i >= 5 || m_skillLevels[i] > 2) return false;
    ++m_skillLevels[i];
    return true;
}

// ---- Buffs ----

void CHero::initBufferData() {
    for (XOBJBuff& b : m_buff) b = XOBJBuff();
}

void CHero::setAddBuff(LevUpType kind) {
    for (int i = 1; i < 4; ++i) {
        if (m_buff[i].kind <= 0 || m_buff[i].kind == kind) {
            m_buff[i].kind = kind;
            return;
        }
    }
}

void CHero::setAddBuffLev(LevUpType kind, int level) {
    for (XOBJBuff& b : m_buff)
        if (b.kind == kind) b.level = level;
}

void CHero::setCleanBuffLev(LevUpType kind, int level) {
    for (int i = 0; i < 4; ++i) {
        if (m_buff[i].kind != kind) continue;
        m_buff[i].level = level;
        bool remove = kind == LEVUP_SHIELD ? level < 0 : level <= 0;
        if (!remove) continue;
        // The slot that moves up into i is not looked at again, as the game has it.
        for (int j = i; j < 3; ++j) m_buff[j] = m_buff[j + 1];
        m_buff[3] = XOBJBuff();
    }
}

void CHero::setShieldBuffLev() {
    int v = m_pro[HERO_PRO_SHIELD_BUFF];
    if (v <= 0) {
        m_pro[HERO_PRO_SHIELD_BUFF] = 0;
        m_pro[HERO_PRO_SHIELD_BUFF_LEVEL] = -1;
    } else if (v <= m_shieldBuffSteps[1]) {
        m_pro[HERO_PRO_SHIELD_BUFF_LEVEL] = 0;
    } else if (v <= m_shieldBuffSteps[2]) {
        m_pro[HERO_PRO_SHIELD_BUFF_LEVEL] = 1;
    } else if (v <= m_shieldBuffSteps[3]) {
        m_pro[HERO_PRO_SHIELD_BUFF_LEVEL] = 2;
    } else if (v <= m_shieldBuffSteps[4]) {
        m_pro[HERO_PRO_SHIELD_BUFF_LEVEL] = 3;
    }
    setCleanBuffLev(LEVUP_SHIELD, m_pro[HERO_PRO_SHIELD_BUFF_LEVEL]);
}

int CHero::getBuffType(int kind) {
    switch (kind) {
        case 1: return 40;
        case 3: return 43;
        case 20: return 41;
        case 21: return 42;
        default: return 39;
    }
}

void CHero::addScore(int kind) {
    CGame* g = game();
    switch (kind) {
        case 3: addTo(g->heroScore, 100); break;
        case 4: addTo(g->heroScore, 500); break;
        case 5: addTo(g->heroScore, 1000); break;
        case 7: addTo(g->heroScore, 10); break;
        case 8: addTo(g->heroScore, 50); break;
        case 9: break;
        default: eng::hardAssert("false", "Hero", "void TARN::CHero::addScore(int)", 1840);
    }
}

// ---- Hangar preview ----

void CHero::Hero_CG_Init() {
    CGame* g = game();
    CHero* preview = new CHero();
    preview->m_aiid = CLASS_ID_HERO;
    preview->m_x = 480;
    preview->m_y = 230;
    camera()->setPosition(480, 270);
    preview->m_ownedDat = DArray::array_new<int16_t>(SceneData::MIN_RECORD_VALUES);
    preview->m_ownedDat[COBJ_DAT_ANIID] = ANI_HERO_START;
    preview->m_dat = preview->m_ownedDat;
    DArray::freeArray(preview->m_pro);
    preview->m_pro = DArray::array_new<int32_t>(HERO_PRO_COUNT);
    preview->m_pro[HERO_PRO_WEAPON_LEVEL] = 0;
    preview->m_pro[HERO_PRO_SHIELD_BUFF] = 0;
    preview->m_pro[HERO_PRO_GUN_ROW] = 0;
    preview->m_pro[HERO_PRO_KEY_PARTICLE] = 12;
    preview->m_state = HERO_STATE_NORMAL;
    CTransmitter::create(0, preview);
    if (!g->objMgr) {
        delete preview;
        return;
    }
    // An earlier hero that the manager does not list would otherwise be lost.
    g->objMgr->releaseHero();
    g->objMgr->m_hero = preview;
}

void CHero::Hero_CG_upDate(int index) {
    if (index < 0 || index > 2) eng::hardAssert("false", "Hero", "static void TARN::CHero::Hero_CG_upDate(int)", 1885);
    CHero* hero = heroObject();
    if (!hero) return;
    if (hero->m_dat) hero->m_dat[COBJ_DAT_ANIID] = int16_t(ANI_HERO_START + index);
    hero->m_pro[HERO_PRO_GUN_ROW] = 4 * index + 3;
    CTransmitter::create(hero->m_pro[HERO_PRO_GUN_ROW], hero);
    CTransmitter::clearParticles(PARTICLE_OWNER_ALL);
}

}  // namespace TARN
