// Owns every projectile in two lists, the hero side and the enemy side: fires volleys from
// particle rows, steps, paints and clears them, and answers the projectiles' target queries.
#pragma once

#include <cstdint>
#include <vector>

#include "ParticleGrid.h"
#include "Singleton.h"

namespace TARN {

class Particle;
class XOBJ;

enum ParticleOwnerType {
    PARTICLE_OWNER_HERO = 0,
    PARTICLE_OWNER_ENEMY = 1,
    PARTICLE_OWNER_ALL = 2,
};

// Particle rows with behaviour of their own.
enum {
    PARTICLE_ROW_GROUND = 35,
    PARTICLE_ROW_BIG = 169,
    PARTICLE_ROW_UNTURNED = 188,
};

class CParticleList : public Singleton<CParticleList> {
public:
    CParticleList() = default;
    ~CParticleList();
    CParticleList(const CParticleList&) = delete;
    CParticleList& operator=(const CParticleList&) = delete;

    // Fires the volley of a particle row from the host. A null host or a row outside the table
    // fires nothing.
    void creat(XOBJ* host, int16_t particleRow, int source);

    void Logic();
    void Paint();
    void PaintHeroBullet();
    void PaintEnemyBullet();

    void clearList(int owner);
    void clearLaserParticleDie();

    XOBJ* closeToHero(Particle* p);
    float closeBomberToHero(Particle* p);

    // The plain bullet's search over this frame's paint list: the first object in paint order
    // that a craft-side bullet may strike (see Particle::canStrike), that is not dying and
    // whose collision box overlaps p's. Every such object before it (all of them when there
    // is none) is given its collision box, as the walk over them does. False when the search
    // cannot be answered from the index (outside the craft-side walk): then walk the list.
    bool firstTargetOn(const Particle* p, XOBJ*& target, int& paintIndex);
    // Anything may have changed (an object was struck, an obstacle sprang): the index is
    // checked against the paint list before it is used again.
    void targetsChanged() { m_targetsStale = true; }

    bool counteractParticle(Particle* p);
    bool counteractSkillParticle(Particle* p);
    void clearParticleDie(Particle* p);

    // The obstacle slots a bullet tests, in its order (kinds plain, green, helicopter, blue,
    // yellow; slots 0 to 19), only those holding an obstacle.
    struct ObstacleSlot {
        int kind, slot;
    };
    const std::vector<ObstacleSlot>& obstacleOrder();

    // Live projectiles of each side.
    int getHeroCount() const;
    int getEnemyCount() const;

    // In creation order. While a pass runs, a deleted entry stays as a null slot until the
    // pass ends, so that nothing deleted is touched again.
    std::vector<Particle*> m_heroList;
    std::vector<Particle*> m_enemyList;

private:
    struct AimCache {
        bool set = false;
        double aim = 0;  // degrees
    };
    void place(Particle* p, XOBJ* host, AimCache& aim);
    void logicParticleList(std::vector<Particle*>& list);
    void paintParticleList(std::vector<Particle*>& list);
    void clearParticleList(std::vector<Particle*>& list);
    // Deletes now, or at the end of the running pass.
    void release(Particle* p);
    void endPass();

    // The first flying enemy shot in list order that overlaps p (and carries the cancel flag
    // unless anyShot); -1 when there is none.
    int firstEnemyShotOn(const Particle* p, bool anyShot);
    bool indexed() const { return m_heroWalk && m_passDepth == 1; }
    void buildGrids();
    void dropIndex();

    int m_passDepth = 0;
    std::vector<Particle*> m_graveyard;

    // While the hero-side walk of Logic runs, enemy shots neither move nor have their boxes
    // refreshed (their own walk comes after), and obstacles are neither made nor removed
    // (only their list's step does that): both are indexed once for the walk. Shots that are
    // cleared leave null slots; shots fired meanwhile are appended and tested one by one.
    bool m_heroWalk = false;
    bool m_gridsBuilt = false;
    size_t m_gridCount = 0;      // enemy list entries the grids cover
    ParticleGrid m_cancelGrid;   // flying enemy shots that can be cancelled
    ParticleGrid m_otherGrid;    // and those that cannot
    std::vector<size_t> m_hits;  // scratch of clearParticleDie
    bool m_obstaclesTaken = false;
    std::vector<ObstacleSlot> m_obstacles;

    // The objects of the paint list a bullet may strike, in paint order, with the collision
    // boxes they have or would be given (taken without changing them). Objects move and boxes
    // are set only outside the walk or by a hit, so the index is checked after each hit and
    // the grid built again only when something differs.
    struct Target {
        XOBJ* obj;
        int paintIndex;
        int16_t box[4];
        bool operator==(const Target& o) const;
    };
    void takeTargets(std::vector<Target>& out);
    bool m_targetsBuilt = false;
    bool m_targetsStale = false;
    std::vector<Target> m_targets;
    std::vector<Target> m_targetCheck;  // scratch of the check
    size_t m_targetsBoxed = 0;          // m_targets[0, this) hold their collision box already
    ParticleGrid m_targetGrid;
};

}  // namespace TARN
