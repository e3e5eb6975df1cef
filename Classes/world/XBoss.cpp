/*
 * Moves a boss through path phases 0 to 3. Each logic call steps the animation and key frame
 * first, then the path, and asks for a new phase only when a path ends, so lost hit points take
 * effect there and not at the hit. Damage that empties the hit points sets the dying state, in
 * which logic waits for the action to end and then calls cobj_die.
 */
#include "XBoss.h"

#include "AnimPlayer.h"
#include "CEnemy.h"
#include "CGame.h"
#include "CHero.h"
#include "CParticleList.h"
#include "Camera.h"

namespace TARN {

namespace {

Camera* camera() { return Singleton<Camera>::getInstance(); }

}  // namespace

XBoss::XBoss() = default;

XBoss::~XBoss() = default;

void XBoss::initialize()
{
    CEnemy::initBossRecord(this);
    initPath();
    initProperty();
}

void XBoss::initPath() { CEnemy::startPath(this); }

void XBoss::initProperty()
{
    short row = dat(COBJ_DAT_BOSS_ROLE);
    CEnemy::initRoleProperty(this, row);
    m_pro[11] = cobj_GetPro(row, 11, m_level);
}

int XBoss::phaseForLoss() const
{
    long long max = m_pro[1];
    // A boss without hit points has nothing to lose a share of.
    if (max <= 0) return 1;
    // With 300 of 300 points left this gives 1, with 200 it gives 2 and with 100 it gives 3. At 0
    // it would give 4, so logic asks only while points remain.
    return int((max - m_pro[0]) * 3 / max + 1);
}

void XBoss::switchPathIdx(int phase)
{
    if (phase < 0 || phase > 3) return;
    int id = dat(COBJ_DAT_PATH + phase);
    // When the running phase is chosen again its path simply repeats, because the walk has already
    // put the segment back to 0.
    if (id < 0 || phase == m_path[4]) return;
    int leaving = m_path[4];
    if (leaving >= 0 && leaving <= 3) {
        int row = dat(COBJ_DAT_LEVEL + leaving);
        if (row >= 1) Singleton<CParticleList>::getInstance()->creat(this, int16_t(row), EMIT_SRC_BOSS_PATH);
    }
    CEnemy::setPathSlot(this, phase, id, 0);
}

void XBoss::checkAction() { CEnemy::playAction(this, m_state); }

void XBoss::logic()
{
    // The manager no longer steps the dead; a stray call must not pay or count again.
    if (cobj_checkFlag(COBJ_FLAG_DEAD)) return;
    if (dat(COBJ_DAT_MOTION) == 0) m_x += camera()->getSpeedX();
    cobj_updateAnimation();
    cobj_doKeyFrame();
    ++m_age;
    if (m_state == XOBJ_STATE_DYING) {
        if (cobj_bActionOver()) {
            // A death postponed for a script calls cobj_die twice; the score goes with the first.
            if (!cobj_checkFlag(COBJ_FLAG_DYING))
                if (auto* craft = dynamic_cast<CHero*>(CEnemy::hero())) craft->addScore(5);
            cobj_die();
        }
        return;
    }
    if (m_state != XOBJ_STATE_LIVE) return;
    if (cobj_checkFlag(COBJ_FLAG_PATH) && cobj_logicPath(m_path, true)) {
        // Phase 0 asks for 1 whatever the loss; the hit points count from the next path end.
        if (m_path[4] == 0)
            switchPathIdx(1);
        else if (m_pro[0] > 0)
            switchPathIdx(phaseForLoss());
    }
    if (XOBJ* craft = CEnemy::touchedHero(this)) craft->addHp(-3);
}

void XBoss::addHp(int delta)
{
    if (m_state == XOBJ_STATE_DYING || !m_pro) return;
    if (delta < 0) {
        m_pro[0] = CEnemy::sumHp(m_pro[0], delta);
        if (m_pro[0] <= 0) {
            m_pro[0] = 0;
            setState(XOBJ_STATE_DYING);
        }
    } else if (delta > 0) {
        m_pro[0] = CEnemy::sumHp(m_pro[0], delta);
        if (m_pro[0] > m_pro[1]) m_pro[0] = m_pro[1];
    }
}

void XBoss::setState(int state)
{
    if (state == XOBJ_STATE_DYING) {
        Singleton<CParticleList>::getInstance()->clearList(PARTICLE_OWNER_ENEMY);
        CEnemy::dieSoundOnce(this);
    }
    if (CEnemy::enterState(this, state)) checkAction();
}

void XBoss::paint()
{
    if (m_player && !CEnemy::deathShown(this)) CEnemy::paintPlain(this);
}

}  // namespace TARN
