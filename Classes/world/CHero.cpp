// The craft: its states, frame step, flight and drawing. Damage and death are in
// CHeroDamage.cpp, gun and missiles in CHeroGun.cpp, skills, pick-ups and buffs in
// CHeroSkills.cpp, the tutorial and hangar hooks in CHeroHooks.cpp.
#include "CHero.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "AnimMgr.h"
#include "AnimPlayer.h"
#include "CGame.h"
#include "CHeroParts.h"
#include "CMissile.h"
#include "CParticleList.h"
#include "CTransmitter.h"
#include "Camera.h"
#include "DArray.h"
#include "HeroPopups.h"
#include "Tools.h"
#include "Wingman.h"

namespace TARN {

using namespace heroparts;

namespace {

// Indexed by state. The entries 34 and 31 are the opening actions that logic passes to logicPose
// for the two poses.
const int kStateActions[HERO_STATE_COUNT] = {0, 6, 9, 20, 34, 31, 0, 0};
// Missiles per volley at missile levels 0, 1 and 2.
const int kVolleySizes[3] = {2, 4, 6};

}  // namespace

CHero::CHero()
{
    CGame* g = game();
    m_shieldRing = makePlayer(ANI_HERO_FX, 3, true);
    m_shieldRing2 = makePlayer(ANI_HERO_FX, 3, true);
    // Has to run before the aura and wing players are made, since it chooses the actions they
    // start on.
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
    // Gives the craft a property array before initialize runs, which frees this one and allocates
    // another.
    m_pro = DArray::array_new<int32_t>(HERO_PRO_COUNT);
    m_rotate = rotateParam(0, 0, 90);
    // killLinked treats ids of 0 or less as no link, so -1 ties the craft to nothing.
    m_linkId = -1;
}

CHero::~CHero()
{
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
        // m_dat may point at the array freed next, so it is cleared first and no dangling pointer
        // is left for the base class.
        if (m_dat == m_ownedDat) m_dat = nullptr;
        DArray::freeArray(m_ownedDat);
    }
}

void CHero::setShowShieldID()
{
    switch (game()->curPlaneId) {
        case 6:
            m_wingAction = 8;
            m_auraAction = 11;
            break;
        case 7:
            m_wingAction = 9;
            m_auraAction = 12;
            break;
        default:
            m_wingAction = 7;
            m_auraAction = 10;
            break;
    }
}

// A state outside the table gives -1, which setState takes as leaving the current action alone.
int CHero::stateAction(int state)
{
    if (state < 0 || state >= HERO_STATE_COUNT) return -1;
    return kStateActions[state];
}

void CHero::initialize()
{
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
    // Comes after initProperty because the gun row is read from the property array, which was
    // allocated anew just above.
    CTransmitter::create(m_pro[HERO_PRO_GUN_ROW], this);
    setState(HERO_STATE_ENTER_LEFT);
}

// Below level 1 the shield takes 5 hits, then 6 at level 1, 8 at level 2 and two more per level.
// The cap at level 1000 gives 2004 and keeps the sum from overflowing.
int CHero::shieldHitsForLevel(int level) { return level < 1 ? 5 : 2 * (std::min(level, 1000) + 2); }

int32_t CHero::maxHpForArmour(int level)
{
    // Level 0 gives 120 and level 3 gives 720. The product is formed in 64 bits and then clamped,
    // so extreme levels can neither overflow nor produce a maximum below 1.
    return int32_t(std::clamp<int64_t>(120 + 200 * int64_t(level), 1, INT32_MAX));
}

// Each upgrade applies only when its level is above the one passed in, so an unchanged level gives
// no second heal or shield.
void CHero::applyUpgrades(int weaponFrom, int armourFrom, int shieldFrom)
{
    CGame* g = game();
    if (g->weaponUpgradeLevel > weaponFrom) {
        m_pro[HERO_PRO_WEAPON_LEVEL] = g->weaponUpgradeLevel;
        updateBullet();
    }
    if (g->armourUpgradeLevel > armourFrom) {
        const int32_t max = maxHpForArmour(g->armourUpgradeLevel);
        m_pro[HERO_PRO_HP_MAX] = max;
        // The heal matches the 200 that one level adds to the maximum: going from level 2 to 3
        // with 300 of 520 gives 500 of 720, and a full craft stays full.
        m_pro[HERO_PRO_HP] = int32_t(std::min<int64_t>(int64_t(m_pro[HERO_PRO_HP]) + 200, max));
    }
    if (g->shieldUpgradeLevel > shieldFrom) {
        openShield(300);
        // Set after openShield so that the count for this level is the one that stands.
        g->shieldHits = shieldHitsForLevel(g->shieldUpgradeLevel);
    }
}

