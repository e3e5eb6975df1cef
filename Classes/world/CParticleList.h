// Owns every projectile in two lists, the hero side and the enemy side: fires volleys from
// particle rows, steps, paints and clears them, and answers the projectiles' target queries.
#pragma once

#include <cstdint>
#include <vector>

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

    bool counteractParticle(Particle* p);
    bool counteractSkillParticle(Particle* p);
    void clearParticleDie(Particle* p);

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

    int m_passDepth = 0;
    std::vector<Particle*> m_graveyard;
};

}  // namespace TARN
