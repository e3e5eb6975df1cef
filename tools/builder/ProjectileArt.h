// Art of the projectiles: laser beam pictures, simple one-part animation sets (the flying
// obstacles' set 27, the missile and the bullets), and the missile trail's property list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "AnimationSet.h"
#include "ModuleSheet.h"
#include "Picture.h"

namespace pack {

// A vertical beam strip: a bright core fading to the edges, with darker bands every `band`
// rows so that the beam's scroll shows. Colours are 0xRRGGBBAA.
Canvas laserPicture(int width, int height, uint32_t core, uint32_t edge, int band);

// One action of a simple set: the modules shown in turn, each for `delay` game frames.
struct SimpleAction {
    std::vector<int> modules;  // indices into the sheet's modules
    int delay = 1;
};

// A set of one sheet whose frames are single modules centred on the drawing point, each with
// its module's rectangle as collision and attack box. Actions naming a module the sheet lacks
// are left empty.
AnimationSet simpleAnimation(int16_t sheetId, const std::vector<SheetModule>& modules,
                             const std::vector<SimpleAction>& actions);

// The flying obstacles' set: for kind k (0-4) and variant v = 2k or 2k + 1, action 2v loops
// the kind's flight modules and action 2v + 1 plays the explosion once through.
AnimationSet ornamentAnimation(int16_t sheetId, const std::vector<SheetModule>& modules,
                               const std::vector<std::vector<int>>& flightByKind, const std::vector<int>& explosion,
                               int delay);

// The missile's set: action 0 flies, action 1 explodes.
AnimationSet missileAnimation(int16_t sheetId, const std::vector<SheetModule>& modules, const std::vector<int>& flight,
                              const std::vector<int>& explosion, int delay);

// Settings of the trail's quad particle system.
struct TrailSettings {
    int maxParticles = 60;
    float lifespan = 0.5f, lifespanVar = 0.1f;
    float angle = 90, angleVar = 20;
    float speed = 30, speedVar = 10;
    float startSize = 14, endSize = 4;
    float startRGBA[4] = {1.0f, 0.55f, 0.1f, 0.9f};
    float endRGBA[4] = {0.4f, 0.1f, 0.05f, 0.0f};
    float emissionRate = 80;
    std::string textureFileName;  // beside the file; empty: the engine's soft dot
};

// The XML property list of the trail ("LavaFlow1.plist").
std::string trailPlist(const TrailSettings& s);

}  // namespace pack
