/*
 * Runs an enemy from set-up to death and offers static rules that take the object as an argument,
 * so other classes can apply them too. initialize copies the record into fields and allocates
 * m_pro and m_path before the path and the hit points are written into them. Each logic call then
 * steps the animation, tests for departure, counts the tint and the start delay, fires, and acts
 * on m_state. Damage enters through addHp, and setState counts the kill and starts the death
 * action. Drops follow while that action runs and the reward when it ends, with m_bDieSound and
 * m_bDeathPending keeping these steps from repeating.
 */
#include "CEnemy.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "AnimMgr.h"
#include "AnimPlayer.h"
#include "CDropGoods.h"
#include "CDropList.h"
#include "CGame.h"
#include "CHero.h"
#include "CMissile.h"
#include "Camera.h"
#include "DArray.h"
#include "GlobalData.h"
#include "ObjMgr.h"
#include "SaveItems.h"
#include "Tools.h"
#include "engine/Audio.h"
#include "engine/Clock.h"

namespace TARN {

namespace {

const char* const kDieSound = "music/zq_die_01.ogg";
constexpr double kHalfPi = 1.5707963267948966;

Camera* camera() { return Singleton<Camera>::getInstance(); }

// Two entries are the minimum because slot 0 holds the hit points and slot 1 their maximum.
bool hasProperties(const XOBJ* o) { return o && o->m_pro && DArray::getLenght(o->m_pro) >= 2; }

}  // namespace

// logic reads this with rows of 4 and 3 choices, so difficulty 1 draws from entries 4 to 6 (100,
// 120, 130) and the fourth entry of a row is passed over. At difficulty 3 the index can reach 14,
// which is clamped to 13 and pays 200.
const int32_t CEnemy::kKillReward[CEnemy::kRewardCount] = {70,  80,  100, 120, 100, 120, 130,
                                                           150, 120, 150, 180, 150, 180, 200};

// ---- Shared rules ----

double CEnemy::uniform() { return double(eng::lrand48()) / 2147483648.0; }

int CEnemy::drawReward(const int32_t* table, int length, int rowWidth, int choices)
{
    // The draw comes before the table check, so the generator advances even for an empty table.
    // With difficulty 2, rows of 4, 3 choices and a draw of 0.5, r is 1 and the index is 9, which
    // pays 150 from kKillReward.
    int r = int(uniform() * choices);
    if (!table || length <= 0) return 0;
    long long index = (long long)rowWidth * game()->difficulty + r;
    index = std::clamp<long long>(index, 0, length - 1);
    return table[index];
}

void CEnemy::payReward(int reward)
{
    CGame* g = game();
    addToRecord(g->score, reward);
    addToRecord(g->levelScore, reward);
}

void CEnemy::playDieSound()
{
    if (game()->effectsOn) eng::AudioEngine::shared().playEffect(kDieSound);
}

XOBJ* CEnemy::hero()
{
    ObjMgr* objs = game()->objMgr;
    return objs ? objs->m_hero : nullptr;
}

// A CHero answers for itself; any other object standing in as the craft is judged by its
// m_shieldScendsTime counter.
bool CEnemy::heroShieldScendsUp()
{
    XOBJ* h = hero();
    if (!h) return false;
    if (auto* craft = dynamic_cast<CHero*>(h)) return craft->isOpenShieldScends();
    return h->m_shieldScendsTime > 0;
}

// Link ids of 0 or less mean no link. The linked object is killed through setState rather than
// addHp, and CEnemy::setState does not follow links, so two enemies linked to each other cannot
// recurse.
void CEnemy::killLinked(XOBJ* self)
{
    if (!self || self->m_linkId <= 0) return;
    ObjMgr* objs = game()->objMgr;
    XOBJ* linked = objs ? objs->getObject(self->m_linkId) : nullptr;
    if (!linked || linked == self || linked == objs->m_hero || linked->m_aiid == CLASS_ID_HERO) return;
    if (!hasProperties(linked)) return;
    linked->m_pro[0] = 0;
    linked->setState(XOBJ_STATE_DYING);
}

int32_t CEnemy::sumHp(int32_t hp, long long delta)
{
    return int32_t(std::clamp<long long>((long long)hp + delta, INT32_MIN, INT32_MAX));
}

// A tint started at 3 is removed on the third call. The colour is restored only on the step from 1
// to 0, so an untinted object is never touched.
void CEnemy::hurtCountdown(XOBJ* obj, int16_t& blink)
{
    if (blink <= 0) return;
    --blink;
    if (blink == 0 && obj->m_player) obj->m_player->setTransparency(-1);
}

// A hit during a running tint does not extend it, so under steady fire the tint keeps ending and
// restarting, which shows as a flicker.
void CEnemy::hurtStart(XOBJ* obj, int16_t& blink)
{
    if (blink != 0) return;
    if (obj->m_player) obj->m_player->setTransparency(ENEMY_HURT_TINT);
    blink = ENEMY_HURT_FRAMES;
}

// m_action is updated together with the player on a change. The else branch takes both an object
// without a player and one already on this action, and leaves them to cobj_setAction.
void CEnemy::playAction(XOBJ* obj, int action)
{
    if (obj->m_player && obj->m_player->getActionID() != action) {
        obj->m_action = action;
        obj->m_player->resetAction(action);
    } else {
        obj->cobj_setAction(action);
    }
}

void CEnemy::dropItem(XOBJ* obj, int maxId, int replacement)
{
    int id = obj->dat(COBJ_DAT_DROP);
    if (id < 0) return;
    // The record holds a percentage: a rate of 30 lets the drop through when the draw is at most
    // 0.30.
    if (uniform() > obj->dat(COBJ_DAT_DROPRATE) / 100.0) return;
    if (id > maxId) id = replacement;
    Singleton<CDropList>::getInstance()->create(obj->m_x, obj->m_y, id, -1, 0, 0, DROP_TYPE_ENEMY_ITEM, 0);
}

void CEnemy::dropCrystalsAndEnergy(XOBJ* obj)
{
    CDropList* drops = Singleton<CDropList>::getInstance();
    // n is 0 to 2, or 0 to 3 with the bonus, and the loop runs to n inclusive, so a successful
    // draw gives 1 to 3 coins, or up to 4.
    int n = int(uniform() * (game()->crystalBonus ? 4 : 3));
    if (uniform() <= 0.5) {
        for (int i = 0; i <= n; ++i) {
            double u1 = uniform();
            double u2 = uniform();
            // Each further coin may land farther up and to the left: the first within 40 units on
            // each axis, the third within 120.
            drops->create(float(obj->m_x - 40.0 * (i + 1) * u1), float(obj->m_y - 40.0 * (i + 1) * u2), LEVUP_COIN_1,
                          -1, 0, 0, DROP_TYPE_ENEMY_COIN, 0);
        }
    }
    drops->create(obj->m_x, obj->m_y, LEVUP_ENERGY, -1, 0, 0, DROP_TYPE_ENEMY_ENERGY, 0);
}

// The old arrays are released first so that a second set-up does not leak them; pointers taken to
// m_pro or m_path earlier are stale afterwards.
void CEnemy::newProAndPath(XOBJ* obj)
{
    DArray::freeArray(obj->m_pro);
    DArray::freeArray(obj->m_path);
    obj->m_pro = DArray::array_new<int32_t>(15);
    obj->m_path = DArray::array_new<int32_t>(5);
}

void CEnemy::initBossRecord(XOBJ* obj)
{
    obj->m_level = obj->dat(COBJ_DAT_BOSS_LEVEL);
    obj->m_activeRule = obj->dat(COBJ_DAT_ACTIVE);
    obj->m_linkId = obj->dat(COBJ_DAT_LINK);
    obj->m_roleId = obj->dat(COBJ_DAT_BOSS_ROLE);
    if (obj->m_player) obj->m_action = obj->m_player->getActionID();
    obj->m_bDieSound = 1;
    newProAndPath(obj);
}

void CEnemy::initRoleProperty(XOBJ* obj, short row)
{
    // Difficulty raises the hit points but not the attack: at level 10 and difficulty 2, hit
    // points are looked up at level 110 and the attack at level 10.
    int hp = obj->cobj_GetPro(row, 1, obj->m_level + 50 * game()->difficulty);
    obj->m_pro[0] = hp;
    obj->m_pro[1] = hp;
    obj->m_pro[4] = obj->cobj_GetPro(row, 4, obj->m_level);
}

void CEnemy::startPath(XOBJ* obj)
{
    setPathSlot(obj, 0, obj->dat(COBJ_DAT_PATH), 1);
    obj->cobj_setFlag(COBJ_FLAG_PATH);
}

void CEnemy::setPathSlot(XOBJ* obj, int slot, int pathId, int step)
{
    // The slot number is kept beside the walker's data because pathMotion reads it back to find
    // which slot comes next.
    obj->m_path[4] = slot;
    obj->m_path[0] = pathId;
    obj->m_path[1] = 0;
    obj->m_path[2] = step;
    obj->m_path[3] = 0;
}

XOBJ* CEnemy::touchedHero(XOBJ* obj)
{
    XOBJ* craft = hero();
    GlobalData* table = game()->globalData;
    if (craft && table && table->checkClassFlag(obj->dat(COBJ_DAT_CLASS), 1) && XOBJ::cobj_bCollide(obj, craft))
        return craft;
    return nullptr;
}

void CEnemy::rewardAndDie(XOBJ* obj, const int32_t* table, int length, int rowWidth, int choices)
{
    // A death postponed for a script calls cobj_die twice; the reward goes with the first.
    if (!obj->cobj_checkFlag(COBJ_FLAG_DYING)) payReward(drawReward(table, length, rowWidth, choices));
    obj->cobj_die();
}

void CEnemy::dieSoundOnce(XOBJ* obj)
{
    if (!obj->m_bDieSound) return;
    obj->m_bDieSound = 0;
    playDieSound();
}

bool CEnemy::enterState(XOBJ* obj, int state)
{
    if (state == obj->m_state) return false;
    obj->m_prevState = obj->m_state;
    obj->m_state = state;
    // logic increments the age before using the state, so -1 makes the first step in the new state
    // age 0.
    obj->m_age = -1;
    return true;
}

void CEnemy::takeQuarterHit(XOBJ* obj, int delta)
{
    int32_t* pro = obj->m_pro;
    if (delta < 0) {
        // The shift rounds toward minus infinity, so even the weakest hit costs a point: -10 takes
        // 3 and -1 takes 1.
        pro[0] = sumHp(pro[0], delta >> 2);
        if (pro[0] <= 0) {
            pro[0] = 0;
            obj->setState(XOBJ_STATE_DYING);
        }
    } else {
        pro[0] = sumHp(pro[0], delta);
        if (pro[0] > pro[1]) pro[0] = pro[1];
    }
}

// The counter is compared before it is raised, so an interval of 3 fires on every fourth call and
// an interval of 0 on every call. In states 1 and 2 the count stands still.
bool CEnemy::missileDue(XOBJ* obj)
{
    if (obj->m_state == 1 || obj->m_state == 2) return false;
    if (obj->m_fireCount >= obj->m_fireInterval) {
        obj->m_fireCount = 0;
        return true;
    }
    ++obj->m_fireCount;
    return false;
}

void CEnemy::launchMissiles(XOBJ* obj, int type, bool lockCraft)
{
    float x = obj->m_x, y = obj->m_y;
    if (type == 1) {
        // y grows downward, so type 1 sends one missile straight down, while type 2 sends a pair
        // that spreads evenly to both sides.
        if (CMissile* m = CMissile::createMissile(x, y, MISSILE_HOMING_2, false, lockCraft)) m->setMove_vxy(0, 9);
    } else if (type == 2) {
        if (CMissile* m = CMissile::createMissile(x, y, MISSILE_HOMING_2, false, lockCraft)) m->setMove_vxy(-2, 8);
        if (CMissile* m = CMissile::createMissile(x, y, MISSILE_HOMING_2, false, lockCraft)) m->setMove_vxy(2, 8);
    }
}

void CEnemy::turnAlongMove(XOBJ* obj, float tx, float ty)
{
    // Without a measurable distance there is no direction to take, so the object keeps the angle
    // it had.
    if (std::fabs(tx - obj->m_prevX) < 1e-6f && std::fabs(ty - obj->m_prevY) < 1e-6f) return;
    float a = -Tools::getAngle_Hor_R(obj->m_prevX, obj->m_prevY, tx, ty);
    if (obj->m_activeRule != 2) a += 3.141592653f;
    obj->m_rotate.angle = a;
}

// The caller must make sure m_player is set, since it is used here without a test. The aim
// callback lets each class supply its own way of turning.
void CEnemy::paintFaced(XOBJ* obj, void (*aim)(XOBJ* obj, float tx, float ty))
{
    Camera* cam = camera();
    float sx = obj->m_x - cam->getCameraLeft(), sy = obj->m_y - cam->getCameraTop();
    obj->m_rotate.pivotX = sx;
    // The pivot is measured from the bottom of a 540-high view while sy is measured from the top,
    // so sy 140 becomes 400.
    obj->m_rotate.pivotY = 540 - sy;
    switch (obj->dat(COBJ_DAT_FACE)) {
        case 0:
            aim(obj, obj->m_x, obj->m_y);
            break;
        case 1:
            // Without a craft the angle from the previous frame stays in force.
            if (XOBJ* craft = hero()) aim(obj, craft->m_x, craft->m_y);
            break;
        default:
            obj->m_rotate.angle = 0;
            break;
    }
    // m_angle is taken before the angle is cleared for the dying, so it still holds the facing
    // while the death action is drawn upright.
    obj->m_angle = float(obj->m_rotate.angle + kHalfPi);
    if (obj->m_state == XOBJ_STATE_DYING) obj->m_rotate.angle = 0;
    obj->m_player->drawFrame(sx, sy, obj->cobj_checkFlag(COBJ_FLAG_MIRROR), &obj->m_rotate);
}

bool CEnemy::deathShown(XOBJ* obj)
{
    return obj->cobj_checkFlag(COBJ_FLAG_DYING | COBJ_FLAG_DEAD) && obj->cobj_bActionOver();
}

void CEnemy::paintPlain(XOBJ* obj)
{
    Camera* cam = camera();
    obj->m_player->drawFrame(obj->m_x - cam->getCameraLeft(), obj->m_y - cam->getCameraTop(), false, nullptr);
}

// ---- The enemy ----

CEnemy::CEnemy() = default;

CEnemy::~CEnemy() = default;

void CEnemy::initialize()
{
    m_level = dat(COBJ_DAT_LEVEL);
    m_linkId = dat(COBJ_DAT_LINK);
    m_activeRule = dat(COBJ_DAT_ACTIVE);
    m_delay = dat(COBJ_DAT_DELAY);
    m_missileType = dat(COBJ_DAT_MISSILE);
    m_fireInterval = dat(COBJ_DAT_FIRE);
    m_roleId = dat(COBJ_DAT_ROLE);
    // Path segments name actions by number, so m_action follows the player from the start.
    if (m_player) m_action = m_player->getActionID();
    AnimMgr* anims = Singleton<AnimMgr>::getInstance();
    int anim = m_player ? m_player->getAnimID() : dat(COBJ_DAT_ANIID);
    // Speeds belong to the animation's action, so m_action has to be settled before they are
    // looked up.
    m_vx = anims->getActionVX(anim, int16_t(m_action));
    m_vy = anims->getActionVY(anim, int16_t(m_action));
    // This must precede initPath and initProperty, which write into the arrays allocated here.
    newProAndPath(this);
    m_rotate = rotateParam(0, 0, 0);
    m_fireCount = 0;
    m_age = -1;
    m_hurtBlink = 0;
    m_bDeathPending = 1;
    m_bDieSound = 1;
    initPath();
    initProperty();
}

void CEnemy::initPath()
{
    // Motion 0 follows the record's paths; with any other value logic calls trackHero and no path
    // is started.
    if (dat(COBJ_DAT_MOTION) == 0) startPath(this);
}

void CEnemy::initProperty() { initRoleProperty(this, short(m_roleId)); }

void CEnemy::checkAction() { playAction(this, m_state == XOBJ_STATE_DYING ? 1 : 0); }

bool CEnemy::leaves()
{
    // The mark is kept once set, so an enemy still waiting outside the view is not removed before
    // it has appeared. Leaving is then tested with 30 instead of 0, which keeps one at the very
    // edge from going at once.
    if (cobj_checkFlag(COBJ_FLAG_ACTIVE) && cobj_bInCameraShow(0)) cobj_setFlag(COBJ_FLAG_SEEN);
    if (cobj_checkFlag(COBJ_FLAG_SEEN) && !cobj_bInCameraShow(30)) return true;
    CGame* g = game();
    return dat(COBJ_DAT_ANIID) == ANI_GATED_ENEMY && (g->anim44Gate > 280 || g->sdkSwitches[SDK_SWITCH_CONTENT] == 0);
}

void CEnemy::logic()
{
    // The manager no longer steps the dead; a stray call must not pay or count again.
    if (cobj_checkFlag(COBJ_FLAG_DEAD)) return;
    cobj_updateAnimation();
    cobj_doKeyFrame();
    ++m_age;
    // A departing enemy goes straight to cobj_die, without the drops and the reward of the dying
    // state.
    if (leaves()) {
        cobj_die();
        return;
    }
    // This runs before the delay check so that a tint also wears off on an enemy still waiting to
    // start.
    enemy_hurtTransparent();
    if (m_delay > 0) {
        --m_delay;
        return;
    }
    creatMissileType(m_missileType);
    if (m_state == XOBJ_STATE_LIVE) {
        if (dat(COBJ_DAT_MOTION) != 0) {
            trackHero();
        } else if (cobj_checkFlag(COBJ_FLAG_PATH) && pathMotion()) {
            // The path has ended and cobj_die has been called, so the contact test must not run
            // for this enemy.
            return;
        }
        if (XOBJ* craft = touchedHero(this)) {
            // Contact skips addHp, so the enemy dies whatever hit points it has left and its
            // linked object is not killed with it.
            setState(XOBJ_STATE_DYING);
            craft->addHp(-20);
        }
    } else if (m_state == XOBJ_STATE_DYING) {
        if (cobj_bActionOver()) {
            rewardAndDie(this, kKillReward, kRewardCount, 4, 3);
        } else if (m_bDeathPending) {
            // The drops come on the first dying step whose action is still running; clearing
            // m_bDeathPending keeps later steps from dropping again.
            dropItem(this, 16, LEVUP_ITEM_0);
            dropCrystalsAndEnergy(this);
            m_bDeathPending = 0;
        }
    }
}

void CEnemy::trackHero()
{
    XOBJ* craft = hero();
    if (!craft) return;
    double dx = double(m_x) - craft->m_x;
    double dy = double(m_y) - craft->m_y;
    double d = std::sqrt(dx * dx + dy * dy);
    // Stops a division by zero when the enemy sits exactly on the craft.
    if (std::fabs(d) <= 1e-6) return;
    m_prevX = m_x;
    m_prevY = m_y;
    // The pace is the size of m_vy, split along the line between the two, and the sign of m_vy
    // decides whether x closes in or moves off. From (300, 100) with the craft at (0, 500) the
    // distance is 500, so m_vy -5 gives x -3 and y +4. The absolute value means y never decreases.
    m_x = float(m_x + m_vy * dx / d);
    m_y = float(m_y + std::fabs(m_vy * dy / d));
}

bool CEnemy::pathMotion()
{
    // Enemies with boss level 0 are carried along with the camera's scroll, on top of the path's
    // own movement.
    if (dat(COBJ_DAT_BOSS_LEVEL) == 0) m_x += camera()->getSpeedX();
    if (!cobj_logicPath(m_path, true)) return false;
    // When a path ends, the next slot with an id of 0 or more takes over, and negative ids are
    // skipped. The new path takes its first step on the next call.
    for (int slot = m_path[4] + 1; slot <= 2; ++slot) {
        int id = dat(COBJ_DAT_PATH + slot);
        if (id >= 0) {
            setPathSlot(this, slot, id, 1);
            return false;
        }
    }
    // The repeat count is kept in the record itself and is used once all slots are done, so a
    // count of 2 gives three passes in all. The restarted path is stepped at once, so no frame is
    // lost between passes.
    if (m_dat && m_dat[COBJ_DAT_PATH + 3] != 0) {
        --m_dat[COBJ_DAT_PATH + 3];
        initPath();
        cobj_logicPath(m_path, true);
        return false;
    }
    cobj_clearFlag(COBJ_FLAG_PATH);
    cobj_die();
    return true;
}

// Types 1 to 3 lock on to the craft and 4 to 6 do not; any other type returns without advancing
// the missile counter.
void CEnemy::creatMissileType(int type)
{
    switch (type) {
        case 1:
        case 2:
        case 3:
            creatEenmyMissile(type, true);
            break;
        case 4:
        case 5:
        case 6:
            creatEenmyMissile(type, false);
            break;
        default:
            break;
    }
}

void CEnemy::creatEenmyMissile(int type, bool lockCraft)
{
    if (missileDue(this)) creatMissile(type, lockCraft);
}

void CEnemy::creatMissile(int type, bool lockCraft) { launchMissiles(this, type, lockCraft); }

void CEnemy::enemy_hurtTransparent() { hurtCountdown(this, m_hurtBlink); }

void CEnemy::enemy_setTransparent() { hurtStart(this, m_hurtBlink); }

// Healing starts the tint as well, because it is set for either sign of delta. The enemy's own
// state changes before the linked object is killed.
void CEnemy::addHp(int delta)
{
    if (!m_pro) return;
    m_pro[0] = sumHp(m_pro[0], delta);
    enemy_setTransparent();
    if (m_pro[0] < 0) {
        m_pro[0] = 0;
        setState(XOBJ_STATE_DYING);
        killLinked(this);
    } else if (m_pro[0] > m_pro[1]) {
        m_pro[0] = m_pro[1];
    }
}

void CEnemy::setState(int state)
{
    if (state == XOBJ_STATE_DYING && m_bDieSound) {
        CGame* g = game();
        // The kill rate counts every enemy the factory counted as made; the combo and the class
        // totals only classes 30 and 35.
        ++g->levelKills;
        if (m_aiid == CLASS_ID_ENEMY || m_aiid == CLASS_ID_ENEMY_WARN) {
            ++g->comboKills;
            g->comboTimer = 60;
            addToRecord(m_aiid == CLASS_ID_ENEMY ? g->killsType30 : g->killsType35, 1);
        }
        dieSoundOnce(this);  // clears m_bDieSound, so the counts run once too
    }
    // checkAction picks the action from m_state, so it has to follow enterState, and it is skipped
    // when the state did not change.
    if (enterState(this, state)) checkAction();
}

void CEnemy::update_moveAngle(float tx, float ty) { turnAlongMove(this, tx, ty); }

void CEnemy::paint()
{
    if (!cobj_checkFlag(COBJ_FLAG_ALIVE) || cobj_checkFlag(COBJ_FLAG_DEAD) || !m_player) return;
    // The lambda captures nothing, which lets it pass as a plain function pointer; the cast holds
    // because the object handed over is this one.
    paintFaced(this, [](XOBJ* obj, float tx, float ty) { static_cast<CEnemy*>(obj)->update_moveAngle(tx, ty); });
}

}  // namespace TARN
