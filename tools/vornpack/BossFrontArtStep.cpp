// Full-screen pictures of the achievements and the craft hangar: "ahv" (the achievements'
// background with its title and the frame around the list window of form 29), "wenzi" (the
// fifteen achievement names, strips of 270 x 30 from the top) and "shopbg" (the hangar's
// background: a deck under the night sky with the carousel's track). The window and track
// positions follow the screens' own UI files.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "builder/BitmapFont.h"
#include "builder/Picture.h"
#include "builder/Sketch.h"
#include "vornpack/GuiPicture.h"
#include "vornpack/JsonSource.h"
#include "vornpack/PackStep.h"

namespace {

using nlohmann::json;
using pack::blendOpaque;
using pack::fillOpaque;

bool fail(const std::string& what) { return pack::stepFail("bossfrontart", what); }

bool readJson(const std::string& path, json& out) { return pack::readJsonObject("bossfrontart", path, out); }

// The rectangle of a block of a form in a screen file; false when it is not there.
bool blockRect(const json& screen, int form, int block, int r[4])
{
    for (const json& f : screen.value("forms", json::array())) {
        if (f.value("id", -1) != form) continue;
        for (const json& b : f.value("blocks", json::array())) {
            if (b.value("block", -1) != block || !b.contains("rect") || b["rect"].size() != 4) continue;
            for (int k = 0; k < 4; ++k) r[k] = b["rect"][size_t(k)].get<int>();
            return true;
        }
    }
    return false;
}

pack::Canvas achievementBackground(const int window[4])
{
    pack::Canvas c(960, 540, 0x000000ffu);
    pack::starrySky(c, 29);
    pack::drawCaptionCentred(c, "ACHIEVEMENTS", 0, 18, 960, 48, 5, 0xffd040ffu);
    // The frame around the list window, a little outside it.
    pack::panel(c, window[0] - 8, window[1] - 8, window[2] + 16, window[3] + 16);
    return c;
}

pack::Canvas achievementNames()
{
    static const char* const kNames[15] = {
        "DOWN 100 FIGHTERS", "DOWN 50 RAIDERS", "RUSH 10 TIMES",  "USE 10 BOMBS",  "FIRST SIGN-IN",
        "LEGEND PILOT",      "MASTER OF SKIES", "OWN THE FALCON", "OWN THE HAWK",  "UPGRADE A CRAFT",
        "FALCON AT LEVEL 2", "HAWK AT LEVEL 2", "FIRST BOMB",     "CLEAR LEVEL 6", "DEFEAT FROST LANCER",
    };
    pack::Canvas c(270, 450, 0x00000000u);
    for (int i = 0; i < 15; ++i) pack::drawCaption(c, kNames[i], 0, 30 * i + 8, 2, 0xffffffffu);
    return c;
}

pack::Canvas hangarBackground(const int track[4])
{
    pack::Canvas c(960, 540, 0x000000ffu);
    pack::starrySky(c, 24);
    // The deck under the crafts, with the carousel's track as a lit band.
    const int horizon = 250;
    for (int y = horizon; y < 540; ++y) fillOpaque(c, 0, y, 960, 1, {16, 26, 52}, 150 + (y - horizon) / 3);
    for (int k = -12; k <= 12; ++k)
        for (int y = horizon; y < 540; ++y)
            blendOpaque(c, 480 + k * 40 + (k * 40 * (y - horizon)) / 80, y, {70, 110, 170}, 90);
    const int cy = track[1] + track[3] / 2;
    for (int d = -24; d <= 24; ++d) fillOpaque(c, 0, cy + d, 960, 1, {0x6a, 0xa0, 0xd8}, 70 - std::abs(d) * 2);
    fillOpaque(c, 0, cy - 1, 960, 2, {0x9a, 0xc8, 0xf0}, 200);
    return c;
}

bool run(const pack::PackContext& ctx)
{
    try {
        json achievement, hangar;
        if (!readJson(ctx.sourceDir + "/ui/screens/achievement.json", achievement) ||
            !readJson(ctx.sourceDir + "/ui/screens/bossshop.json", hangar))
            return false;
        int window[4], track[4];
        if (!blockRect(achievement, 29, 15, window))
            return fail("achievement.json has no list window (form 29 block 15)");
        if (!blockRect(hangar, 1, 17, track)) return fail("bossshop.json has no carousel area (form 1 block 17)");
        const bool a = pack::writeGuiPicture(ctx, "bossfrontart", "ahv.gifjpic", achievementBackground(window));
        const bool b = pack::writeGuiPicture(ctx, "bossfrontart", "wenzi.gifppic", achievementNames());
        const bool c = pack::writeGuiPicture(ctx, "bossfrontart", "shopbg.gifjpic", hangarBackground(track));
        return a && b && c;
    } catch (const json::exception& e) {
        return fail(std::string("bad source: ") + e.what());
    }
}

}  // namespace

bool pack::bossFrontArtStep(const PackContext& ctx) { return run(ctx); }
