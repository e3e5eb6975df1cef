/*
 * Creates, steps, draws and removes the shots of both sides, held in one list for the craft and
 * one for enemies. creat makes a shot for each usable record of a row and hands it to the placer
 * of its motion, which sets position and velocity. Logic steps the craft's shots first, while
 * enemy shots and targets hold still enough to be indexed in grids, then the enemy shots. During a
 * pass a removed shot leaves a null slot and waits in the graveyard, so that walks and pointers in
 * use stay valid; the end of the outermost pass cleans up.
 */
#include "CParticleList.h"

#include <algorithm>
#include <cmath>

#include "AnimMgr.h"
#include "CGame.h"
#include "COrnament.h"
#include "Camera.h"
#include "DArray.h"
#include "ObjMgr.h"
#include "OrnamentList.h"
#include "Particle.h"
#include "ParticleData.h"
#include "Tools.h"
#include "XOBJ.h"
#include "XPoint.h"

namespace TARN {

namespace {

const double kPi = 3.141592653589793;

XOBJ* currentHero()
{
    ObjMgr* mgr = CGame::getInstance()->objMgr;
    return mgr ? mgr->m_hero : nullptr;
}

bool flying(const Particle* e) { return e && e->m_state == 0; }

// Slots emptied during a pass stay null until it ends, so the list size would count too many.
int liveCount(const std::vector<Particle*>& list)
{
    return int(std::count_if(list.begin(), list.end(), [](const Particle* p) { return p != nullptr; }));
}

}  // namespace

CParticleList::~CParticleList()
{
    // Outside a pass this deletes the shots at once; within one it moves them to the graveyard,
    // which is why that is emptied afterwards.
    clearList(PARTICLE_OWNER_ALL);
    for (Particle* p : m_graveyard) delete p;
    m_graveyard.clear();
}

void CParticleList::creat(XOBJ* host, int16_t particleRow, int source)
{
    CGame* game = CGame::getInstance();
    if (!host || !game->particleData) return;
    // Placing may set the host's box.
    targetsChanged();
    int16_t** records = game->particleData->getParticleRow(particleRow);
    const int n = DArray::getLenght(records);
    // One cache for the whole volley: the first aimed shot fills it and the later ones keep the
    // same aim.
    AimCache aim;
    for (int i = 0; i < n; ++i) {
        int16_t* record = records[i];
        // The placers read the record by fixed columns, so a missing or short one is passed over.
        if (!record || DArray::getLenght(record) < PARTICLE_DAT_WIDTH) continue;
        Particle* p = new Particle(host, record, source);
        // Has to be set before place, which treats the ground row differently.
        p->m_particleId = particleRow;
        place(p, host, aim);
        (p->m_heroSide ? m_heroList : m_enemyList).push_back(p);
    }
}

namespace {

// What placing one projectile of a volley reads and writes: the projectile, its host, the
// launch point and the aim the volley shares.
struct Launch {
    CParticleList* list;
    Particle* p;
    XOBJ* host;
    Camera* cam;
    const int16_t* rec;
    double cx, cy;  // the launch point
    double offx, offy, speed;
    float camSpeed, left, top, halfW;
    // References into the volley's cache, so an aim taken for one shot is still there for the
    // next.
    bool& aimSet;
    double& aim;  // degrees

