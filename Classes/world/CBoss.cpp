/*
 * Steps a large enemy through numbered path slots and then through its death. logic follows the
 * current path and asks switchPathIdx for the next slot when a path ends or hit points run low,
 * with m_path[4] holding the slot number. m_phaseDelay links the two: while it is set the key
 * frames stand still. setState handles the start of death once, after which logic drops the
 * crystals and finally pays the reward.
 */
#include "CBoss.h"

#include "AnimPlayer.h"
#include "CDropGoods.h"
#include "CDropList.h"
#include "CEnemy.h"
#include "CGame.h"
#include "CHero.h"
#include "CParticleList.h"
#include "Camera.h"
#include "G_FloatTipMgr.h"

namespace TARN {

namespace {

Camera* camera() { return Singleton<Camera>::getInstance(); }

enum { BOSS_ACTION_LIVE = 0, BOSS_ACTION_DYING = 3 };

}  // namespace

const int32_t CBoss::kKillReward[CBoss::kRewardCount] = {1000, 1500, 2000, 2000, 2500, 3000};

CBoss::CBoss() = default;

CBoss::~CBoss() = default;

void CBoss::initialize()
{
    m_hurtBlink = 0;
    m_bDeathPending = 1;
    m_phaseDelay = 0;
    CEnemy::initBossRecord(this);
    // Uses m_roleId, so it has to follow initBossRecord.
    if (m_roleId == 5) game()->levelEndX = m_x;
    initPath();
    initProperty();
}

void CBoss::initPath() { CEnemy::startPath(this); }

void CBoss::initProperty() { CEnemy::initRoleProperty(this, short(m_roleId)); }

// Slots run from 0 to 3; a negative path id or the slot already in use changes nothing. For slots
// 2 and 3 a request made with m_phaseDelay clear only sets it, and the path is loaded by the next
// request that gets this far.
void CBoss::switchPathIdx(int slot)
{
    if (slot < 0 || slot > 3) return;
    int id = dat(COBJ_DAT_PATH + slot);
    if (id < 0 || m_path[4] == slot) return;
    // The later phases are armed first: the key frames pause until the next request.
    if (slot > 1 && m_phaseDelay <= 0) {
        m_phaseDelay = 1;
        return;
    }
    m_phaseDelay = 0;
    CEnemy::setPathSlot(this, slot, id, 0);
}

void CBoss::checkAction()
{
    CEnemy::playAction(this, m_state == XOBJ_STATE_DYING ? BOSS_ACTION_DYING : BOSS_ACTION_LIVE);
}

void CBoss::logic()
{
    // The manager no longer steps the dead; a stray call must not pay or count again.
    if (cobj_checkFlag(COBJ_FLAG_DEAD)) return;
    // With motion 0 the boss is carried along with the scrolling view, on top of its path.
    if (dat(COBJ_DAT_MOTION) == 0) m_x += camera()->getSpeedX();
    cobj_updateAnimation();
    if (m_phaseDelay <= 0) cobj_doKeyFrame();
    boss_hurtTransparent();
    ++m_age;
    if (m_state == XOBJ_STATE_LIVE) {
        if (cobj_checkFlag(COBJ_FLAG_PATH)) {
            switch (m_path[4]) {
                case 0:
                    if (cobj_logicPath(m_path, true)) switchPathIdx(1);
                    break;
                case 1:
                    cobj_logicPath(m_path, true);
                    // With a maximum of 1000 the limit is 750, so 749 is the first value to pass.
                    // The product is taken in 64 bits so a large maximum cannot overflow.
                    if (m_pro[0] < int(3LL * m_pro[1] / 4)) {
                        switchPathIdx(2);
                        // The request above only arms the pause, so the slot number is set here.
                        // The default case then runs, and the end of the current path requests
                        // slot 3, which ends the pause.
                        m_path[4] = 2;
                    }
                    break;
                default:
                    if (cobj_logicPath(m_path, true)) switchPathIdx(3);
                    break;
            }
        }
        XOBJ* craft = CEnemy::touchedHero(this);
        // Applied on each step of contact, not once per touch.
        if (craft && !CEnemy::heroShieldScendsUp()) craft->addHp(-3);
    } else if (m_state == XOBJ_STATE_DYING) {
        if (cobj_bActionOver()) {
            CEnemy::rewardAndDie(this, kKillReward, kRewardCount, 3, 2);
        } else if (m_bDeathPending) {
            dropCrystalRings();
            m_bDeathPending = 0;
        }
    }
}

// Each ring creates n + 1 crystals at whole-degree steps. For n = 30 the step is 12 and the last
// angle, 360, falls on the first; for n = 50 the step is cut to 7 and the last angle is 350. The
// rings leave at speeds 2, 3 and 4.
void CBoss::dropCrystalRings()
{
    static const int kCounts[2][3] = {{30, 40, 50}, {15, 20, 30}};
    const int* counts = kCounts[m_roleId == 5 ? 0 : 1];
    CDropList* drops = Singleton<CDropList>::getInstance();
    for (int ring = 0; ring < 3; ++ring) {
        int n = counts[ring];
        int step = 360 / n;
        for (int i = 0; i <= n; ++i)
            drops->create(m_x, m_y, LEVUP_COIN_1, -1, 0, float(i * step), DROP_TYPE_BOSS, float(ring + 2));
    }
}

void CBoss::boss_hurtTransparent() { CEnemy::hurtCountdown(this, m_hurtBlink); }

void CBoss::boss_setTransparent() { CEnemy::hurtStart(this, m_hurtBlink); }

void CBoss::addHp(int delta)
{
    if (m_state == XOBJ_STATE_DYING || !m_pro) return;
    boss_setTransparent();
    CEnemy::takeQuarterHit(this, delta);
    // The tip shows -35 whatever the hit, healing included.
    Camera* cam = camera();
    G_FloatTipMgr::getShared()->add(int(m_x - cam->getCameraLeft()), int(m_y - cam->getCameraTop()), 1, -35);
}

void CBoss::setState(int state)
{
    if (state == XOBJ_STATE_DYING && m_state != XOBJ_STATE_DYING) {
        Singleton<CParticleList>::getInstance()->clearList(PARTICLE_OWNER_ENEMY);
        // Made bosses count toward the kill rate's divisor, so their deaths count as kills.
        if (m_bDieSound) ++game()->levelKills;
        CEnemy::dieSoundOnce(this);
    }
    if (CEnemy::enterState(this, state)) checkAction();
}

void CBoss::paint()
{
    if (m_player && !CEnemy::deathShown(this)) CEnemy::paintPlain(this);
}

}  // namespace TARN
