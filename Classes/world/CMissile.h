// A homing missile (class 120): speeds up after launch, then turns toward its target by at most
// a twelfth of a turn per frame, explodes on contact and trails smoke while it flies.
#pragma once

#include <cstdint>
#include <memory>

#include "XOBJ.h"

namespace eng {
class Node;
class ParticleSystemQuad;
}  // namespace eng

namespace TARN {

enum MISSILE_STATE {
    MISSILE_LAUNCH = 0,
    MISSILE_EXPLODE_1 = 1,
    MISSILE_HOMING_2 = 2,
    MISSILE_EXPLODE_3 = 3,
    MISSILE_HOMING_4 = 4,
    MISSILE_EXPLODE_5 = 5,
    MISSILE_LAUNCH_LONG = 6,
};

class CMissile : public XOBJ {
public:
    CMissile();
    ~CMissile() override;

    // Made from the level's missile template (record 1) and appended to the object manager;
    // null when there is no template or the factory makes nothing.
    static CMissile* createMissile(float x, float y, int state, bool friendly, bool lockHero);

    void initialize() override;
    void paint() override;
    void logic() override;
    void addHp(int amount) override;
    void setState(int state) override;

    void setMove_vxy(float vx, float vy)
    {
        m_moveVX = vx;
        m_moveVY = vy;
    }
    void setFrendly(bool friendly) { m_bFriendly = friendly ? 1 : 0; }
    void setBeginLockObj(bool lock) { m_bLockHero = lock ? 1 : 0; }
    // The target is held by handle: a removed target reads as none.
    void setTargetObj(XOBJ* target) { m_targetHandle = target ? target->getHandle() : 0; }
    XOBJ* getTargetObj() const { return m_targetHandle ? XOBJ::fromHandle(m_targetHandle) : nullptr; }

    void checkAction();
    void checkTarget();
    void chooseNewTarget();
    void traceTarget();
    bool isAttTarget();
    // Into the explosion after its flying state: the trail goes and the missile stops.
    void explode();
    void update_moveAngle(float x, float y);

    // Gives the missile its trail, made from the loaded model, and adds it to the shared trail
    // node (no-op when it has one).
    void createTrail();
    // Reads the trail's file, once for the pack: the level load calls it so that no battle
    // frame has to read a file. True when the model is there.
    static bool prepareTrail();
    void removeTrail();
    bool hasTrail() const { return m_trail != nullptr; }
    eng::ParticleSystemQuad* getTrail() const { return m_trail.get(); }
    // The node every trail hangs on; made by the first missile, never drawn as a scene.
    static eng::Node* trailNode();

    float m_moveVX = 0;
    float m_moveVY = 0;
    int32_t m_outFrames = 0;

private:
    uint32_t m_targetHandle = 0;
    std::shared_ptr<eng::ParticleSystemQuad> m_trail;
};

// The explosion state that follows a flying state (0 and 6 give 1, 2 gives 3, 4 gives 5); -1
// for a state that is not flying.
int missileExplodeState(int state);

}  // namespace TARN