    void at(double x, double y) const
    {
        p->m_x = float(x);
        p->m_y = float(y);
    }
    void atOffset() const { at(cx + offx, cy + offy); }
    void setAngle(double degrees) const
    {
        const double r = degrees * kPi / 180;
        p->m_vx = float(speed * std::cos(r));
        p->m_vy = float(speed * std::sin(r));
    }
    // Adds the scroll speed, so that the shot keeps its own speed relative to the view.
    void withCamera() const { p->m_vx += camSpeed; }
    // The first aimed record of a volley aims; the rest reuse its aim with dy taken as 0.
    double aimAtHero(double& dy) const
    {
        dy = 0;
        if (aimSet) return aim;
        // Set before looking for the craft: if there is none, the whole volley uses aim 0.
        aimSet = true;
        aim = 0;
        XOBJ* hero = currentHero();
        if (!hero) return aim;
        const double dx = double(hero->m_x) - p->m_x;
        dy = double(hero->m_y) - p->m_y;
        const double dist = std::sqrt(dx * dx + dy * dy);
        if (std::fabs(dist) > 0.000001) {
            double c = dx / dist;
            // Rounding can push the ratio just past 1, where acos would give NaN.
            c = c > 1 ? 1 : (c < -1 ? -1 : c);
            aim = std::acos(c) * 180 / kPi;
            // acos covers just 0 to 180 degrees, so a craft at a smaller y is mirrored into the
            // other half: straight above gives 90, then 360 - 90 = 270.
            if (dy < 0) aim = 360 - aim;
        }
        return aim;
    }
};

void placeFromHost(const Launch& l)
{
    Particle* p = l.p;
    if (l.host->m_aiid != CLASS_ID_HERO) {
        l.atOffset();
        l.setAngle(l.rec[PARTICLE_DAT_ANGLE]);
    } else {
        const double hostAngle = l.host->m_rotate.angle;
        // The record's angle is taken relative to the craft's own, so the shots turn with it.
        const double A = hostAngle + l.rec[PARTICLE_DAT_ANGLE] * kPi / 180;
        if (p->m_source == EMIT_SRC_HERO_GUN || p->m_source == EMIT_SRC_BOMB) {
            // Turns the offset with the craft: it is split into a length and an angle, and the
            // point is set again at the turned angle. Other sources keep the offset unturned.
            const int d = Tools::getDistance(0, 0, int(l.offx), int(l.offy));
            const double g = Tools::getAngle_Hor_R(float(l.offx), float(l.offy), 0, 0);
            l.at(l.cx - d * std::cos(g - kPi / 2 + A), l.cy - d * std::sin(g - kPi / 2 + A));
        } else {
            l.atOffset();
        }
        p->m_vx = float(l.speed * std::cos(A));
        p->m_vy = float(l.speed * std::sin(A));
        p->m_rotate.angle = float(hostAngle);
    }
    l.withCamera();
}

void placeAimHero(const Launch& l)
{
    // The aim is measured from the shot's position, so the shot is placed first.
    l.atOffset();
    double dy = 0;
    const double a = l.aimAtHero(dy);
    // The record's angle spreads the volley around the aim: with an aim of 270, records of -10, 0
    // and 10 give 260, 270 and 280.
    l.setAngle(l.rec[PARTICLE_DAT_ANGLE] + a);
    l.withCamera();
}

void placeAimHeroTurned(const Launch& l)
{
    l.atOffset();
    double dy = 0;
    const double a = l.aimAtHero(dy);
    l.setAngle(l.rec[PARTICLE_DAT_ANGLE] + a - 90);
    // dy is below 0 just for the shot that took the aim, and then only with the craft above it;
    // the others get no scroll speed.
    if (dy < 0) l.withCamera();
}

// Motion 3 and unknown motions are not placed: they stay at the launch point, still.
void placeStill(const Launch& l) { l.atOffset(); }

void placeHostAngle(const Launch& l)
{
    Particle* p = l.p;
    XOBJ* host = l.host;
    // Starts from the host's position, not from the launch point in cx and cy, and flies along the
    // host's angle; the record's angle is not used.
    l.at(host->m_x + l.offx, host->m_y + l.offy);
    if (Particle::Rare* r = p->rare()) {
        r->m_pivotX = host->m_x;
        r->m_pivotY = host->m_y;
        r->m_heading = host->m_angle;
    }
    p->m_vx = float(l.speed * std::cos(double(host->m_angle)));
    p->m_vy = float(l.speed * std::sin(double(host->m_angle)));
    l.withCamera();
}

void placeHoming(const Launch& l)
{
    Particle* p = l.p;
    l.atOffset();
    // The search measures from the shot, so the shot must already be in place.
    XOBJ* target = l.list->closeToHero(p);
    p->setTarget(target);
    bool aimed = false;
    if (target) {
        target->cobj_setBox(COBJ_BOX_COLLIDE);
        const double dx = double(target->m_x) - p->m_x;
        // Aims at the middle height of the target's collision box, set just above: edges 100 and
        // 160 give 130. The horizontal aim is the target's own x.
        const double dy = (double(target->m_box[1]) + target->m_box[3]) / 2 - p->m_y;
        const double dist = std::sqrt(dx * dx + dy * dy);
        // A target on the spot gives no direction: the record angle serves instead.
        if (dist > 0.000001) {
            p->m_vx = float(l.speed * dx / dist);
            p->m_vy = float(l.speed * dy / dist);
            aimed = true;
        }
    }
    if (!aimed) l.setAngle(l.rec[PARTICLE_DAT_ANGLE]);
    l.withCamera();
}

void placeScreenCentre(const Launch& l)
{
    l.at(l.left + 480 + l.offx, l.top + 270 + l.offy);
    l.setAngle(l.rec[PARTICLE_DAT_ANGLE]);
    l.withCamera();
}

void placeLaser(const Launch& l)
{
    l.atOffset();
    l.setAngle(l.rec[PARTICLE_DAT_ANGLE]);
    l.withCamera();
}

void placeLaserPlain(const Launch& l)
{
    l.atOffset();
    l.setAngle(l.rec[PARTICLE_DAT_ANGLE]);
}

void placeBomberBomb(const Launch& l)
{
    Particle* p = l.p;
    l.atOffset();
    // The fall below is worked out from this velocity, so it has to be set first.
    l.setAngle(l.rec[PARTICLE_DAT_ANGLE]);
    const double h = l.list->closeBomberToHero(p);
    // The time until the bomb is level with the craft is their horizontal gap divided by this
    // closing speed.
    const double closing = double(l.camSpeed) + std::fabs(double(p->m_vx));
    const double t = closing > 0.000001 ? h / closing : 0;
    const double dh = double(l.cam->getCameraBottom() - 67) - l.host->m_y;
    // No fall time (the host above the hero, or nothing closing in): no bend.
    double ay = 0;
    // Solves dh = -|vy| * t + ay * t * t / 2 for ay, so a bomb thrown upward reaches 67 above the
    // view's bottom after t steps. With t = 30, vy = -4 and dh = 240 it gives (240 + 480) / 900 =
    // 0.8.
    if (t > 0.000001) ay = (2 * std::fabs(double(p->m_vy)) * t + 2 * dh) / (t * t);
    p->m_ay = std::isfinite(ay) ? float(ay) : 0.0f;
}

void placeByItem(const Launch& l)
{
    // The bomb item picks the starting point: the middle height of the view, its top edge, the
    // host, or 40 above the middle height. Another value uses the launch point.
    switch (CGame::getInstance()->bombItem) {
        case 0:
            l.at(l.left + l.halfW + l.offx, l.top + 270 + l.offy);
            break;
        case 1:
            l.at(l.left + l.halfW + l.offx, l.top + l.offy);
            break;
        case 2:
            l.at(l.host->m_x + l.offx, l.host->m_y + l.offy);
            break;
        case 3:
            l.at(l.left + l.halfW + l.offx, l.top + 270 + l.offy - 40);
            break;
        default:
            l.atOffset();
            break;
    }
    l.setAngle(l.rec[PARTICLE_DAT_ANGLE]);
    l.withCamera();
}

// By motion.
using Placer = void (*)(const Launch&);
// The motion is the index, so the rows must keep the order of the motion values. The assertion
// below checks just their number; swapped rows would still build.
const Placer kPlacers[] = {
    placeFromHost,       // MOTION_FROM_HOST
    placeAimHero,        // MOTION_AIM_HERO
    placeAimHeroTurned,  // MOTION_AIM_HERO_TURNED
    placeStill,          // MOTION_UNPLACED
    placeHostAngle,      // MOTION_HOST_ANGLE
    placeHoming,         // MOTION_HOMING
    placeScreenCentre,   // MOTION_SCREEN_CENTRE
    placeLaser,          // MOTION_LASER
    placeLaserPlain,     // MOTION_LASER_PLAIN
    placeBomberBomb,     // MOTION_BOMBER_BOMB
    placeByItem,         // MOTION_BY_ITEM
};
static_assert(sizeof(kPlacers) / sizeof(kPlacers[0]) == MOTION_BY_ITEM + 1, "a placer for every motion");

}  // namespace

void CParticleList::place(Particle* p, XOBJ* host, AimCache& aim)
{
    Camera* cam = Singleton<Camera>::getInstance();
    const int16_t* rec = p->m_dat;
    const int motion = rec[PARTICLE_DAT_TYPE];
    Launch l{this,
             p,
             host,
             cam,
             rec,
             host->m_x,
             host->m_y,
             double(rec[PARTICLE_DAT_OFFX]),
             double(rec[PARTICLE_DAT_OFFY]),
             double(rec[PARTICLE_DAT_SPEED]),
             cam->getSpeedX(),
             cam->getCameraLeft(),
             cam->getCameraTop(),
             cam->getCameraW_w(),
             aim.set,
             aim.aim};
    // The launch point is the host's position unless a player is there to give an attack box,
    // whose centre then replaces it. The returned point belongs to the caller and is deleted here.
    if (host->m_player) {
        if (XPoint<float>* c = host->cobj_getBoxCenter(COBJ_BOX_ATTACK)) {
            l.cx = c->x;
            l.cy = c->y;
            delete c;
        }
    }
    // Shots of the ground row start near the bottom of the view, wherever the host is.
    if (p->m_particleId == PARTICLE_ROW_GROUND && motion == MOTION_FROM_HOST) {
        l.cx = l.left + l.halfW;
        l.cy = cam->getCameraBottom() - 20;
    }
    // The motion comes from data, so it is checked before it indexes the table.
    const bool known = motion >= 0 && motion < int(sizeof(kPlacers) / sizeof(kPlacers[0]));
    (known ? kPlacers[motion] : placeStill)(l);
}

// ---- Passes ----

void CParticleList::Logic()
{
    // Marks the pass as running, so that release keeps removed shots alive. It is a depth, not a
    // flag, because a shot's step may run Logic again.
    ++m_passDepth;
    const bool outer = m_heroWalk;
    m_heroWalk = true;
    logicParticleList(m_heroList);
    m_heroWalk = outer;
    // The enemy walk moves the shots that the grids were built from, so the index may not be used
    // beyond this point.
    dropIndex();
    logicParticleList(m_enemyList);
    // A step nested in this one has moved enemy shots under an outer walk's index.
    dropIndex();
    endPass();
}

void CParticleList::dropIndex()
{
    m_gridsBuilt = false;
    m_cancelGrid.clear();
    m_otherGrid.clear();
    m_obstaclesTaken = false;
    m_targetsBuilt = false;
    m_targets.clear();
    m_targetGrid.clear();
}

void CParticleList::buildGrids()
{
    // The two grids share out the flying enemy shots by the cancel flag, so a search for
    // cancelling shots can leave the second one alone.
    m_cancelGrid.build(m_enemyList, [](const Particle* e) { return flying(e) && e->checkFlag(PARTICLE_FLAG_CANCEL); });
    m_otherGrid.build(m_enemyList, [](const Particle* e) { return flying(e) && !e->checkFlag(PARTICLE_FLAG_CANCEL); });
    // Remembers how far the grids reach: shots appended later lie at or past this index, and the
    // queries scan those one by one.
    m_gridCount = m_enemyList.size();
    m_gridsBuilt = true;
}

const std::vector<CParticleList::ObstacleSlot>& CParticleList::obstacleOrder()
{
    if (indexed() && m_obstaclesTaken) return m_obstacles;
    m_obstacles.clear();
    OrnamentList* orn = Singleton<OrnamentList>::getInstance();
    // Obstacles are listed by kind in this order and then by slot, so a caller taking the first
    // match depends on it.
    static const int kOrder[] = {ORN_KIND_PLAIN, ORN_KIND_GREEN, ORN_KIND_HELICOPTER, ORN_KIND_BLUE, ORN_KIND_YELLOW};
    for (int kind : kOrder)
        for (int slot = 0; slot < ORN_SLOTS; ++slot)
            if (orn->get(kind, slot)) m_obstacles.push_back({kind, slot});
    // The list is kept for reuse only while the index is in force; otherwise the next call gathers
    // it again.
    m_obstaclesTaken = indexed();
    return m_obstacles;
}

namespace {

// Shots live apart on the heap; a walk asks for the one a few places ahead while it steps this
// one, so that a long list does not wait on memory shot by shot.
constexpr size_t kAhead = 6;

void prefetch(const Particle* p)
{
    if (!p) return;
    static_assert(sizeof(Particle) <= 3 * 64, "a shot spans at most three cache lines");
    const char* bytes = reinterpret_cast<const char*>(p);
    // Three steps of 64 bytes cover the 192 that the assertion allows. If Particle grows past
    // that, the build stops and a step has to be added.
    __builtin_prefetch(bytes);
    __builtin_prefetch(bytes + 64);
    __builtin_prefetch(bytes + 128);
}

}  // namespace

void CParticleList::logicParticleList(std::vector<Particle*>& list)
{
    // Indexed walk with the size read each time: entries appended during the walk are stepped
    // too, and an entry cleared during it is a null slot.
    for (size_t i = 0; i < list.size(); ++i) {
        Particle* p = list[i];
        if (i + kAhead < list.size()) prefetch(list[i + kAhead]);
        if (!p) continue;
        // False means the shot is finished. Even if its step cleared the list, p can still be
        // compared, since release keeps it until the pass ends; the test below then stops a second
        // release.
        if (!p->logic()) {
            // The slot may have been cleared by the step itself.
            if (i < list.size() && list[i] == p) {
                list[i] = nullptr;
                release(p);
            }
        }
    }
}

void CParticleList::endPass()
{
    // Just the outermost pass may compact: doing it in a nested one would shift entries under the
    // index of the walk outside.
    if (--m_passDepth > 0) return;
    m_passDepth = 0;
    // Closes the gaps and keeps the order, on which the searches for a first match rely.
    auto compact = [](std::vector<Particle*>& list) {
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    };
    compact(m_heroList);
    compact(m_enemyList);
    for (Particle* p : m_graveyard) delete p;
    m_graveyard.clear();
}

void CParticleList::release(Particle* p)
{
    // The caller has to empty the list slot as well; otherwise the list would keep a pointer to a
    // deleted shot.
    if (m_passDepth > 0)
        m_graveyard.push_back(p);
    else
        delete p;
}

void CParticleList::paintParticleList(std::vector<Particle*>& list)
{
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) prefetch(list[i + kAhead]);
        if (Particle* p = list[i]) p->paint();
    }
}

