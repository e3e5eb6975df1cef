#include "BossWingman.h"

#include <cmath>

#include "AnimPlayer.h"
#include "CEnemy.h"
#include "CGame.h"
#include "Camera.h"
#include "DArray.h"
#include "GlobalData.h"
#include "ObjMgr.h"
#include "Tools.h"

namespace TARN {

namespace {

constexpr double kHalfPi = 1.5707963267948966;

CGame* game() { return CGame::getInstance(); }
Camera* camera() { return Singleton<Camera>::getInstance(); }

enum { ESCORT_ACTION_LIVE = 0, ESCORT_ACTION_DYING = 3 };

}  // namespace

const int32_t BossWingman::kKillReward[BossWingman::kRewardCount] = {500, 600, 700, 800, 900, 1000};

BossWingman::BossWingman() = default;

BossWingman::~BossWingman() = default;

XOBJ* BossWingman::getBoss() const {
    ObjMgr* objs = game()->objMgr;
    XOBJ* boss = (objs && m_linkId > 0) ? objs->getObject(m_linkId) : nullptr;
    if (!boss || boss == this || boss->m_aiid != CLASS_ID_BOSS) return nullptr;
    return boss;
}

void BossWingman::initialize() {
    m_level = dat(COBJ_DAT_BOSS_LEVEL);
    m_activeRule = dat(COBJ_DAT_ACTIVE);
    m_linkId = dat(COBJ_DAT_LINK);
    m_roleId = dat(COBJ_DAT_BOSS_ROLE);
    if (m_player) m_action = m_player->getActionID();
    m_hurtBlink = 0;
    m_bDeathPending = 1;
    m_bDieSound = 1;
    DArray::freeArray(m_pro);
    DArray::freeArray(m_path);
    m_pro = DArray::array_new<int32_t>(15);
    m_path = DArray::array_new<int32_t>(5);
    initPath();
    initProperty();
}

void BossWingman::initPath() {
    m_path[0] = dat(COBJ_DAT_PATH);
    m_path[1] = 0;
    m_path[2] = 1;
    m_path[3] = 0;
    m_path[4] = 0;
    cobj_setFlag(COBJ_FLAG_PATH);
}

void BossWingman::initProperty() {
    int hp = cobj_GetPro(short(m_roleId), 1, m_level + 50 * game()->difficulty);
    m_pro[0] = hp;
    m_pro[1] = hp;
    m_pro[4] = cobj_GetPro(short(m_roleId), 4, m_level);
    if (XOBJ* boss = getBoss()) {
        m_offsetX = m_x - boss->m_x;
        m_offsetY = m_y - boss->m_y;
        m_bHasOffset = true;
    }
    switchPathIdx(1);
}

void BossWingman::switchPathIdx(int slot) {
    if (slot < 0 || slot > 1) return;
    int id = dat(COBJ_DAT_PATH + slot);
    if (id < 0 || m_path[4] == slot) return;
    m_path[4] = slot;
    m_path[0] = id;
    m_path[1] = 0;
    m_path[2] = 0;
    m_path[3] = 0;
}

void BossWingman::checkAction() {
    CEnemy::playAction(this, m_state == XOBJ_STATE_DYING ? ESCORT_ACTION_DYING : ESCORT_ACTION_LIVE);
}

void BossWingman::logic() {
    // The manager no longer steps the dead; a stray call must not pay or count again.
    if (cobj_checkFlag(COBJ_FLAG_DEAD)) return;
    XOBJ* boss = getBoss();
    if (boss && m_bHasOffset) {
        m_x = boss->m_x + m_offsetX;
        m_y = boss->m_y + m_offsetY;
    }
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
        XOBJ* craft = CEnemy::hero();
        GlobalData* table = game()->globalData;
        if (craft && table && table->checkClassFlag(dat(COBJ_DAT_CLASS), 1) && cobj_bCollide(this, craft) &&
            !CEnemy::heroShieldScendsUp())
            craft->addHp(-3);
    } else if (m_state == XOBJ_STATE_DYING) {
        if (cobj_bActionOver()) {
            if (!cobj_checkFlag(COBJ_FLAG_DYING)) CEnemy::payReward(CEnemy::drawReward(kKillReward, kRewardCount, 3, 2));
            cobj_die();
        } else {
            m_bDeathPending = 0;
        }
    }
}

void BossWingman::hurtTransparent() { CEnemy::hurtCountdown(this, m_hurtBlink); }

void BossWingman::setTransparent() { CEnemy::hurtStart(this, m_hurtBlink); }

void BossWingman::addHp(int delta) {
    if (delta < -80) delta = -80;
    if (m_state == XOBJ_STATE_DYING || !m_pro) return;
    setTransparent();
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
}

void BossWingman::setState(int state) {
    if (state == XOBJ_STATE_DYING && m_bDieSound) {
        m_bDieSound = 0;
        CEnemy::playDieSound();
    }
    if (state == m_state) return;
    m_prevState = m_state;
    m_state = state;
    m_age = -1;
    checkAction();
}

void BossWingman::update_moveAngle(float tx, float ty) {
    if (std::fabs(tx - m_prevX) < 1e-6f && std::fabs(ty - m_prevY) < 1e-6f) return;
    m_rotate.angle = -Tools::getAngle_Hor_R(m_prevX, m_prevY, tx, ty) + 1.570796326f + 3.141592653f;
}

void BossWingman::paint() {
    if (!m_player) return;
    if (cobj_checkFlag(COBJ_FLAG_DYING | COBJ_FLAG_DEAD) && cobj_bActionOver()) return;
    Camera* cam = camera();
    float sx = m_x - cam->getCameraLeft(), sy = m_y - cam->getCameraTop();
    m_rotate.pivotX = sx;
    m_rotate.pivotY = 540 - sy;
    switch (dat(COBJ_DAT_FACE)) {
        case 0: update_moveAngle(m_x, m_y); break;
        case 1:
            if (XOBJ* craft = CEnemy::hero()) update_moveAngle(craft->m_x, craft->m_y);
            break;
        default: m_rotate.angle = 0; break;
    }
    m_angle = float(m_rotate.angle + kHalfPi);
    if (m_state == XOBJ_STATE_DYING) m_rotate.angle = 0;
    m_player->drawFrame(sx, sy, cobj_checkFlag(COBJ_FLAG_MIRROR), &m_rotate);
}

}  // namespace TARN
