/*
 * Flies homing missiles from launch to explosion. createMissile builds one from the level record,
 * registers it and hangs a particle trail on a node shared by the missiles; it sets no velocity,
 * which comes through setMove_vxy. Each logic step drops a lost target, looks for another, ages
 * the missile and then, by state, boosts it, steers it or plays out the explosion, testing contact
 * again after the move. paint derives the drawing angle from the last move and feeds the trail.
 */
#include "CMissile.h"

#include <cmath>
#include <string>

#include "AnimPlayer.h"
#include "CGame.h"
#include "Camera.h"
#include "ObjFac.h"
#include "ObjMgr.h"
#include "SceneData.h"
#include "SceneMgr.h"
#include "Tools.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Particles.h"

namespace TARN {

namespace {

const double kPi = 3.141592653589793;
const char* const kTrailFile = "LavaFlow1.plist";
// An enemy missile can only home on the craft, which it never strikes: around a craft that
// stays in view it circles for ever, and such missiles gather without end. After twenty seconds
// of flight, far beyond any approach across the view (about 140 frames), it ends in its
// explosion, still harmless.
const int kEnemyFlightFrames = 800;

XOBJ* currentHero()
{
    ObjMgr* mgr = CGame::getInstance()->objMgr;
    return mgr ? mgr->m_hero : nullptr;
}

bool isTargetClass(const XOBJ* obj)
{
    if (obj->m_aiid == CLASS_ID_MISSILE) return obj->m_bFriendly != 1;
    return XOBJ::isCombatClass(obj->m_aiid);
}

bool isFlying(int state)
{
    return state == MISSILE_LAUNCH || state == MISSILE_HOMING_2 || state == MISSILE_HOMING_4 ||
           state == MISSILE_LAUNCH_LONG;
}

// Converting a double outside the int range is undefined, so the value is held to the range first
// and NaN, the one value unequal to itself, becomes 0.
int truncInt(double v)
{
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return int(v);
}

// Angle between two headings, folded into [0, pi].
double angleGap(double a, double b)
{
    // Headings 0.1 and 6.2 differ by 6.1, which folds to about 0.18. The fold works once, so the
    // two headings must lie within one full turn of each other.
    double d = std::fabs(a - b);
    if (d > kPi) d = 2 * kPi - d;
    return d;
}

}  // namespace

int missileExplodeState(int state)
{
    switch (state) {
        case MISSILE_LAUNCH:
        case MISSILE_LAUNCH_LONG:
            return MISSILE_EXPLODE_1;
        case MISSILE_HOMING_2:
            return MISSILE_EXPLODE_3;
        case MISSILE_HOMING_4:
            return MISSILE_EXPLODE_5;
        default:
            return -1;
    }
}

CMissile::CMissile() = default;

// The shared node outlives the missile, so the trail has to be taken off it here.
CMissile::~CMissile() { removeTrail(); }

eng::Node* CMissile::trailNode()
{
    // Lives for the whole run and is never part of a drawn scene; each missile draws its trail.
    static eng::Node* node = new eng::Node();
    return node;
}

CMissile* CMissile::createMissile(float x, float y, int state, bool friendly, bool lockHero)
{
    CGame* game = CGame::getInstance();
    SceneData* scene = game->sceneMgr ? game->sceneMgr->getSceneData() : nullptr;
    int16_t* tpl = scene ? scene->getRecord(1) : nullptr;
    if (!tpl || !game->objMgr) return nullptr;
    XOBJ* obj = ObjFac::createByDat(tpl, CLASS_ID_MISSILE);
    CMissile* missile = dynamic_cast<CMissile*>(obj);
    // The factory may return nothing or an object of another type. It is not in the object list
    // yet, so it is deleted here; deleting null does nothing.
    if (!missile) {
        delete obj;
        return nullptr;
    }
    game->objMgr->add2ObjList(tpl[COBJ_DAT_ACTORID], missile);
    // Has to come before the setters: it sets the state to -1, so that setState sees even state 0
    // as a change, and it clears the target that the lock sets below.
    missile->initialize();
    missile->setState(state);
    missile->setFrendly(friendly);
    missile->setBeginLockObj(lockHero);
    missile->m_x = x;
    missile->m_y = y;
    if (lockHero) missile->setTargetObj(currentHero());
    missile->createTrail();
    return missile;
}

namespace {

struct TrailModel {
    std::string root;  // the pack it was read from; a missing file is remembered too
    bool read = false;
    std::shared_ptr<eng::ParticleSystemQuad> model;
};

TrailModel& trailModel()
{
    static TrailModel m;
    return m;
}

}  // namespace

bool CMissile::prepareTrail()
{
    TrailModel& m = trailModel();
    const std::string& root = eng::Files::shared().packageRoot();
    // A failed read leaves the model null but still counts as read, so the file is tried again
    // only when the package root changes.
    if (!m.read || m.root != root) {
        m.model = eng::ParticleSystemQuad::create(Tools::guiPic(kTrailFile));
        m.root = root;
        m.read = true;
    }
    return m.model != nullptr;
}

void CMissile::createTrail()
{
    eng::Node* node = trailNode();
    if (m_trail || !prepareTrail()) return;
    m_trail = eng::ParticleSystemQuad::createLike(*trailModel().model);
    node->addChild(m_trail);
}

void CMissile::removeTrail()
{
    // The explosion, addHp and the destructor can each get here for the same missile, so a second
    // call does nothing.
    if (!m_trail) return;
    trailNode()->removeChild(m_trail.get());
    m_trail.reset();
}

void CMissile::initialize()
{
    setTargetObj(nullptr);
    m_rotate = rotateParam(0, 0, 0);
    // logic raises the age before using it, so the first step runs at age 0.
    m_age = -1;
    m_state = -1;
    m_outFrames = 0;
    cobj_clearFlag(COBJ_FLAG_DEAD | COBJ_FLAG_DYING);
    cobj_setFlag(COBJ_FLAG_ALIVE);
}

void CMissile::setState(int state)
{
    // Setting the same state again must not restart the age, which times both the launch boost and
    // the longest enemy flight.
    if (state == m_state) return;
    m_prevState = m_state;
    m_state = state;
    m_age = -1;
    checkAction();
}

void CMissile::checkAction()
{
    const int action =
        (m_state == MISSILE_EXPLODE_1 || m_state == MISSILE_EXPLODE_3 || m_state == MISSILE_EXPLODE_5) ? 1 : 0;
    // Explosion states use action 1, the others action 0. The player restarts just when that
    // changes, so a switch between flying states leaves the animation running.
    if (action == m_action) return;
    m_action = action;
    if (m_player) m_player->resetAction(action);
}

void CMissile::logic()
{
    cobj_updateAnimation();
    checkTarget();
    chooseNewTarget();
    ++m_age;
    // The count comes from earlier steps: sixteen steps in a row outside the view bring it to 16,
    // and the step after them removes the missile.
    if (m_outFrames > 15) {
        cobj_die();
        m_bRemove = 1;
        return;
    }
    Camera* cam = Singleton<Camera>::getInstance();
    const bool out = m_x < cam->getCameraLeft() || m_x > cam->getCameraRight() || m_y > cam->getCameraBottom() ||
                     m_y < cam->getCameraTop();
    m_outFrames = out ? m_outFrames + 1 : 0;
    if (m_bFriendly != 1 && isFlying(m_state) && m_age >= kEnemyFlightFrames) {
        explode();
        return;
    }

    switch (m_state) {
        case MISSILE_LAUNCH:
        case MISSILE_LAUNCH_LONG:
            // Both parts of the velocity grow by a fifth per step, so the direction stays. Ages 0
            // to 5 are six steps, about 2.99 times the launch speed; ages 0 to 7 are eight steps,
            // about 4.3 times. Steering starts after that.
            if (m_age <= (m_state == MISSILE_LAUNCH ? 5 : 7)) {
                m_moveVX = float(double(m_moveVX) + double(m_moveVX) / 5);
                m_moveVY = float(double(m_moveVY) + double(m_moveVY) / 5);
            } else {
                traceTarget();
            }
            break;
        case MISSILE_HOMING_2:
        case MISSILE_HOMING_4:
            traceTarget();
            break;
        case MISSILE_EXPLODE_1:
        case MISSILE_EXPLODE_3:
        case MISSILE_EXPLODE_5:
            if (!m_player || m_player->isActionOver()) {
                cobj_die();
                m_bRemove = 1;
            }
            // An exploding missile skips the move and the contact test below.
            return;
        default:
            // Only a missile fired by a craft has a flight state; one that damaged level data
            // placed as an object of its own goes at once instead of ending the program.
            cobj_die();
            m_bRemove = 1;
            return;
    }
    // update_moveAngle later takes the heading from this old position to the new one. If
    // traceTarget has just exploded the missile, its velocity is 0, both positions agree and the
    // last angle stays.
    m_prevX = m_x;
    m_prevY = m_y;
    m_x += m_moveVX;
    m_y += m_moveVY;
    isAttTarget();
}

void CMissile::checkTarget()
{
    XOBJ* target = getTargetObj();
    // The handle no longer leads to an object, so it is cleared and chooseNewTarget can pick
    // again.
    if (!target) {
        m_targetHandle = 0;
        return;
    }
    if (target->cobj_checkFlag(COBJ_FLAG_DYING | COBJ_FLAG_DEAD) ||
        target->m_y > Singleton<Camera>::getInstance()->getCameraBottom())
        setTargetObj(nullptr);
}

void CMissile::chooseNewTarget()
{
    if (getTargetObj()) return;
    if (m_bFriendly != 1) {
        // A locked enemy missile gets the craft once, at creation; after losing it, it flies
        // straight on.
        if (!m_bLockHero) setTargetObj(currentHero());
        return;
    }
    ObjMgr* mgr = CGame::getInstance()->objMgr;
    if (!mgr) return;
    XOBJ* target = nullptr;
    const double h = double(m_rotate.angle) + kPi / 2;
    for (int i = 0; i < mgr->getPaintObjCount(); ++i) {
        XOBJ* obj = mgr->getObjectByListID(unsigned(mgr->getPaintObjID(unsigned(i))));
        if (!obj || obj == this || !isTargetClass(obj) || !obj->cobj_bInCameraShow(0)) continue;
        if (!target) {
            target = obj;
            continue;
        }
        const double a = Tools::getAngle_Hor_R(m_x, m_y, target->m_x, target->m_y);
        const double b = Tools::getAngle_Hor_R(m_x, m_y, obj->m_x, obj->m_y);
        const double c = angleGap(a, h), d = angleGap(b, h);
        const double e = Tools::getDistance(truncInt(m_x), truncInt(m_y), truncInt(target->m_x), truncInt(target->m_y));
        const double f = Tools::getDistance(truncInt(m_x), truncInt(m_y), truncInt(obj->m_x), truncInt(obj->m_y));
        // Angle and distance are weighed together. With the present target 1.0 radian off the
        // heading at distance 200, an object 0.5 off wins up to distance 300, as 200 * 1.5 = 300.
        // One with a wider angle has to be nearer by the same factor. At equal angles the earlier
        // object stays.
        if ((d < c && f < e * (c - d + 1)) || (d > c && e > f * (d - c + 1))) target = obj;
    }
    setTargetObj(target);
}

void CMissile::traceTarget()
{
    XOBJ* target = getTargetObj();
    if (!target) return;
    if (isAttTarget()) return;
    const double a1 = Tools::getAngle_Hor_R(m_x, m_y, m_x + m_moveVX, m_y + m_moveVY);
    const double a2 = Tools::getAngle_Hor_R(m_x, m_y, target->m_x, target->m_y);
    // The gap is taken the short way round, so headings either side of 0 do not overshoot.
    double t = angleGap(a1, a2);
    // Caps the turn at 30 degrees per step.
    if (t > 0.5235988) t = 0.5235988;
    const double vx = m_moveVX, vy = m_moveVY;
    const double c = std::cos(t), s = std::sin(t);
    // Picks the shorter way round. From 6.1 to 0.2 the difference is 5.9, at least pi, so this
    // branch crosses 0; from 0.2 to 6.1 the other branch does. Either rotation keeps the speed.
    if (a1 - a2 >= kPi || (a2 - a1 > 0 && a2 - a1 < kPi)) {
        m_moveVX = float(vx * c + vy * s);
        m_moveVY = float(vy * c - vx * s);
    } else {
        m_moveVX = float(vx * c - vy * s);
        m_moveVY = float(vy * c + vx * s);
    }
}

bool CMissile::isAttTarget()
{
    XOBJ* target = getTargetObj();
    if (!target || !XOBJ::cobj_bCollide(this, target) || !isFlying(m_state)) return false;
    // The craft, friendly objects and objects not alive are never struck, so an enemy missile can
    // follow the craft without hurting it.
    if (target->m_bFriendly == 1 || target->m_aiid == CLASS_ID_HERO || !target->cobj_checkFlag(COBJ_FLAG_ALIVE))
        return false;
    XOBJ* hero = currentHero();
    // The damage is read from the craft's own data and is 0 when there is no craft.
    target->addHp(-(hero ? hero->dat(20) : 0));
    explode();
    return true;
}

void CMissile::explode()
{
    // The new state is worked out from the flying state, so this must run while the missile still
    // flies; otherwise the state becomes -1 and logic removes the missile.
    setState(missileExplodeState(m_state));
    removeTrail();
    m_moveVX = 0;
    m_moveVY = 0;
}

void CMissile::addHp(int amount)
{
    // No hit points are counted: a loss of whatever size downs a homing missile, while the launch
    // states ignore it. The velocity may stay, since logic does not move an exploding missile.
    if (amount >= 0 || (m_state != MISSILE_HOMING_2 && m_state != MISSILE_HOMING_4)) return;
    setState(missileExplodeState(m_state));
    removeTrail();
}

void CMissile::update_moveAngle(float x, float y)
{
    // Without movement there is no direction to measure, so the former angle is kept.
    if (std::fabs(x - m_prevX) < 1e-6 && std::fabs(y - m_prevY) < 1e-6) return;
    m_rotate.angle = float(1.570796326 + 3.141592653 - double(Tools::getAngle_Hor_R(m_prevX, m_prevY, x, y)));
}

void CMissile::paint()
{
    if (!cobj_checkFlag(COBJ_FLAG_ALIVE) || cobj_checkFlag(COBJ_FLAG_DEAD)) return;
    Camera* cam = Singleton<Camera>::getInstance();
    const float sx = m_x - cam->getCameraLeft(), sy = m_y - cam->getCameraTop();
    m_rotate.pivotX = sx;
    // The pivot and the trail measure height upward from the bottom of a view 540 high: a screen y
    // of 100 becomes 440.
    m_rotate.pivotY = 540 - sy;
    update_moveAngle(m_x, m_y);
    // In flight the missile's own frame is not drawn, just the trail.
    if ((m_state == MISSILE_EXPLODE_1 || m_state == MISSILE_EXPLODE_3 || m_state == MISSILE_EXPLODE_5) && m_player)
        m_player->drawFrame(sx, sy, cobj_checkFlag(COBJ_FLAG_MIRROR), &m_rotate);
    if (m_trail) {
        // The trail's particles keep the screen place they were emitted at.
        m_trail->setSourcePosition(sx, 540 - sy);
        m_trail->update(eng::Director::shared().deltaTime());
        m_trail->drawJoined();  // one call for the trails drawn one after another
    }
}

}  // namespace TARN