void CParticleList::Paint()
{
    AnimMgr* anims = Singleton<AnimMgr>::getInstance();
    // One removeCurAtlas and drawCurAtlas pair encloses both lists here, while the two methods
    // below enclose one list each.
    anims->removeCurAtlas();
    paintParticleList(m_heroList);
    paintParticleList(m_enemyList);
    anims->drawCurAtlas();
}

void CParticleList::PaintHeroBullet()
{
    AnimMgr* anims = Singleton<AnimMgr>::getInstance();
    anims->removeCurAtlas();
    paintParticleList(m_heroList);
    anims->drawCurAtlas();
}

void CParticleList::PaintEnemyBullet()
{
    AnimMgr* anims = Singleton<AnimMgr>::getInstance();
    anims->removeCurAtlas();
    paintParticleList(m_enemyList);
    anims->drawCurAtlas();
}

void CParticleList::clearParticleList(std::vector<Particle*>& list)
{
    if (m_passDepth > 0) {
        // Inside a pass the slots are emptied and the projectiles deleted when it ends.
        for (Particle*& p : list) {
            if (p) release(p);
            p = nullptr;
        }
        return;
    }
    // No walk is under way, so the shots can be deleted and the list emptied at once.
    for (Particle* p : list) delete p;
    list.clear();
}

