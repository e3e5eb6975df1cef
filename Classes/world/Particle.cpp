/*
 * Steps, draws and collides one projectile. logic() refreshes the world box, waits out the launch
 * delay and advances the animation; in state 0 it then moves the shot, calls attack() and applies
 * the ground limit, while state 1 just plays out the death action. Hits run through isAttackObj()
 * or isLaserAttackObj(), which take hit points, notify the shared CParticleList and call
 * goToDie(). The laser searches leave their distance in m_length, which paintLaser() draws as the
 * beam's length. The record is read at each use, so it must outlive the shot.
 */
#include "Particle.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "AnimMgr.h"
#include "AnimPlayer.h"
#include "CGame.h"
#include "COrnament.h"
#include "CParticleList.h"
#include "Camera.h"
#include "G_Image.h"
#include "LoopFac.h"
#include "ObjMgr.h"
#include "OrnamentList.h"
#include "Tools.h"
#include "XOBJ.h"
#include "engine/Audio.h"
#include "engine/Log.h"

namespace TARN {

namespace {

const double kPi = 3.141592653589793;
const char* const kDieSound = "music/zq_die_01.ogg";

XOBJ* currentHero()
{
    ObjMgr* mgr = CGame::getInstance()->objMgr;
    return mgr ? mgr->m_hero : nullptr;
}

bool unstrikable(int aiid) { return !Particle::canStrike(aiid); }

float groundLineY(Camera* cam) { return cam->getCameraBottom() - 67; }

void playDieSound()
{
    if (CGame::getInstance()->effectsOn) eng::AudioEngine::shared().playEffect(kDieSound);
}

// Calls fn(object) for every object of this frame's paint list from index `from` on, in
// paint-list order, until fn returns false.
template <class Fn>
void forEachPaintObject(Fn fn, int from = 0)
{
    ObjMgr* mgr = CGame::getInstance()->objMgr;
    if (!mgr) return;
    // The count is read each time: a hit may not change the paint list, but nothing is assumed.
    for (int i = from; i < mgr->getPaintObjCount(); ++i) {
        XOBJ* obj = mgr->getObjectByListID(unsigned(mgr->getPaintObjID(unsigned(i))));
        if (!obj) continue;
        if (!fn(obj)) return;
    }
}

int16_t toInt16(int64_t v) { return int16_t(uint16_t(uint64_t(v) & 0xffff)); }

// Positions may run far out (a kept shot accelerating for long); conversions stay defined.
int truncInt(double v)
{
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return int(v);
}

// Saturates where toInt16() wraps, so a box far out on the right stays at 32767 and does not
// reappear on the left.
int16_t clamp16(int64_t v) { return int16_t(v > 32767 ? 32767 : (v < -32768 ? -32768 : v)); }

}  // namespace

bool Particle::canStrike(int aiid)
{
    return aiid != CLASS_ID_HERO && aiid != CLASS_ID_DECORATE && aiid != CLASS_ID_SCENERY && aiid != CLASS_ID_MISSILE;
}

Particle::Particle(XOBJ* host, int16_t* record, int source)
{
    ENG_HARD_ASSERT(host && "Particle's host is NULL");
    ENG_HARD_ASSERT(record != nullptr);
    m_dat = record;
    m_hostHandle = host->getHandle();
    m_hostClass = host->m_aiid;
    m_delay = record[PARTICLE_DAT_DELAY];
    m_state = 0;
    m_age = 0;

    int64_t damage = record[PARTICLE_DAT_DAMAGE];
    if (host->m_pro) damage += host->m_pro[4];
    m_damage = toInt16(damage);
    // With LAUNCH the shot opens with the action just before the record's own; logic() switches to
    // the record's action once that has played, provided KEEP is set too.
    m_action = checkFlag(PARTICLE_FLAG_LAUNCH) ? int16_t(record[PARTICLE_DAT_ACTION] - 1) : record[PARTICLE_DAT_ACTION];

    m_heroSide = m_hostClass == CLASS_ID_HERO || m_hostClass == CLASS_ID_HERO_SIDE;
    if (m_heroSide) {
        const int64_t level = CGame::getInstance()->weaponUpgradeLevel;
        // Level 1 adds 1 point, level 2 adds 3 and level 3 adds 5; level 0 adds nothing.
        if (level >= 1) m_damage = toInt16(int64_t(m_damage) + 2 * level - 1);
    }

    if (record[PARTICLE_DAT_TYPE] == MOTION_LASER || record[PARTICLE_DAT_TYPE] == MOTION_HOST_ANGLE)
        m_rare = std::make_unique<Rare>();
    if (record[PARTICLE_DAT_TYPE] == MOTION_LASER) {
        const std::string name = "jiguang" + std::to_string(record[PARTICLE_DAT_IMAGE]) + ".gifppic";
        m_rare->m_laserImage.reset(G_Image::create(name.c_str()));
        // Only a laser shows its tip.
        if (record[PARTICLE_DAT_DIEACTION] >= 0)
            m_rare->m_tipPlayer.reset(
                LoopFac().CreatePlayer(record[PARTICLE_DAT_ANIID], record[PARTICLE_DAT_DIEACTION], true));
    }
    m_player = LoopFac::emplacePlayer(m_body, record[PARTICLE_DAT_ANIID], m_action, true);

    initCol();
    m_length = 1800;
    m_source = source;
    m_ay = 0;
}

Particle::~Particle() = default;

Particle::Rare::Rare() = default;

Particle::Rare::~Rare() = default;

XOBJ* Particle::getHost() const { return XOBJ::fromHandle(m_hostHandle); }

XOBJ* Particle::getTarget() const { return m_targetHandle ? XOBJ::fromHandle(m_targetHandle) : nullptr; }

void Particle::setTarget(XOBJ* target) { m_targetHandle = target ? target->getHandle() : 0; }

// Takes the box of the player's current frame, relative to the shot's position. logic() does not
// repeat this as the frames advance.
void Particle::initCol()
{
    if (!m_player) return;  // no animation: an empty box
    Singleton<AnimMgr>::getInstance()->saveColBox(m_player->getAnimID(), m_player->getActionID(),
                                                  m_player->getSquenceIdx(), m_frameBox);
}

void Particle::updateColBox()
{
    const int64_t x = truncInt(m_x), y = truncInt(m_y);
    m_colBox[0] = clamp16(m_frameBox[0] + x);
    m_colBox[1] = clamp16(m_frameBox[1] + y);
    m_colBox[2] = clamp16(m_frameBox[2] + x);
    m_colBox[3] = clamp16(m_frameBox[3] + y);
}

// startDying() sets the age back to 0, so a shot that has just begun to die is not over until
// logic() has counted another step.
bool Particle::isActionOver() const
{
    // Without a player there is nothing to play: counted as played.
    return m_age > 0 && (!m_player || m_player->isActionOver());
}

// Tests m_colBox, so updateColBox() must have run first. The margin widens the view to the left
// and right but not up or down, and a box that just touches an edge is still inside.
bool Particle::isInCamera(int margin) const
{
    Camera* cam = Singleton<Camera>::getInstance();
    if (m_colBox[0] > cam->getCameraRight() + margin) return false;
    if (cam->getCameraLeft() - margin > m_colBox[2]) return false;
    if (m_colBox[1] > cam->getCameraBottom()) return false;
    if (cam->getCameraTop() > m_colBox[3]) return false;
    return true;
}

bool Particle::logic()
{
    Camera* cam = Singleton<Camera>::getInstance();
    // The box is taken before upDatePos() moves the shot, so attack() tests where the shot stood
    // at the start of this step.
    updateColBox();
    // A waiting shot drifts with the camera to keep its horizontal place on the screen; it does
    // not age, animate or hit, and paint() skips it.
    if (m_delay >= 1) {
        --m_delay;
        m_x += cam->getSpeedX();
        return true;
    }
    // Stops at the maximum, since a wrap to a negative age would make isActionOver() false.
    if (m_age < INT16_MAX) ++m_age;
    if (motion() == MOTION_LASER && m_rare && m_rare->m_tipPlayer) m_rare->m_tipPlayer->updateActionSquenceController();
    if (m_player) m_player->updateActionSquenceController();

    // Leaving the view deletes the shot at once, with no death action. Lasers and ground-row shots
    // are exempt.
    if (m_particleId != PARTICLE_ROW_GROUND && motion() != MOTION_LASER && !isInCamera(20)) return false;

    if (m_state == 0) {
        // Without KEEP a shot lives for one run of its action. With KEEP and LAUNCH the record's
        // action follows the launch action; with KEEP alone the shot just flies on.
        if (isActionOver()) {
            if (!checkFlag(PARTICLE_FLAG_KEEP)) return false;
            if (checkFlag(PARTICLE_FLAG_LAUNCH)) {
                m_action = m_dat[PARTICLE_DAT_ACTION];
                if (m_player) m_player->resetAction(m_action);
            }
        }
        upDatePos();
        attack();
        setLimitPositionParticleDisappear();
        return true;
    }
    return !isActionOver();
}

void Particle::upDatePos()
{
    if (motion() == MOTION_HOMING) {
        // A target that is gone drops through to the straight flight at the end; a dying one gets
        // straight flight too, but without acceleration.
        if (XOBJ* target = getTarget()) {
            if (target->m_state == XOBJ_STATE_DYING) {
                m_x += m_vx;
                m_y += m_vy;
                return;
            }
            target->cobj_setBox(COBJ_BOX_COLLIDE);
            const double dx = double(target->m_x) - m_x;
            const double dy = (double(target->m_box[1]) + target->m_box[3]) / 2 - m_y;
            const double dist = std::sqrt(dx * dx + dy * dy);
            // Exactly on the target the division would be by zero. Otherwise the step has the
            // record's speed: with speed 10 and an offset of (30, 40) the distance is 50 and the
            // shot moves by (6, 8).
            if (dist > 0.000001) {
                const double speed = m_dat[PARTICLE_DAT_SPEED];
                m_x = float(m_x + speed * dx / dist);
                m_y = float(m_y + speed * dy / dist);
            }
            return;
        }
    } else if (checkFlag(PARTICLE_FLAG_FOLLOW)) {
        // A host that is gone leaves the projectile where it is.
        if (XOBJ* host = getHost()) {
            m_x = host->m_x + m_dat[PARTICLE_DAT_OFFX];
            m_y = host->m_y + m_dat[PARTICLE_DAT_OFFY];
        }
        return;
    }
    // Only a shot turned about its host draws about its pivot; the others leave it be.
    if (m_rare && motion() == MOTION_HOST_ANGLE) {
        // The pivot takes the same step as the shot, before acceleration changes the velocity, so
        // the offset between them holds.
        m_rare->m_pivotX += m_vx;
        m_rare->m_pivotY += m_vy;
    }
    m_x += m_vx;
    m_y += m_vy;
    m_vx += m_dat[PARTICLE_DAT_AX];
    m_vy += m_ay;
}

void Particle::startDying()
{
    m_age = 0;
    m_state = 1;
    m_action = m_dat[PARTICLE_DAT_DIEACTION];
    if (m_action < 0) {
        // No death action: nothing to show, gone at the next step.
        m_player = nullptr;
        // m_player points into this body, so it must already be null here.
        m_body.reset();
        return;
    }
    if (m_player) m_player->resetAction(m_action);
}

void Particle::goToDie()
{
    if (!checkFlag(PARTICLE_FLAG_PIERCE)) startDying();
}

void Particle::goToDie(XOBJ* target)
{
    (void)target;
    if (checkFlag(PARTICLE_FLAG_PIERCE)) return;
    startDying();
    if (m_particleId == PARTICLE_ROW_GROUND) playDieSound();
}

void Particle::setHeroParticleDie() { goToDie(); }

void Particle::setEnemyParticleDie()
{
    if (checkFlag(PARTICLE_FLAG_PIERCE)) return;
    startDying();
    playDieSound();
}

// Ends shots that sink below the ground line. Hero-side shots are exempt unless their motion is
// MOTION_BY_ITEM, and so are piercing ones outside the ground row.
void Particle::setLimitPositionParticleDisappear()
{
    if (m_heroSide && motion() != MOTION_BY_ITEM) return;
    // A hit earlier in this step may already have started the death.
    if (m_state != 0) return;
    if (m_y <= groundLineY(Singleton<Camera>::getInstance())) return;
    if (checkFlag(PARTICLE_FLAG_PIERCE) && m_particleId != PARTICLE_ROW_GROUND) return;
    // Called directly, since goToDie() would spare a ground-row shot that pierces.
    startDying();
}

void Particle::paint()
{
    if (m_delay > 0) return;
    CGame* game = CGame::getInstance();
    Camera* cam = Singleton<Camera>::getInstance();
    const float left = cam->getCameraLeft(), top = cam->getCameraTop();
    const double speed = std::sqrt(double(m_vx) * m_vx + double(m_vy) * m_vy);
    if (m_rare && motion() == MOTION_HOST_ANGLE) {
        if (speed > 0.000001) m_rotate.angle = m_rare->m_heading;
        m_rotate.pivotX = m_rare->m_pivotX - left;
        m_rotate.pivotY = 540 - (m_rare->m_pivotY - top);
    } else {
        if (speed > 0.000001) {
            double c = m_vx / speed;
            // Rounding can push the ratio slightly past 1, where acos() gives NaN.
            c = c > 1 ? 1 : (c < -1 ? -1 : c);
            double a = std::acos(c);
            // acos() covers just half a turn; a negative m_vy takes the other half. Velocity (0,
            // -5) gives pi/2 first and then 3*pi/2.
            if (m_vy < 0) a = 2 * kPi - a;
            m_rotate.angle = float(a);
        }
        if (motion() == MOTION_BY_ITEM && m_particleId == PARTICLE_ROW_UNTURNED) m_rotate.angle = 0;
        m_rotate.pivotX = (m_x - left) * game->drawScaleX;
        m_rotate.pivotY = (540 - (m_y - top)) * game->drawScaleY;
    }
    if (motion() == MOTION_LASER) {
        paintLaser();
        return;
    }
    if (!m_player) return;
    if (m_particleId == PARTICLE_ROW_BIG) m_player->setAnimScale(2.5f, 2.5f);
    m_player->drawFrame(m_x - left, m_y - top, false, &m_rotate);
}

// Draws the beam along the game's aim angle, not the shot's velocity. paint() must have set the
// pivot first, because the tip is turned about it.
void Particle::paintLaser()
{
    CGame* game = CGame::getInstance();
    Camera* cam = Singleton<Camera>::getInstance();
    const double a = game->aimRotate.angle;
    m_rotate.angle = float(a);
    const float left = cam->getCameraLeft(), top = cam->getCameraTop();
    if (!m_rare) return;
    G_Image* image = m_rare->m_laserImage.get();
    int32_t& scroll = m_rare->m_scroll;
    const int H = image ? image->getImgH() : 0;
    const int W = image ? image->getImgW() : 0;
    // A missing or empty picture has no beam to tile.
    if (H > 0 && W > 0) {
        double px = m_x - left, py = m_y - top;
        double L = m_length;
        const double sx = std::sin(a), sy = -std::cos(a);
        const float degrees = float(a * 180 / kPi);
        // A first strip as long as the scroll offset is followed by whole pictures and a cut one.
        // With height 100, scroll 20 and length 250 the strips are 20, 100, 100 and 30 long.
        double f = std::min(double(scroll), L);
        L -= f;
        if (f > 0) {
            image->setRotateAngle(degrees);
            image->draw(float(px), float(py), 0, int(scroll - f), W, int(f), 34, 0);
            px += (f - 1) * sx;
            py += (f - 1) * sy;
        }
        while (L > 0) {
            f = std::min(L, double(H));
            L -= f;
            image->setRotateAngle(degrees);
            image->draw(float(px), float(py), 0, int(H - f), W, int(f), 34, 0);
            px += (f - 1) * sx;
            py += (f - 1) * sy;
        }
        // The offset stays within 0 to H: at height 100, 90 goes to 110 and then 10; at height 8,
        // 0 goes to 20, 12 and then 4.
        scroll += 20;
        if (scroll > H) {
            scroll -= H;
            // A picture shorter than the step would let the offset run away.
            if (scroll > H) scroll %= H;
        }
    }
    // Placed m_length straight above the shot; the rotation about the pivot swings it to the far
    // end of the beam.
    if (m_rare->m_tipPlayer) m_rare->m_tipPlayer->drawFrame(m_x - left, m_y - top - m_length, false, &m_rotate);
}

// ---- Collisions ----

float Particle::update_moveAngle(float px, float py, float qx, float qy)
{
    return float(1.570796326 + 3.141592653 - Tools::getAngle_Hor_R(px, py, qx, qy));
}

void Particle::attack()
{
    if (!m_heroSide) {
        if (XOBJ* hero = currentHero()) isAttackObj(hero);
        return;
    }
    CParticleList* list = Singleton<CParticleList>::getInstance();
    if (checkFlag(PARTICLE_FLAG_AREA)) {
        if (motion() == MOTION_LASER) {
            if (XOBJ* target = closeObjObliqueLineDistance()) {
                isLaserAttackObj(target);
                return;
            }
            OrnamentList* orn = Singleton<OrnamentList>::getInstance();
            // Kinds are tried in this order and the first with an ornament on the aim line takes
            // the hit, even if one of a later kind is nearer.
            static const int kOrder[] = {ORN_KIND_HELICOPTER, ORN_KIND_GREEN, ORN_KIND_BLUE, ORN_KIND_YELLOW,
                                         ORN_KIND_PLAIN};
            for (int kind : kOrder) {
                const int slot = closeKindLineDistance(kind);
                if (slot >= 0 && slot < ORN_SLOTS) {
                    if (COrnament* o = orn->get(kind, slot)) {
                        o->addHp(-3);
                        list->targetsChanged();
                    }
                    return;
                }
            }
            return;
        }
        // No early stop: one area shot strikes each overlapping object it may strike, even after
        // the first hit has started its death.
        forEachPaintObject([&](XOBJ* obj) {
            if (unstrikable(obj->m_aiid)) return true;
            if (obj->m_state != XOBJ_STATE_DYING) list->clearParticleDie(this);
            isAttackObj(obj);
            return true;
        });
        return;
    }

    list->counteractParticle(this);
    list->counteractSkillParticle(this);
    bool struck = false;
    bool walk = true;
    int from = 0;
    if (!checkFlag(PARTICLE_FLAG_PIERCE)) {
        XOBJ* target = nullptr;
        int at = -1;
        // A true result settles the search, even with a null target; false leaves the full walk to
        // do. Piercing shots skip this lookup because they may strike several objects in one step.
        if (list->firstTargetOn(this, target, at)) {
            walk = false;
            if (target && !(struck = isAttackObj(target))) {
                // Not expected (the box it was found by overlaps): on with the walk after it.
                walk = true;
                from = at + 1;
            }
        }
    }
    if (walk)
        forEachPaintObject(
            [&](XOBJ* obj) {
                if (unstrikable(obj->m_aiid) || obj->m_state == XOBJ_STATE_DYING) return true;
                // Within 50 units of the object's m_x a piercing shot strikes and goes on to the
                // next object; a hit from farther off ends the walk. Piercing shots survive, so an
                // overlap costs hit points at each step.
                if (checkFlag(PARTICLE_FLAG_PIERCE) && std::fabs(obj->m_x - m_x) < 50) {
                    isAttackObj(obj);
                    return true;
                }
                if (isAttackObj(obj)) {
                    struck = true;
                    return false;
                }
                return true;
            },
            from);
    if (struck) return;

    OrnamentList* orn = Singleton<OrnamentList>::getInstance();
    if (!orn->isTrap()) return;
    for (const CParticleList::ObstacleSlot& at : list->obstacleOrder()) {
        COrnament* o = orn->get(at.kind, at.slot);
        if (!o || !Tools::isRectIntersect(o->m_box, m_colBox)) continue;
        o->setStateTrap();
        list->targetsChanged();
        // The null argument selects the overload that plays the ground-row sound.
        goToDie(nullptr);
        return;
    }
}

// Returns true if the target was struck. A hero who is shielded or dying cannot be struck, so the
// shot flies on.
bool Particle::isAttackObj(XOBJ* target)
{
    if (!target) return false;
    if (target->m_aiid == CLASS_ID_HERO && (target->m_shieldScendsTime > 0 || target->m_state == XOBJ_STATE_DYING))
        return false;
    target->cobj_setBox(COBJ_BOX_COLLIDE);
    if (!Tools::isRectIntersect(target->m_box, m_colBox)) return false;
    // Whole division: a bomb with damage 14 costs a boss 2 points, and one with damage 4 costs
    // nothing.
    if (target->m_aiid == CLASS_ID_BOSS && m_source == EMIT_SRC_BOMB)
        target->addHp(-(m_damage / 5));
    else
        target->addHp(-m_damage);
    // A hit may change anything.
    Singleton<CParticleList>::getInstance()->targetsChanged();
    goToDie(target);
    return true;
}

// Does no box test, as attack() passes a target already found on the aim line. Takes a third of
// the damage, so 10 costs 3; a laser without PIERCE starts to die at its first hit.
bool Particle::isLaserAttackObj(XOBJ* target)
{
    if (!target) return false;
    if (target->m_aiid == CLASS_ID_HERO && (target->m_shieldScendsTime > 0 || target->m_state == XOBJ_STATE_DYING))
        return false;
    target->addHp(-(m_damage / 3));
    Singleton<CParticleList>::getInstance()->targetsChanged();
    goToDie(target);
    return true;
}

// Returns the nearest strikable object on the aim line, or null, and leaves its distance in
// m_length; without a target the beam keeps its full 1800.
XOBJ* Particle::closeObjObliqueLineDistance()
{
    m_length = 1800;
    XOBJ* best = nullptr;
    XOBJ* hero = currentHero();
    const float heroY = hero ? hero->m_y : 0;
    const float aim = CGame::getInstance()->aimRotate.angle;
    forEachPaintObject([&](XOBJ* obj) {
        obj->cobj_setBox(COBJ_BOX_COLLIDE);
        if (unstrikable(obj->m_aiid) || obj->m_state == XOBJ_STATE_DYING) return true;
        const int16_t* b = obj->m_box;
        const int midY = (int(b[1]) + b[3]) / 2;
        if (heroY + m_dat[PARTICLE_DAT_OFFY] - midY < 0) return true;
        const float from = update_moveAngle(b[0], b[1], m_x, m_y);
        const float to = update_moveAngle(b[2], b[3], m_x, m_y);
        // The aim must pass strictly between the directions to the box's top-left and bottom-right
        // corners: corner angles 0.2 and 0.5 accept an aim of 0.3 but not 0.5.
        if (!(from < aim && aim < to)) return true;
        const int d = Tools::getDistance(truncInt(m_x), truncInt(m_y), (int(b[0]) + b[2]) / 2, midY);
        if (m_length >= d) {
            m_length = float(d);
            best = obj;
        }
        return true;
    });
    return best;
}

// The same search over one kind's slots, giving -1 if none qualifies. m_length is reset on each
// call, so after several calls it belongs to the last one.
int Particle::closeKindLineDistance(int kind)
{
    m_length = 1800;
    int best = -1;
    XOBJ* hero = currentHero();
    const float heroY = hero ? hero->m_y : 0;
    const float aim = CGame::getInstance()->aimRotate.angle;
    OrnamentList* orn = Singleton<OrnamentList>::getInstance();
    for (int slot = 0; slot < ORN_SLOTS; ++slot) {
        COrnament* o = orn->get(kind, slot);
        if (!o || o->getTrapState() == 1) continue;
        const int16_t* b = o->m_box;
        const int midY = (int(b[1]) + b[3]) / 2;
        if (heroY + m_dat[PARTICLE_DAT_OFFY] - midY < 0) continue;
        const float from = update_moveAngle(b[0], b[1], m_x, m_y);
        const float to = update_moveAngle(b[2], b[3], m_x, m_y);
        if (!(from < aim && aim < to)) continue;
        const int d = Tools::getDistance(truncInt(m_x), truncInt(m_y), (int(b[0]) + b[2]) / 2, midY);
        if (m_length >= d) {
            m_length = float(d);
            best = slot;
        }
    }
    return best;
}

int Particle::closeOrnamentLineDistance() { return closeKindLineDistance(ORN_KIND_PLAIN); }
int Particle::closeGreenOrnamentLineDistance() { return closeKindLineDistance(ORN_KIND_GREEN); }
int Particle::closeHelicopterOrnamentLineDistance() { return closeKindLineDistance(ORN_KIND_HELICOPTER); }
int Particle::closeYellowOrnamentLineDistance() { return closeKindLineDistance(ORN_KIND_YELLOW); }
int Particle::closeBlueOrnamentLineDistance() { return closeKindLineDistance(ORN_KIND_BLUE); }

}  // namespace TARN
