/*
 * Runs a boss's escort from set-up to death. Set-up loads the record, starts the path and stores
 * the offset from the boss, which each logic step then adds to the boss's current position. The
 * boss is looked up by link id on every use, so no pointer to it is kept. Hits arrive through
 * addHp, and setState switches the action; once the dying action has ended, logic hands out the
 * reward.
 */
#include "BossWingman.h"

#include <cmath>

#include "AnimPlayer.h"
#include "CEnemy.h"
#include "CGame.h"
#include "Camera.h"
#include "DArray.h"
#include "ObjMgr.h"
#include "Tools.h"

namespace TARN {

namespace {

Camera* camera() { return Singleton<Camera>::getInstance(); }

enum { ESCORT_ACTION_LIVE = 0, ESCORT_ACTION_DYING = 3 };

}  // namespace

const int32_t BossWingman::kKillReward[BossWingman::kRewardCount] = {500, 600, 700, 800, 900, 1000};

BossWingman::BossWingman() = default;

BossWingman::~BossWingman() = default;

XOBJ* BossWingman::getBoss() const
{
    ObjMgr* objs = game()->objMgr;
    XOBJ* boss = (objs && m_linkId > 0) ? objs->getObject(m_linkId) : nullptr;
    // A link to itself or to anything but a boss counts as no boss, so callers need only test for
    // null.
    if (!boss || boss == this || boss->m_aiid != CLASS_ID_BOSS) return nullptr;
    return boss;
}

void BossWingman::initialize()
{
    m_hurtBlink = 0;
    m_bDeathPending = 1;
    CEnemy::initBossRecord(this);
    initPath();
    initProperty();
}

void BossWingman::initPath() { CEnemy::startPath(this); }

void BossWingman::initProperty()
{
    CEnemy::initRoleProperty(this, short(m_roleId));
    // Both positions must already be set here. An escort at x 300 beside a boss at 250 keeps an
    // offset of 50.
    if (XOBJ* boss = getBoss()) {
        m_offsetX = m_x - boss->m_x;
        m_offsetY = m_y - boss->m_y;
        m_bHasOffset = true;
    }
    switchPathIdx(1);
}

void BossWingman::switchPathIdx(int slot)
{
    if (slot < 0 || slot > 1) return;
    int id = dat(COBJ_DAT_PATH + slot);
    // A negative id marks an empty path slot, and a slot already in use is left alone so that its
    // path does not start over.
    if (id < 0 || m_path[4] == slot) return;
    CEnemy::setPathSlot(this, slot, id, 0);
}

void BossWingman::checkAction()
{
    CEnemy::playAction(this, m_state == XOBJ_STATE_DYING ? ESCORT_ACTION_DYING : ESCORT_ACTION_LIVE);
}

void BossWingman::logic()
{
    // The manager no longer steps the dead; a stray call must not pay or count again.
    if (cobj_checkFlag(COBJ_FLAG_DEAD)) return;
    XOBJ* boss = getBoss();
    if (boss && m_bHasOffset) {
        m_x = boss->m_x + m_offsetX;
        m_y = boss->m_y + m_offsetY;
    }
    // While a boss places the escort, m_x is rewritten each step, so this adds one step of camera
    // speed and does not build up.
    if (dat(COBJ_DAT_MOTION) == 0) m_x += camera()->getSpeedX();
    cobj_updateAnimation();
    // Without its boss an escort does not attack.
    if (boss && boss->m_path && DArray::getLenght(boss->m_path) > 4 && boss->m_path[4] > 0 &&
        boss->m_state != XOBJ_STATE_DYING && boss->m_phaseDelay <= 0)
        cobj_doKeyFrame();
    ++m_age;
    hurtTransparent();
    if (m_state == XOBJ_STATE_LIVE) {
        cobj_logicWingmanPath(m_path, true);
        XOBJ* craft = CEnemy::touchedHero(this);
        // Contact costs the craft 3 on every live step it lasts, unless the shield is up.
        if (craft && !CEnemy::heroShieldScendsUp()) craft->addHp(-3);
    } else if (m_state == XOBJ_STATE_DYING) {
        if (cobj_bActionOver()) {
            CEnemy::rewardAndDie(this, kKillReward, kRewardCount, 3, 2);
        } else {
            m_bDeathPending = 0;
        }
    }
}

void BossWingman::hurtTransparent() { CEnemy::hurtCountdown(this, m_hurtBlink); }

void BossWingman::setTransparent() { CEnemy::hurtStart(this, m_hurtBlink); }

void BossWingman::addHp(int delta)
{
    // The cap comes before the quartering, so a hit of -200 counts as -80. Positive values pass
    // unchanged.
    if (delta < -80) delta = -80;
    if (m_state == XOBJ_STATE_DYING || !m_pro) return;
    setTransparent();
    CEnemy::takeQuarterHit(this, delta);
}

void BossWingman::setState(int state)
{
    if (state == XOBJ_STATE_DYING) {
        // As for bosses: a made escort counts toward the kill rate on both sides.
        if (m_bDieSound) ++game()->levelKills;
        CEnemy::dieSoundOnce(this);
    }
    if (CEnemy::enterState(this, state)) checkAction();
}

void BossWingman::update_moveAngle(float tx, float ty)
{
    // Without movement there is no direction to compute, so the last angle stays.
    if (std::fabs(tx - m_prevX) < 1e-6f && std::fabs(ty - m_prevY) < 1e-6f) return;
    m_rotate.angle = -Tools::getAngle_Hor_R(m_prevX, m_prevY, tx, ty) + 1.570796326f + 3.141592653f;
}

void BossWingman::paint()
{
    if (!m_player || CEnemy::deathShown(this)) return;
    CEnemy::paintFaced(this,
                       [](XOBJ* obj, float tx, float ty) { static_cast<BossWingman*>(obj)->update_moveAngle(tx, ty); });
}

}  // namespace TARN
