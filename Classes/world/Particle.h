// One projectile: a bullet, laser, bomb or area effect fired by a host object from one particle
// record. The projectile list places, steps, paints and deletes it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "LoopPlayer.h"
#include "ParticleData.h"
#include "rotateParam.h"

namespace TARN {

class G_Image;
class XOBJ;

class Particle {
public:
    // The host must not be null (hard assertion). Placement is done afterwards by the list.
    Particle(XOBJ* host, int16_t* record, int source);
    ~Particle();
    Particle(const Particle&) = delete;
    Particle& operator=(const Particle&) = delete;

    // One frame; false means the list deletes the projectile now.
    bool logic();
    void paint();
    void paintLaser();

    bool checkFlag(int16_t bit) const { return (m_dat[PARTICLE_DAT_FLAG] & bit) != 0; }
    void initCol();
    void updateColBox();
    bool isActionOver() const;
    bool isInCamera(int margin) const;
    void upDatePos();

    void goToDie();
    void goToDie(XOBJ* target);
    void setHeroParticleDie();
    void setEnemyParticleDie();
    void setLimitPositionParticleDisappear();

    // Collisions.
    void attack();
    bool isAttackObj(XOBJ* target);
    bool isLaserAttackObj(XOBJ* target);
    XOBJ* closeObjObliqueLineDistance();
    int closeOrnamentLineDistance();
    int closeGreenOrnamentLineDistance();
    int closeHelicopterOrnamentLineDistance();
    int closeYellowOrnamentLineDistance();
    int closeBlueOrnamentLineDistance();
    // Whether a hero-side projectile may strike objects of this class (never the hero,
    // decorations, scenery or missiles).
    static bool canStrike(int aiid);
    // The clockwise angle from straight up of the direction from (qx, qy) to (px, py).
    static float update_moveAngle(float px, float py, float qx, float qy);

    // The host and the homing target are looked up by handle: null once the object is gone.
    XOBJ* getHost() const;
    XOBJ* getTarget() const;
    void setTarget(XOBJ* target);
    int getHostClass() const { return m_hostClass; }
    int16_t dat(int i) const { return m_dat[i]; }
    int motion() const { return m_dat[PARTICLE_DAT_TYPE]; }

    // What every shot's step and the collision passes read or write comes first, with the
    // player's own step state right behind it (the first 120 bytes): 8,000 shots must stay near
    // the cache. Drawing state follows; what only lasers and shots turned about their host use
    // lives apart, made for those alone.
    float m_x = 0, m_y = 0;
    float m_vx = 0, m_vy = 0;
    int16_t m_colBox[4] = {0, 0, 0, 0};
    int16_t m_frameBox[4] = {0, 0, 0, 0};
    int16_t* m_dat = nullptr;        // owned by ParticleData
    AnimPlayer* m_player = nullptr;  // in m_body, or null
    float m_ay = 0;
    float m_length = 1800;
    int16_t m_damage = 0;
    int16_t m_state = 0;
    int16_t m_action = 0;
    int16_t m_delay = 0;
    int16_t m_age = 0;
    bool m_heroSide = false;
    int32_t m_particleId = 0;
    int32_t m_source = 0;

private:
    int32_t m_hostClass = 0;
    uint32_t m_hostHandle = 0;
    uint32_t m_targetHandle = 0;
    // The player lives in the projectile: one block of memory per shot, walked in one go.
    std::optional<LoopPlayer> m_body;

public:
    rotateParam m_rotate;

    // A laser's picture, its scroll and its tip, and the pivot and heading of a shot turned
    // about its host (motion 4).
    struct Rare {
        Rare();
        ~Rare();
        float m_pivotX = 0, m_pivotY = 0;
        float m_heading = 0;
        int32_t m_scroll = 0;
        std::unique_ptr<AnimPlayer> m_tipPlayer;  // a laser's only
        std::unique_ptr<G_Image> m_laserImage;
    };
    // Null for a shot of any other motion.
    Rare* rare() const { return m_rare.get(); }

private:
    void startDying();
    // The five obstacle searches differ only in the kind they read.
    int closeKindLineDistance(int kind);

    std::unique_ptr<Rare> m_rare;
};

}  // namespace TARN
