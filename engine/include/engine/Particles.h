// A quad particle system loaded from an XML property list of emitter settings
// (the usual keys: maxParticles, duration, particleLifespan, angle, speed, startColor*, ...,
// textureFileName). Stepped by the measured frame time.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace eng {

class ParticleSystemQuad : public Node {
public:
    // Null, with one log line, when the file is missing or is not a valid property list.
    static std::shared_ptr<ParticleSystemQuad> create(const std::string& plistFile);
    // A fresh system with the settings and picture of one already loaded; reads no file.
    static std::shared_ptr<ParticleSystemQuad> createLike(const ParticleSystemQuad& model);

    void update(float dt);
    void draw() override;
    // Draws as draw() does, except that systems of one picture drawn one after another (the
    // smoke trails of a battle's missiles) go out together in one draw call, before whatever is
    // drawn next (drawTexturedQuadsJoined).
    void drawJoined();
    void stopSystem();
    void resetSystem();
    bool isActive() const { return m_active; }
    int particleCount() const { return int(m_particles.size()); }
    // Where new particles are emitted (the node's own position moves them all).
    void setSourcePosition(float x, float y)
    {
        m_srcX = x;
        m_srcY = y;
    }

    struct Config {
        int maxParticles = 100;
        float duration = -1;  // -1: for ever
        float lifespan = 1, lifespanVar = 0;
        float angle = 90, angleVar = 0;
        float speed = 0, speedVar = 0;
        float gravityX = 0, gravityY = 0;
        float posVarX = 0, posVarY = 0;
        float startSize = 8, startSizeVar = 0, endSize = 8, endSizeVar = 0;
        Color4F startColor, startColorVar, endColor, endColorVar;
        float emissionRate = 0;  // 0: maxParticles / lifespan
        std::string textureFileName;
    };
    const Config& config() const { return m_cfg; }

    ParticleSystemQuad();

private:
    void reserveRoom();

    // Position and velocity, and the colour and its change, each four floats in a row: the
    // step takes them four at a time.
    struct P {
        float x, y, vx, vy, life, size, dsize;
        Color4F c, dc;
    };
    static_assert(offsetof(P, vy) == offsetof(P, x) + 3 * sizeof(float) &&
                      offsetof(P, dc) == offsetof(P, c) + sizeof(Color4F) && sizeof(Color4F) == 4 * sizeof(float),
                  "the step reads these four floats at a time");
    Config m_cfg;
    TexturePtr m_texture;
    std::vector<P> m_particles;
    std::vector<Quad> m_quads;  // the last drawing's quads, reused
    float m_elapsed = 0, m_emitAcc = 0, m_srcX = 0, m_srcY = 0;
    bool m_active = true;
    bool m_joined = false;
    friend struct ParticleLoader;
};

}  // namespace eng