void CParticleList::clearList(int owner)
{
    switch (owner) {
        case PARTICLE_OWNER_HERO:
            clearParticleList(m_heroList);
            break;
        case PARTICLE_OWNER_ENEMY:
            clearParticleList(m_enemyList);
            break;
        case PARTICLE_OWNER_ALL:
            clearParticleList(m_heroList);
            clearParticleList(m_enemyList);
            break;
        default:
            break;
    }
}

void CParticleList::clearLaserParticleDie()
{
    for (size_t i = 0; i < m_heroList.size(); ++i) {
        Particle* p = m_heroList[i];
        // Takes away the craft's piercing shots without a dying phase. Those in state 1 and those
        // placed by the bomb item are left.
        if (!p || p->m_state == 1 || !p->checkFlag(PARTICLE_FLAG_PIERCE) || p->motion() == MOTION_BY_ITEM) continue;
        m_heroList[i] = nullptr;
        release(p);
    }
    // During a pass the null slots must stay, since a walk may be standing in this list; endPass
    // closes them.
    if (m_passDepth == 0)
        m_heroList.erase(std::remove(m_heroList.begin(), m_heroList.end(), nullptr), m_heroList.end());
}

int CParticleList::getHeroCount() const { return liveCount(m_heroList); }

int CParticleList::getEnemyCount() const { return liveCount(m_enemyList); }