void CHero::initProperty()
{
    if (!m_pro) m_pro = DArray::array_new<int32_t>(HERO_PRO_COUNT);
    CGame* g = game();
    // Both fields at -1 mean that no automatic move is set, which is what isAutoMove tests; -1 on
    // one axis alone still counts as a target.
    m_autoMoveX = -1;
    m_autoMoveY = -1;
    m_shieldTime = 0;
    upgradeBullet(g->planeChoice);
    const int32_t hpMax = maxHpForArmour(g->armourUpgradeLevel);
    // The craft starts with full hit points for its armour level, whatever the array held before.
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

void CHero::restartBodyAndOverlay(int action)
{
    if (m_player) m_player->resetAction(action);
    // The overlay's actions lie 3 above those of the body, as in the constructor, where it starts
    // on action 3. Both restart together to stay in step.
    if (m_overlay) m_overlay->resetAction(action + 3);
}

void CHero::setState(int s)
{
    // The timers are set before the test for an unchanged state, so asking for the special state
    // again while in it renews the 150 steps.
    if (s == HERO_STATE_DYING) m_timer = 0;
    if (s == HERO_STATE_SPECIAL) m_timer = 150;
    if (s == m_state) return;
    if (s == HERO_STATE_LEVEL_CLEAR) m_levelClearWait = 0;
    m_prevState = m_state;
    m_state = s;
    m_age = -1;
    int a = stateAction(s);
    // States that share an action switch without restarting the animation, and the speeds are kept
    // too because they belong to the action.
    if (a < 0 || a == m_action) return;
    m_action = a;
    restartBodyAndOverlay(a);
    AnimMgr* anim = AnimMgr::getInstance();
    m_vx = anim->getActionVX(dat(COBJ_DAT_ANIID), int16_t(a));
    m_vy = anim->getActionVY(dat(COBJ_DAT_ANIID), int16_t(a));
}

// The part of a step that every state shares; logic calls it before acting on the state, so a
// timer ending here is already visible to the state's own code.
void CHero::commonLogic()
{
    CGame* g = game();
    if (m_player) m_player->updateActionSquenceController();
    if (m_overlay) m_overlay->updateActionSquenceController();
    logicShield();
    if (m_invincibleTime > 0) {
        if (--m_invincibleTime == 0) {
            // The end of invincibility takes two steps: the one from 1 to 0 asks for an emitter
            // refresh and returns the body to action 0, and the next clears the two flags in the
            // else branch.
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
    // In the excluded states, or while the gun is not ready, the missile counter stands still and
    // resumes where it stopped.
    if (m_state != HERO_STATE_DYING && m_state != HERO_STATE_SPECIAL && m_state != HERO_STATE_ENTER_LEFT &&
        m_state != HERO_STATE_LEVEL_CLEAR && g->heroFireReady) {
        // The counter is tested before it is raised, so an interval of 3 launches on every fourth
        // counted step.
        if (m_fireCount >= m_missileInterval) {
            m_fireCount = 0;
            // The level is clamped so that a value outside 0 to 2 cannot read past the table;
            // level 1 launches 4 missiles.
            creatMissile(kVolleySizes[std::clamp(m_pro[HERO_PRO_MISSILE_LEVEL], 0, 2)]);
        } else {
            ++m_fireCount;
        }
    }
    hero_hurtTransparent();
}

void CHero::skillSwitch()
{
    CGame* g = game();
    // While the skill is on, the cooldown of 10 spaces out the particle bursts. It is not counted
    // down here. With the skill off and the cooldown at 0, lasers are cleared on every call.
    if (g->skillOn && g->skillCooldown == 0) {
        switchingParticle();
        g->skillCooldown = 10;
    } else if (!g->skillOn && g->skillCooldown == 0) {
        CTransmitter::clearLasers();
    }
}

// While hold is set, the pose plays first to its end and then stays on second. Once hold drops,
// closing plays and its end returns the craft to the normal state. Pose A, for instance, runs 34,
// 35, 36. Guns, wingman and movement go on throughout.
void CHero::logicPose(uint8_t hold, int first, int second, int closing)
{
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

void CHero::logic()
{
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
                // The special is paid for when its action ends, not when it starts. The key frame
                // and movement below still run on that step, with the state already back to
                // normal.
                --m_pro[HERO_PRO_SPECIAL_COUNT];
                setState(HERO_STATE_NORMAL);
            }
            cobj_doKeyFrame();
            if (!noDamage()) updatePosition();
            break;
        case HERO_STATE_ENTER_UP:
            // The craft climbs 10 a step until it is 360 below the top of the view.
            if (m_y <= cam->getCameraTop() + 360) {
                setSceneEnd(false);
                setState(HERO_STATE_NORMAL);
            } else {
                m_y -= 10;
            }
            if (g->wingmanOn) Wingman::getInstance()->logic();
            break;
        case HERO_STATE_POSE_A:
            logicPose(m_bPoseA, 34, 35, 36);
            break;
        case HERO_STATE_POSE_B:
            logicPose(m_bPoseB, 31, 32, 33);
            break;
        case HERO_STATE_ENTER_LEFT:
            if (m_x < cam->getCameraLeft() + 200) {
                if (g->wingmanOn) Wingman::getInstance()->logic();
                // Adding the camera's speed cancels the scroll, so the craft gains 6 a step on the
                // view until it is 200 from the left edge.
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
        case HERO_STATE_LEVEL_CLEAR:
            levelClearLogic();
            break;
        default:
            break;
    }
}

void CHero::levelClearLogic()
{
    CGame* g = game();
    Camera* cam = camera();
    int level = g->getCurLevelId();
    if (level > 23 || level < 0) return;
    // Calls with c from 0 to 50 only wait, so the craft starts to fly off on the 52nd call.
    int c = m_levelClearWait++;
    if (c <= 50) return;
    if (m_x < cam->getCameraRight() - 50) {
        if (g->wingmanOn) Wingman::getInstance()->logic();
        // As on entry, the camera's speed is added so that the craft gains a fixed 15 a step,
        // until it is 50 from the right edge.
        m_x += cam->getSpeedX() + 15;
        return;
    }
    g->levelCleared[level] = 1;
    // The state stays level clear while a pending popup is handled, so the wait starts over. The
    // craft is already at the edge by then, and the next pass goes on to the result.
    m_levelClearWait = 0;
    if (g->crazyClickPending > 0) {
        if (HeroPopups* popups = HeroPopups::get()) popups->openCrazyClick();
        g->crazyClickPending = 0;
        return;
    }
    // Level 23 is the highest accepted above and leads to the pass state instead of the result.
    g->SetState(level == 23 ? GST_PASS : GST_RESULT);
}

void CHero::clampToView()
{
    Camera* cam = camera();
    float left = cam->getCameraLeft(), right = cam->getCameraRight();
    float top = cam->getCameraTop(), bottom = cam->getCameraBottom();
    // std::clamp needs its lower bound not to exceed the upper one, so the max covers a view
    // narrower than the two margins together.
    m_x = std::clamp(m_x, left + 15, std::max(left + 15, right - 15));
    m_y = std::clamp(m_y, top + 25, std::max(top + 25, bottom - 25));
    // In the 60 by 60 areas at the two bottom corners the craft's own speed is taken back, which
    // keeps it from pushing further in.
    if ((m_x < left + 60 && m_y > bottom - 60) || (m_x > right - 60 && m_y > bottom - 60)) {
        m_x -= m_vx;
        m_y -= m_vy;
    }
}

void CHero::updatePosition()
{
    Camera* cam = camera();
    m_y += m_vy;
    // The scroll is added so that a craft with no speed of its own keeps its place on the screen.
    m_x += m_vx + cam->getSpeedX();
    clampToView();
}

// Moves by a given amount without clamping to the view, and records the old position that
// update_moveAngle compares with.
void CHero::updatePosition(float dx, float dy)
{
    m_prevX = m_x;
    m_prevY = m_y;
    m_x += dx;
    m_y += dy;
}

void CHero::updateHeroPositionAngle(float tx, float ty)
{
    (void)ty;
    Camera* cam = camera();
    m_y += m_vy;
    if (m_x < tx + 1) m_x += m_vx + cam->getSpeedX() + 6;
    if (m_x > tx - 1) m_x += m_vx + cam->getSpeedX() - 6;
    clampToView();
}

// Returns the angle and leaves storing it to the caller. A target equal to the previous position
// gives the current angle back.
float CHero::update_moveAngle(float tx, float ty)
{
    if (std::fabs(double(tx) - m_prevX) < 1e-6 && std::fabs(double(ty) - m_prevY) < 1e-6) return m_rotate.angle;
    double a = 1.570796326 - double(Tools::getAngle_Hor_R(m_x, m_y, tx, ty));
    // Angles past a quarter turn down snap to the side the target is on: a direction of 3.5 gives
    // about -1.93, which becomes minus or plus pi/2.
    if (a <= -1.570796326) return tx < m_x ? -1.570796326f : 1.570796326f;
    return float(a);
}

void CHero::updateRotateParam(float, float)
{
    Camera* cam = camera();
    // Pivots are cut to whole units, and y is flipped to count from the bottom of the 540-high
    // view: an offset of 140.7 gives 400.
    m_rotate.pivotX = float(int(m_x - cam->getCameraLeft()));
    m_rotate.pivotY = float(540 - int(m_y - cam->getCameraTop()));
}

bool CHero::isAutoMove() const { return !(m_autoMoveX == -1 && m_autoMoveY == -1); }

void CHero::clearAutoMove()
{
    if (isAutoMove()) {
        m_autoMoveX = -1;
        m_autoMoveY = -1;
    }
}

bool CHero::autoMove()
{
    if (XOBJ* hero = heroObject()) {
        m_x = hero->m_x;
        m_y = hero->m_y;
    }
    return true;
}

void CHero::paintShield()
{
    CGame* g = game();
    // The ring needs both hits and time left, so it vanishes as soon as either runs out.
    if (!m_shieldRing || g->shieldHits <= 0 || m_shieldTime < 1 || m_state == HERO_STATE_DYING) return;
    Camera* cam = camera();
    m_shieldRing->setAnimScale(1.5f, 1.5f);
    m_shieldRing->drawAction(m_x - cam->getCameraLeft(), m_y - cam->getCameraTop(), false, nullptr);
}

void CHero::paintInvincible()
{
    if (!m_auraPlayer || m_invincibleTime < 1) return;
    Camera* cam = camera();
    m_auraPlayer->drawAction(m_x - cam->getCameraLeft(), m_y - cam->getCameraTop(), false, nullptr);
}

void CHero::paint()
{
    if (!cobj_checkFlag(COBJ_FLAG_ALIVE)) return;
    Camera* cam = camera();
    float sx = m_x - cam->getCameraLeft(), sy = m_y - cam->getCameraTop();
    // While the counter runs, the body is drawn on every fifth value only and so blinks: from 12
    // it shows at 10, 5 and 0. At rest the counter is 0 and the body is drawn on every frame.
    if (m_shieldScendsTime % 5 == 0) {
        updateRotateParam(game()->aimPoint.x, game()->aimPoint.y);
        if (m_player) m_player->drawFrame(sx, sy, false, &m_rotate);
        if (m_state != HERO_STATE_DYING && m_overlay) m_overlay->drawFrame(sx, sy, false, nullptr);
    }
    // These are drawn after the body and so lie over it. They stand outside the blink test and
    // stay steady while the body flickers.
    paintShield();
    paintInvincible();
    upgradeWing();
    upgradeShield();
    drawSkillAnimation();
    drawUpgradeAnimation();
    drawCrazyAnimation();
}

void CHero::drawWarningEnemyAppear()
{
    // The position is fixed on the screen and does not depend on the camera, unlike the craft's
    // own drawing.
    if (m_warningPlayer) m_warningPlayer->drawAction(160, 440, false, nullptr);
}

}  // namespace TARN
