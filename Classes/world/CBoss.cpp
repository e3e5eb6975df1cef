#include "CBoss.h"

#include "AnimPlayer.h"
#include "CDropGoods.h"
#include "CDropList.h"
#include "CEnemy.h"
#include "CGame.h"
#include "CHero.h"
#include "CParticleList.h"
#include "Camera.h"
#include "DArray.h"
#include "G_FloatTipMgr.h"
#include "GlobalData.h"

namespace TARN {

namespace {

CGame* game() { return CGame::getInstance(); }
Camera* camera() { return Singleton<Camera>::getInstance(); }

enum { BOSS_ACTION_LIVE = 0, BOSS_ACTION_DYING = 3 };

}  // namespace

const int32_t CBoss::kKillReward[CBoss::kRewardCount] = {1000, 1500, 2000, 2000, 2500, 3000};

CBoss::CBoss() = default;

CBoss::~CBoss() = default;

void CBoss::initialize() {
    m_level = dat(COBJ_DAT_BOSS_LEVEL);
    m_activeRule = dat(COBJ_DAT_ACTIVE);
    m_linkId = dat(COBJ_DAT_LINK);
    m_roleId = dat(COBJ_DAT_BOSS_ROLE);
    if (m_player) m_action = m_player->getActionID();
    m_hurtBlink = 0;
    m_bDeathPending = 1;
    m_bDieSound = 1;
    m_phaseDelay = 0;
    DArray::freeArray(m_pro);
    DArray::freeArray(m_path);
    m_pro = DArray::array_new<int32_t>(15);
    m_path = DArray::array_new<int32_t>(5);
    if (m_roleId == 5) game()->levelEndX = m_x;
    initPath();
    initProperty();
}

void CBoss::initPath() {
    m_path[0] = dat(COBJ_DAT_PATH);
    m_path[1] = 0;
    m_path[2] = 1;
    m_path[3] = 0;
    m_path[4] = 0;
    cobj_setFlag(COBJ_FLAG_PATH);
}

void CBoss::initProperty() {
    int hp = cobj_GetPro(short(m_roleId), 1, m_level + 50 * game()->difficulty);
    m_pro[0] = hp;
    m_pro[1] = hp;
    m_pro[4] = cobj_GetPro(short(m_roleId), 4, m_level);
}

void CBoss::switchPathIdx(int slot) {
    if (slot < 0 || slot > 3) return;
    int id = dat(COBJ_DAT_PATH + slot);
    if (id < 0 || m_path[4] == slot) return;
    // The later phases are armed first: the key frames pause until the next request.
    if (slot > 1 && m_phaseDelay <= 0) {
        m_phaseDelay = 1;
        return;
    }
    m_phaseDelay = 0;
    m_path[4] = slot;
    m_path[0] = id;
    m_path[1] = 0;
    m_path[2] = 0;
    m_path[3] = 0;
}

void CBoss::checkAction() {
    CEnemy::playAction(this, m_state == XOBJ_STATE_DYING ? BOSS_ACTION_DYING : BOSS_ACTION_LIVE);
}

void CBoss::logic() {
    // The manager no longer steps the dead; a stray call must not pay or count again.
    if (cobj_checkFlag(COBJ_FLAG_DEAD)) return;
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
                    if (m_pro[0] < int(3LL * m_pro[1] / 4)) {
                        switchPathIdx(2);
                        m_path[4] = 2;
                    }
                    break;
                default:
                    if (cobj_logicPath(m_path, true)) switchPathIdx(3);
                    break;
            }
        }
        XOBJ* craft = CEnemy::hero();
        GlobalData* table = game()->globalData;
        if (craft && table && table->checkClassFlag(dat(COBJ_DAT_CLASS), 1) && cobj_bCollide(this, craft) &&
            !CEnemy::heroShieldScendsUp())
            craft->addHp(-3);
    } else if (m_state == XOBJ_STATE_DYING) {
        if (cobj_bActionOver()) {
            if (!cobj_checkFlag(COBJ_FLAG_DYING)) CEnemy::payReward(CEnemy::drawReward(kKillReward, kRewardCount, 3, 2));
            cobj_die();
        } else if (m_bDeathPending) {
            dropCrystalRings();
            m_bDeathPending = 0;
        }
    }
}

void CBoss::dropCrystalRings() {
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

void CBoss::addHp(int delta) {
    if (m_state == XOBJ_STATE_DYING || !m_pro) return;
    boss_setTransparent();
    if (delta < 0) {
        m_pro[0] = CEnemy::sumHp(m_pro[0], delta >> 2);
        if (m_pro[0] <= 0) {
            m_pro[0] = 0;
            setState(XOBJ_STATE_DYING);
        }
    } else {
        m_pro[0] = CEnemy::sumHp(m_pro[0], delta);
        if (m_pro[0] > m_pro[1]) m_pro[0] = m_pro[1];
    }
    // The tip shows -35 whatever the hit, healing included.
    Camera* cam = camera();
    G_FloatTipMgr::getShared()->add(int(m_x - cam->getCameraLeft()), int(m_y - cam->getCameraTop()), 1, -35);
}

void CBoss::setState(int state) {
    if (state == XOBJ_STATE_DYING && m_state != XOBJ_STATE_DYING) {
        Singleton<CParticleList>::getInstance()->clearList(PARTICLE_OWNER_ENEMY);
        if (m_bDieSound) {
            m_bDieSound = 0;
            CEnemy::playDieSound();
        }
    }
    if (state == m_state) return;
    m_prevState = m_state;
    m_state = state;
    m_age = -1;
    checkAction();
}

void CBoss::paint() {
    if (!m_player) return;
    if (cobj_checkFlag(COBJ_FLAG_DYING | COBJ_FLAG_DEAD) && cobj_bActionOver()) return;
    Camera* cam = camera();
    m_player->drawFrame(m_x - cam->getCameraLeft(), m_y - cam->getCameraTop(), false, nullptr);
}

}  // namespace TARN