// ---- Queries ----

XOBJ* CParticleList::closeToHero(Particle* p)
{
    ObjMgr* mgr = CGame::getInstance()->objMgr;
    if (!mgr || !p) return nullptr;
    XOBJ* best = nullptr;
    // Also the search limit: an object farther away than this is not chosen.
    double bestDist = 1000000;
    for (int i = 0; i < mgr->getPaintObjCount(); ++i) {
        XOBJ* obj = mgr->getObjectByListID(unsigned(mgr->getPaintObjID(unsigned(i))));
        if (!obj || !XOBJ::isCombatClass(obj->m_aiid)) continue;
        const double dx = double(p->m_x) - obj->m_x, dy = double(p->m_y) - obj->m_y;
        const double d = std::sqrt(dx * dx + dy * dy);
        // Distances are measured from the shot p. With equal distances the later object in paint
        // order wins, because of the equals sign.
        if (d <= bestDist) {
            bestDist = d;
            best = obj;
        }
    }
    return best;
}

float CParticleList::closeBomberToHero(Particle* p)
{
    XOBJ* hero = currentHero();
    XOBJ* host = p ? p->getHost() : nullptr;
    // A gap of 0 makes placeBomberBomb work out no fall time, and the bomb then flies without a
    // bend.
    if (!hero || !host) return 0;
    return std::fabs(hero->m_x - host->m_x);
}

