/*
 * Makes projectile art as plain data: a canvas for a beam, animation sets for things that fly and
 * explode, and property-list text for the trail. ornamentAnimation and missileAnimation only
 * arrange lists of actions; simpleAnimation turns these and the sheet's modules into a set. It
 * builds the frames first, one for each module, because the actions are stored as frame numbers
 * looked up through frameOfModule.
 */
#include "ProjectileArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "builder/Sketch.h"

namespace pack {

namespace {

uint32_t darker(uint32_t c)
{
    // Alpha, the lowest byte, is kept; the three colour bytes drop to three quarters, so 0x80
    // becomes 0x60.
    uint32_t out = c & 0xff;
    for (int shift = 24; shift >= 8; shift -= 8) out |= (((c >> shift) & 0xff) * 3 / 4) << shift;
    return out;
}

void addAction(AnimationSet& set, const std::vector<int>& frameOfModule, const SimpleAction& a)
{
    AnimAction action;
    for (int m : a.modules) {
        // A module the sheet lacks is skipped, but the action is still added, even with no
        // entries, so that the numbers of later actions do not shift.
        if (m < 0 || size_t(m) >= frameOfModule.size()) continue;
        action.entries.push_back({frameOfModule[size_t(m)], std::clamp(a.delay, 0, 31), 0});
    }
    set.actions.push_back(action);
}

std::string real(float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

}  // namespace

Canvas laserPicture(int width, int height, uint32_t core, uint32_t edge, int band)
{
    if (width <= 0 || height <= 0) return Canvas();
    Canvas c(width, height, 0);
    const float half = float(width) / 2;
    for (int y = 0; y < height; ++y) {
        // With band = 8, rows 0 and 1 of every 8 are dim; a band under 8 still gets one dim row.
        // Testing band > 0 first turns bands off for 0 and keeps the % from dividing by it.
        const bool dim = band > 0 && (y % band) < std::max(1, band / 4);
        for (int x = 0; x < width; ++x) {
            // Measuring from pixel centres keeps the beam symmetric: at width 4 the distances are
            // 0.75, 0.25, 0.25, 0.75. The factor 1.2 below makes the outer sixth of each half pure
            // edge colour.
            const float d = std::fabs((float(x) + 0.5f - half) / half);  // 0 centre, 1 edge
            uint32_t colour = mixColour(core, edge, std::min(1.0f, d * 1.2f));
            if (dim) colour = darker(colour);
            c.setPixel(x, y, colour);
        }
    }
    return c;
}

AnimationSet simpleAnimation(int16_t sheetId, const std::vector<SheetModule>& modules,
                             const std::vector<SimpleAction>& actions)
{
    AnimationSet set;
    set.sheetIds.push_back(sheetId);
    std::vector<int> frameOfModule;
    for (size_t m = 0; m < modules.size(); ++m) {
        const SheetModule& sm = modules[m];
        // The sheet id fills the high 16 bits and the module index the low ones: sheet 27, module
        // 2 gives 0x001b0002.
        set.moduleRefs.push_back(uint32_t(uint16_t(sheetId)) << 16 | uint32_t(m));
        AnimFrame frame;
        // The indices are read before the boxes are added, so frame m points at box m. They are
        // stored as bytes, which tells at most 256 modules apart.
        frame.colBox = uint8_t(set.colBoxes.size());
        frame.attBox = uint8_t(set.attBoxes.size());
        frame.parts.push_back({0, int(m), -sm.w / 2, -sm.h / 2});
        // Taking the far side as w - w / 2 keeps odd sizes whole: a width of 5 runs from -2 to 3.
        const AnimBox box{int16_t(-sm.w / 2), int16_t(-sm.h / 2), int16_t(sm.w - sm.w / 2), int16_t(sm.h - sm.h / 2)};
        set.colBoxes.push_back(box);
        set.attBoxes.push_back(box);
        frameOfModule.push_back(int(set.frames.size()));
        set.frames.push_back(frame);
    }
    for (const SimpleAction& a : actions) addAction(set, frameOfModule, a);
    return set;
}

AnimationSet ornamentAnimation(int16_t sheetId, const std::vector<SheetModule>& modules,
                               const std::vector<std::vector<int>>& flightByKind, const std::vector<int>& explosion,
                               int delay)
{
    std::vector<SimpleAction> actions;
    // Two variants share a kind: variant 5 is kind 2 and fills actions 10 and 11. A kind without
    // flight modules still adds an empty action, which keeps this numbering.
    for (int variant = 0; variant < 10; ++variant) {
        const size_t kind = size_t(variant / 2);
        SimpleAction fly;
        if (kind < flightByKind.size()) fly.modules = flightByKind[kind];
        fly.delay = delay;
        actions.push_back(fly);
        actions.push_back({explosion, delay});
    }
    return simpleAnimation(sheetId, modules, actions);
}

AnimationSet missileAnimation(int16_t sheetId, const std::vector<SheetModule>& modules, const std::vector<int>& flight,
                              const std::vector<int>& explosion, int delay)
{
    return simpleAnimation(sheetId, modules, {{flight, delay}, {explosion, delay}});
}

std::string trailPlist(const TrailSettings& s)
{
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<plist version=\"1.0\">\n<dict>\n";
    auto real_ = [&](const char* key, float v) {
        out += "  <key>" + std::string(key) + "</key><real>" + real(v) + "</real>\n";
    };
    out += "  <key>maxParticles</key><integer>" + std::to_string(s.maxParticles) + "</integer>\n";
    real_("duration", -1);
    real_("particleLifespan", s.lifespan);
    real_("particleLifespanVariance", s.lifespanVar);
    real_("angle", s.angle);
    real_("angleVariance", s.angleVar);
    real_("speed", s.speed);
    real_("speedVariance", s.speedVar);
    real_("startParticleSize", s.startSize);
    real_("finishParticleSize", s.endSize);
    static const char* const kParts[4] = {"Red", "Green", "Blue", "Alpha"};
    // Index 0 gives startColorRed and finishColorRed, so both arrays must be in the order of
    // kParts.
    for (int i = 0; i < 4; ++i) {
        real_(("startColor" + std::string(kParts[i])).c_str(), s.startRGBA[i]);
        real_(("finishColor" + std::string(kParts[i])).c_str(), s.endRGBA[i]);
    }
    real_("emissionRate", s.emissionRate);
    out += "  <key>emitterType</key><integer>0</integer>\n";
    out += "  <key>positionType</key><integer>1</integer>\n";
    // Without a name the key is left out, not written with an empty string.
    if (!s.textureFileName.empty()) out += "  <key>textureFileName</key><string>" + s.textureFileName + "</string>\n";
    out += "</dict>\n</plist>\n";
    return out;
}

}  // namespace pack
