// Full-screen pictures of the achievements and the craft hangar: "ahv" (the achievements'
// background with its title and the frame around the list window of form 29), "wenzi" (the
// fifteen achievement names, strips from the top) and "shopbg" (the hangar's background: a deck
// under the night sky with the carousel's track). The window and track positions follow the
// screens' own UI files, the strips' size data/ui/layout.json.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "builder/BitmapFont.h"
#include "builder/Picture.h"
#include "builder/Sketch.h"
#include "vornpack/GuiPicture.h"
#include "vornpack/JsonSource.h"
#include "vornpack/PackStep.h"

namespace {

using pack::blendOpaque;
using pack::fillOpaque;

constexpr const char* kStep = "bossfrontart";

bool fail(const std::string& what) { return pack::stepFail(kStep, what); }

pack::Canvas achievementBackground(const int window[4])
{
    pack::Canvas c(960, 540, 0x000000ffu);
    pack::starrySky(c, 29);
    pack::drawCaptionCentred(c, "ACHIEVEMENTS", 0, 18, 960, 48, 5, 0xffd040ffu);
    // The frame around the list window, a little outside it.
    pack::panel(c, window[0] - 8, window[1] - 8, window[2] + 16, window[3] + 16);
    return c;
}

// One strip a name, as the list cuts them (ST_Achievement::kNameW x kNameH).
pack::Canvas achievementNames(int w, int h)
{
    static const char* const kNames[15] = {
        "DOWN 100 FIGHTERS", "DOWN 50 RAIDERS", "RUSH 10 TIMES",  "USE 10 BOMBS",  "FIRST SIGN-IN",
        "LEGEND PILOT",      "MASTER OF SKIES", "OWN THE FALCON", "OWN THE HAWK",  "UPGRADE A CRAFT",
        "FALCON AT LEVEL 2", "HAWK AT LEVEL 2", "FIRST BOMB",     "CLEAR LEVEL 6", "DEFEAT FROST LANCER",
    };
    pack::Canvas c(w, 15 * h, 0x00000000u);
    for (int i = 0; i < 15; ++i) pack::drawCaption(c, kNames[i], 0, h * i + (h - 7 * 2) / 2, 2, 0xffffffffu);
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
    // The list window (form 29 block 15) and the carousel area (form 1 block 17).
    int window[4], track[4], name[2];
    pack::ArtLayout layout;
    if (!pack::readFormBlockRect(ctx, kStep, "achievement.json", 29, 15, window) ||
        !pack::readFormBlockRect(ctx, kStep, "bossshop.json", 1, 17, track) ||
        !pack::readArtLayout(ctx, kStep, layout) ||
        !pack::layoutNumbers(kStep, layout, "ST_Achievement::kNameW", 1, &name[0]) ||
        !pack::layoutNumbers(kStep, layout, "ST_Achievement::kNameH", 1, &name[1]))
        return false;
    if (name[0] < 1 || name[0] > 960 || name[1] < 14 || name[1] > 60)
        return fail(layout.path + ": the achievement name strips are not 1 to 960 by 14 to 60");
    const bool a = pack::writeGuiPicture(ctx, kStep, "ahv.gifjpic", achievementBackground(window));
    const bool b = pack::writeGuiPicture(ctx, kStep, "wenzi.gifppic", achievementNames(name[0], name[1]));
    const bool c = pack::writeGuiPicture(ctx, kStep, "shopbg.gifjpic", hangarBackground(track));
    return a && b && c;
}

}  // namespace

bool pack::bossFrontArtStep(const PackContext& ctx) { return run(ctx); }
