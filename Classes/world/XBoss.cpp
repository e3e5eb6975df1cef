#include "XBoss.h"

#include "AnimPlayer.h"
#include "CEnemy.h"
#include "CGame.h"
#include "CHero.h"
#include "CParticleList.h"
#include "Camera.h"
#include "DArray.h"
#include "GlobalData.h"

namespace TARN {

namespace {

CGame* game() { return CGame::getInstance(); }
Camera* camera() { return Singleton<Camera>::getInstance(); }

}  // namespace

XBoss::XBoss() = default;

XBoss::~XBoss() = default;

void XBoss::initialize() {
    m_level = dat(COBJ_DAT_BOSS_LEVEL);
    m_activeRule = dat(COBJ_DAT_ACTIVE);
    m_linkId = dat(COBJ_DAT_LINK);
    m_roleId = dat(COBJ_DAT_BOSS_ROLE);
    if (m_player) m_action = m_player->getActionID();
    m_bDieSound = 1;
    DArray::freeArray(m_pro);
    DArray::freeArray(m_path);
    m_pro = DArray::array_new<int32_t>(15);
    m_path = DArray::array_new<int32_t>(5);
    initPath();
    initProperty();
}

void XBoss::initPath() {
    m_path[0] = dat(COBJ_DAT_PATH);
    m_path[1] = 0;
    m_path[2] = 1;
    m_path[3] = 0;
    m_path[4] = 0;
    cobj_setFlag(COBJ_FLAG_PATH);
}

void XBoss::initProperty() {
    short row = dat(COBJ_DAT_BOSS_ROLE);
    int hp = cobj_GetPro(row, 1, m_level + 50 * game()->difficulty);
    m_pro[0] = hp;
    m_pro[1] = hp;
    m_pro[4] = cobj_GetPro(row, 4, m_level);
    m_pro[11] = cobj_GetPro(row, 11, m_level);
}

int XBoss::phaseForLoss() const {
    long long max = m_pro[1];
    // A boss without hit points has nothing to lose a share of.
    if (max <= 0) return 1;
    return int((max - m_pro[0]) * 3 / max + 1);
}

void XBoss::switchPathIdx(int phase) {
    if (phase < 0 || phase > 3) return;
    int id = dat(COBJ_DAT_PATH + phase);
    if (id < 0 || phase == m_path[4]) return;
    int leaving = m_path[4];
    if (leaving >= 0 && leaving <= 3) {
        int row = dat(COBJ_DAT_LEVEL + leaving);
        if (row >= 1) Singleton<CParticleList>::getInstance()->creat(this, int16_t(row), EMIT_SRC_BOSS_PATH);
    }
    m_path[4] = phase;
    m_path[0] = id;
    m_path[1] = 0;
    m_path[2] = 0;
    m_path[3] = 0;
}

void XBoss::checkAction() { CEnemy::playAction(this, m_state); }

void XBoss::logic() {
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
        if (m_path[4] == 0)
            switchPathIdx(1);
        else if (m_pro[0] > 0)
            switchPathIdx(phaseForLoss());
    }
    XOBJ* craft = CEnemy::hero();
    GlobalData* table = game()->globalData;
    if (craft && table && table->checkClassFlag(dat(COBJ_DAT_CLASS), 1) && cobj_bCollide(this, craft)) craft->addHp(-3);
}

void XBoss::addHp(int delta) {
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

void XBoss::setState(int state) {
    if (state == XOBJ_STATE_DYING) {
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

void XBoss::paint() {
    if (!m_player) return;
    if (cobj_checkFlag(COBJ_FLAG_DYING | COBJ_FLAG_DEAD) && cobj_bActionOver()) return;
    Camera* cam = camera();
    m_player->drawFrame(m_x - cam->getCameraLeft(), m_y - cam->getCameraTop(), false, nullptr);
}

}  // namespace TARN
