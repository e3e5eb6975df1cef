/*
 * Runs an enemy that dives at the ground line and fires on the way. Loading copies the record into
 * fields, and the first logic step turns angle and speed into a velocity and solves the vertical
 * acceleration. Later steps move it until the craft, the ground or lost hit points put it into the
 * dying state, where the drops come first and the reward waits for the end of the death action.
 * These deaths all pass through setState, and m_bDieSound keeps its kill counts to one run.
 */
#include "CBomber.h"

#include <cmath>

#include "AnimPlayer.h"
#include "CEnemy.h"
#include "CGame.h"
#include "CHero.h"
#include "Camera.h"

namespace TARN {

namespace {

constexpr double kPi = 3.141592653589793;

Camera* camera() { return Singleton<Camera>::getInstance(); }
float groundLine() { return camera()->getCameraBottom() - 67; }

}  // namespace

CBomber::CBomber() = default;

CBomber::~CBomber() = default;

void CBomber::initialize()
{
    m_level = dat(COBJ_DAT_LEVEL);
    m_linkId = dat(COBJ_DAT_LINK);
    m_activeRule = dat(COBJ_DAT_ACTIVE);
    m_delay = 0;
    m_missileType = dat(COBJ_DAT_MISSILE);
    m_fireInterval = dat(COBJ_DAT_FIRE);
    m_roleId = dat(COBJ_DAT_ROLE);
    if (m_player) m_action = m_player->getActionID();
    m_vx = m_vy = 0;
    m_ax = m_ay = 0;
    m_bDieSound = 1;
    m_bDeathPending = 1;
    m_bFirstFrame = 1;
    m_bKilled = 0;
    CEnemy::newProAndPath(this);
    m_rotate = rotateParam(0, 0, 0);
    m_fireCount = 0;
    // The first logic step raises this to 0.
    m_age = -1;
    m_hurtBlink = 0;
    // Must be written before m_angle reads the field back: 180 gives an angle of 180, straight
    // left, while 20 gives 340, to the right and slightly up, since y grows downward.
    if (game()->foreverMode && m_dat) m_dat[COBJ_DAT_DELAY] = cobj_checkFlag(COBJ_FLAG_MIRROR) ? 20 : 180;
    m_angle = float(360 - dat(COBJ_DAT_DELAY));
    // The same record field also fills m_fireInterval, so a change to it alters both the dive and
    // the firing.
    m_speed = dat(COBJ_DAT_FIRE);
    initPath();
    initProperty();
}

void CBomber::initPath()
{
    if (dat(COBJ_DAT_MOTION) == 0) CEnemy::startPath(this);
}

void CBomber::initProperty() { CEnemy::initRoleProperty(this, short(m_roleId)); }

float CBomber::closeBomberToHero()
{
    XOBJ* craft = CEnemy::hero();
    return craft ? std::fabs(craft->m_x - m_x) : 0.0f;
}

// Solves y + vy*t + ay*t*t/2 = ground for ay, where t is the number of frames needed to close the
// horizontal gap. With 200 units to fall, a gap of 300, a relative speed of 6 and vy 2, t is 50
// and ay is (400 - 200) / 2500 = 0.08.
void CBomber::initDive()
{
    double rad = double(m_angle) * kPi / 180;
    m_vx = float(double(m_speed) * std::cos(rad));
    m_vy = float(double(m_speed) * std::sin(rad));
    m_ay = 0;
    double rel = std::fabs(double(m_vx) - camera()->getSpeedX());
    double dist = closeBomberToHero();
    // Without relative speed, or with no gap (also the result when there is no craft), m_ay stays
    // 0 and nothing is divided by zero.
    if (rel > 1e-6) {
        double t = dist / rel;
        if (t > 1e-6) {
            double ay = (2.0 * (groundLine() - m_y) - 2.0 * m_vy * t) / (t * t);
            if (std::isfinite(ay)) m_ay = float(ay);
        }
    }
    m_bFirstFrame = 0;
}

void CBomber::setLimitPositionBomberDisappear()
{
    if (m_y > groundLine()) setState(XOBJ_STATE_DYING);
}

void CBomber::checkAction() { CEnemy::playAction(this, m_state == XOBJ_STATE_DYING ? 1 : 0); }

void CBomber::logic()
{
    // The manager no longer steps the dead; a stray call must not pay or count again.
    if (cobj_checkFlag(COBJ_FLAG_DEAD)) return;
    if (m_bFirstFrame) initDive();
    cobj_updateAnimation();
    cobj_doKeyFrame();
    ++m_age;
    if (cobj_checkFlag(COBJ_FLAG_ACTIVE) && cobj_bInCameraShow(0)) cobj_setFlag(COBJ_FLAG_SEEN);
    bomber_hurtTransparent();
    creatMissileType(m_missileType);
    if (m_state == XOBJ_STATE_LIVE) {
        // m_prevX, m_prevY keep the position before the move, which the facing rule aims from.
        m_prevX = m_x;
        m_prevY = m_y;
        m_x += m_vx;
        m_y += m_vy;
        m_vx += m_ax;
        m_vy += m_ay;
        if (XOBJ* craft = CEnemy::touchedHero(this)) {
            setState(XOBJ_STATE_DYING);
            craft->addHp(-20);
        }
        setLimitPositionBomberDisappear();
    } else if (m_state == XOBJ_STATE_DYING) {
        if (cobj_bActionOver()) {
            CEnemy::rewardAndDie(this, CEnemy::kKillReward, CEnemy::kRewardCount, 4, 3);
        } else if (m_bDeathPending) {
            CEnemy::dropItem(this, LEVUP_LIFE, LEVUP_LIFE);
            // Only addHp sets m_bKilled to 1, so a bomber that rams the craft or hits the ground
            // leaves no crystals or energy.
            if (m_bKilled) CEnemy::dropCrystalsAndEnergy(this);
            m_bDeathPending = 0;
        }
    }
}

// Types 1 to 3 ask for a locked shot and 4 to 6 for an unlocked one; other values fire nothing.
void CBomber::creatMissileType(int type)
{
    switch (type) {
        case 1:
        case 2:
        case 3:
            creatBomberMissile(type, true);
            break;
        case 4:
        case 5:
        case 6:
            creatBomberMissile(type, false);
            break;
        default:
            break;
    }
}

void CBomber::creatBomberMissile(int type, bool lockCraft)
{
    if (CEnemy::missileDue(this)) creatMissile(type, lockCraft);
}

void CBomber::creatMissile(int type, bool lockCraft) { CEnemy::launchMissiles(this, type, lockCraft); }

void CBomber::bomber_hurtTransparent() { CEnemy::hurtCountdown(this, m_hurtBlink); }

void CBomber::bomber_setTransparent() { CEnemy::hurtStart(this, m_hurtBlink); }

// Every hit costs 8 whatever its strength; healing included.
void CBomber::addHp(int)
{
    if (!m_pro) return;
    m_pro[0] = CEnemy::sumHp(m_pro[0], -8);
    bomber_setTransparent();
    // The test is for less than zero, so a hit that leaves exactly 0 does not start the death.
    if (m_pro[0] < 0) {
        m_pro[0] = 0;
        setState(XOBJ_STATE_DYING);
        m_bKilled = 1;
        CEnemy::killLinked(this);
    } else if (m_pro[0] > m_pro[1]) {
        m_pro[0] = m_pro[1];
    }
}

void CBomber::setState(int state)
{
    if (state == XOBJ_STATE_DYING && m_bDieSound) {
        CGame* g = game();
        ++g->levelKills;
        ++g->comboKills;
        g->comboTimer = 60;
        CEnemy::dieSoundOnce(this);  // clears m_bDieSound, so the counts run once too
    }
    if (CEnemy::enterState(this, state)) checkAction();
}

void CBomber::update_moveAngle(float tx, float ty) { CEnemy::turnAlongMove(this, tx, ty); }

void CBomber::paint()
{
    if (!cobj_checkFlag(COBJ_FLAG_ALIVE) || cobj_checkFlag(COBJ_FLAG_DEAD) || !m_player) return;
    Camera* cam = camera();
    float sx = m_x - cam->getCameraLeft(), sy = m_y - cam->getCameraTop();
    m_rotate.pivotX = sx;
    // The pivot counts y from the opposite end of a 540 unit height, so a screen y of 100 becomes
    // 440.
    m_rotate.pivotY = 540 - sy;
    XOBJ* craft = CEnemy::hero();
    if (dat(COBJ_DAT_FACE) == 1 && craft)
        update_moveAngle(craft->m_x, craft->m_y);
    else
        m_rotate.angle = 0;
    // Comes after the facing rule so that it overrides it while the death action plays.
    if (m_state == XOBJ_STATE_DYING) m_rotate.angle = 0;
    m_player->drawFrame(sx, sy, cobj_checkFlag(COBJ_FLAG_MIRROR), &m_rotate);
}

}  // namespace TARN