int CParticleList::firstEnemyShotOn(const Particle* p, bool anyShot)
{
    const int16_t* box = p->m_colBox;
    // The grids keep the state from when they were built. A shot may have been cleared or begun
    // dying since, so each candidate is checked again in the list.
    auto match = [&](size_t i) {
        const Particle* e = i < m_enemyList.size() ? m_enemyList[i] : nullptr;
        return flying(e) && (anyShot || e->checkFlag(PARTICLE_FLAG_CANCEL)) && Tools::isRectIntersect(e->m_colBox, box);
    };
    size_t from = 0;
    if (indexed() && ParticleGrid::usable(box)) {
        if (!m_gridsBuilt) buildGrids();
        // Finds the lowest matching index. The second search is bounded by the first result: if
        // the cancel grid gives 12 and the other one 7, the answer is 7. A result equal to
        // m_gridCount means neither grid has a match.
        size_t best = m_cancelGrid.first(box, m_gridCount, match);
        if (anyShot) best = m_otherGrid.first(box, best, match);
        if (best < m_gridCount) return int(best);
        // Shots appended after the grids were built still need the plain scan below; without grids
        // it covers the whole list.
        from = m_gridCount;
    }
    for (size_t i = from; i < m_enemyList.size(); ++i)
        if (match(i)) return int(i);
    return -1;
}

bool CParticleList::Target::operator==(const Target& o) const
{
    // Compares box and paint position too, so a target that moved or changed its place in the
    // order makes firstTargetOn rebuild its grid.
    return obj == o.obj && paintIndex == o.paintIndex && std::equal(box, box + 4, o.box);
}

void CParticleList::takeTargets(std::vector<Target>& out)
{
    out.clear();
    ObjMgr* mgr = CGame::getInstance()->objMgr;
    if (!mgr) return;
    for (int i = 0; i < mgr->getPaintObjCount(); ++i) {
        XOBJ* obj = mgr->getObjectByListID(unsigned(mgr->getPaintObjID(unsigned(i))));
        // Dying objects and classes that shots cannot strike are left out, so the position in this
        // list differs from the paint index, which is stored separately.
        if (!obj || !Particle::canStrike(obj->m_aiid) || obj->m_state == XOBJ_STATE_DYING) continue;
        Target t;
        t.obj = obj;
        t.paintIndex = i;
        if (obj->m_boxKind == COBJ_BOX_COLLIDE) {
            std::copy(obj->m_box, obj->m_box + 4, t.box);
        } else {
            // The box the walk would give it, the object left as it is.
            const int32_t kind = obj->m_boxKind;
            int16_t kept[4];
            std::copy(obj->m_box, obj->m_box + 4, kept);
            // Overwrites the object's box and its kind, which is why both were saved and are put
            // back below.
            obj->cobj_setBox(COBJ_BOX_COLLIDE);
            std::copy(obj->m_box, obj->m_box + 4, t.box);
            std::copy(kept, kept + 4, obj->m_box);
            obj->m_boxKind = kind;
        }
        out.push_back(t);
    }
}

