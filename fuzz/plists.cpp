// Particle-system property lists: parsed, run for a second and drawn.
#include "FuzzGame.h"
#include "engine/Particles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::startGame();
    fuzz::plant("gui_pic/fuzz.plist", data, size);
    if (auto ps = eng::ParticleSystemQuad::create("gui_pic/fuzz.plist")) {
        for (int f = 0; f < 40; ++f) {
            ps->update(0.025f);
            ps->draw();
        }
    }
    return 0;
}
