// The craft's gun: one emitter row with a reload countdown per entry, fired through the
// projectile list, with a two-frame rest after every frame with shots; also lasers and bombs.
#pragma once

#include <cstdint>
#include <functional>

#include "XOBJ.h"

namespace TARN {

enum BATTLE_ITEM {
    BATTLE_ITEM_0 = 0,
    BATTLE_ITEM_1 = 1,
    BATTLE_ITEM_2 = 2,
    BATTLE_ITEM_3 = 3,
};

class CTransmitter : public XOBJ {
public:
    ~CTransmitter() override;

    static CTransmitter* getInstance();
    // Tests only: the game keeps the gun for the whole run.
    static void destroyInstance();

    static void create(int row, XOBJ* owner);
    void Transmitter_Create(int row, XOBJ* owner);
    // The level load frees the craft: the gun keeps its row but has no owner until the next
    // craft attaches it.
    void Transmitter_Reset();
    void Transmitter_SetOpenParticle(bool on) { m_bFire = on ? 1 : 0; }
    void Transmitter_CreateLaser(int row, XOBJ* owner);
    void SetState(int s) { m_fireState = s; }

    void logic() override;
    void paint() override {}
    void updateBulletType();
    void Transmitter_Logic();
    void Transmitter_CreateBombParticle();

    // The owner, null once it has been removed.
    XOBJ* getOwner() const;
    int getCountdownCount() const;

    // Emitter row fired by a bomb item; -1 for an unknown item.
    static int bombRow(int item);

    // Every shot of the craft's side (gun, wingman, bombs, skills) and every clearing of
    // projectiles goes through these, so that one place reaches the projectile list.
    static void emitParticleRow(XOBJ* host, int particleRow, int source);
    // Particle row named by entry `entry` of an emitter row; -1 when there is none.
    static int emitterParticle(int emitterRow, int entry);
    // Reload interval of an entry of an emitter row; 0 when there is none.
    static int emitterInterval(int emitterRow, int entry);
    // Number of entries of an emitter row (0 outside the table).
    static int emitterEntryCount(int emitterRow);
    // side: PARTICLE_OWNER_HERO, _ENEMY or _ALL.
    static void clearParticles(int side);
    static void clearLasers();

    // Watchers (tests, traces): every shot as (host, particle row, source), every clearing as
    // its side, or CLEAR_LASERS for the piercing shots.
    static constexpr int CLEAR_LASERS = -1;
    static std::function<void(XOBJ*, int, int)> s_shotObserver;
    static std::function<void(int)> s_clearObserver;

    int32_t m_emitRow = -1;
    int32_t m_sinceFire = 0;
    int32_t m_fireState = 0;
    uint32_t m_owner = 0;            // handle of the owner, not owned
    int16_t* m_countdown = nullptr;  // DArray, owned
    uint8_t m_bFire = 1;

    static CTransmitter* curTransmitter;

private:
    CTransmitter();
};

}  // namespace TARN