bool CParticleList::firstTargetOn(const Particle* p, XOBJ*& target, int& paintIndex)
{
    target = nullptr;
    paintIndex = -1;
    // False means the index cannot answer and says nothing about a hit; true with a null target
    // means that nothing was struck.
    if (!p || !indexed() || !ParticleGrid::usable(p->m_colBox)) return false;
    if (!m_targetsBuilt || m_targetsStale) {
        takeTargets(m_targetCheck);
        // The snapshot is taken anew when marked stale, but the grid is rebuilt only if something
        // in it differs.
        if (!m_targetsBuilt || !(m_targetCheck == m_targets)) {
            m_targets.swap(m_targetCheck);
            m_targetGrid.buildFrom(m_targets.size(), [&](size_t i) { return m_targets[i].box; });
            m_targetsBuilt = true;
        }
        m_targetsStale = false;
        // Giving an object the collision box it has changes nothing.
        m_targetsBoxed = 0;
        // Counts the leading targets that already have the collision box, so the loop further down
        // can start after them.
        while (m_targetsBoxed < m_targets.size() && m_targets[m_targetsBoxed].obj->m_boxKind == COBJ_BOX_COLLIDE)
            ++m_targetsBoxed;
    }
    const size_t n = m_targets.size();
    const size_t first = m_targetGrid.first(p->m_colBox, n, [](size_t) { return true; });
    // The object struck is given its box by the strike itself.
    for (; m_targetsBoxed < first; ++m_targetsBoxed) m_targets[m_targetsBoxed].obj->cobj_setBox(COBJ_BOX_COLLIDE);
    if (first < n) {
        target = m_targets[first].obj;
        paintIndex = m_targets[first].paintIndex;
    }
    return true;
}

bool CParticleList::counteractParticle(Particle* p)
{
    if (!p) return false;
    // Looks just for enemy shots with the cancel flag. Both shots die, so p takes out one enemy
    // shot at most.
    const int i = firstEnemyShotOn(p, false);
    if (i < 0) return false;
    p->setHeroParticleDie();
    m_enemyList[size_t(i)]->setEnemyParticleDie();
    return true;
}

bool CParticleList::counteractSkillParticle(Particle* p)
{
    // Here the flag is required of the craft's own shot instead, and whichever flying enemy shot
    // comes first in the list is met.
    if (!p || !p->checkFlag(PARTICLE_FLAG_CANCEL)) return false;
    const int i = firstEnemyShotOn(p, true);
    if (i < 0) return false;
    p->setHeroParticleDie();
    m_enemyList[size_t(i)]->setEnemyParticleDie();
    return true;
}

void CParticleList::clearParticleDie(Particle* p)
{
    if (!p) return;
    const int16_t* box = p->m_colBox;
    auto match = [&](size_t i) {
        const Particle* e = i < m_enemyList.size() ? m_enemyList[i] : nullptr;
        if (!flying(e) || !Tools::isRectIntersect(e->m_colBox, box)) return false;
        XOBJ* host = e->getHost();
        // Shots of a boss that is already dying are spared.
        return !(host && host->m_aiid == CLASS_ID_BOSS && host->m_state == XOBJ_STATE_DYING);
    };
    size_t from = 0;
    if (indexed() && ParticleGrid::usable(box)) {
        if (!m_gridsBuilt) buildGrids();
        // Every shot touched, in list order.
        m_hits.clear();
        // The hits are gathered before one of them is sent to die, so goToDie does not run in the
        // middle of a grid search.
        auto collect = [&](size_t i) { m_hits.push_back(i); };
        m_cancelGrid.each(box, collect);
        m_otherGrid.each(box, collect);
        // The hits come from two grids, and a shot may be reported more than once. Sorting
        // restores the list order and unique drops the repeats: 9, 4, 9 becomes 4, 9.
        std::sort(m_hits.begin(), m_hits.end());
        m_hits.erase(std::unique(m_hits.begin(), m_hits.end()), m_hits.end());
        for (size_t i : m_hits)
            if (match(i)) m_enemyList[i]->goToDie();
        from = m_gridCount;
    }
    // Covers the shots appended since the grids were built, or the whole list when the grids were
    // not used. The shot p itself is not changed.
    for (size_t i = from; i < m_enemyList.size(); ++i)
        if (match(i)) m_enemyList[i]->goToDie();
}

}  // namespace TARN
