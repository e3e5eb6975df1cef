// Full-screen pictures of the achievements and the craft hangar: "ahv" (the achievements'
// background with its title and the frame around the list window of form 29), "wenzi" (the
// fifteen achievement names, strips of 270 x 30 from the top) and "shopbg" (the hangar's
// background: a deck under the night sky with the carousel's track). The window and track
// positions follow the screens' own UI files.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "builder/BitmapFont.h"
#include "builder/ByteWriter.h"
#include "builder/Picture.h"
#include "vornpack/PackStep.h"

namespace {

using nlohmann::json;

bool fail(const std::string& what)
{
    std::fprintf(stderr, "vornpack bossfrontart: %s\n", what.c_str());
    return false;
}

struct Rgb {
    int r, g, b;
};

void blend(pack::Canvas& c, int x, int y, Rgb col, int alpha)
{
    if (x < 0 || y < 0 || x >= c.width || y >= c.height || alpha <= 0) return;
    alpha = std::min(alpha, 255);
    uint8_t* p = &c.rgba[(size_t(y) * size_t(c.width) + size_t(x)) * 4];
    p[0] = uint8_t(p[0] + (col.r - p[0]) * alpha / 255);
    p[1] = uint8_t(p[1] + (col.g - p[1]) * alpha / 255);
    p[2] = uint8_t(p[2] + (col.b - p[2]) * alpha / 255);
    p[3] = 255;
}

void fill(pack::Canvas& c, int x0, int y0, int w, int h, Rgb col, int alpha)
{
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) blend(c, x, y, col, alpha);
}

// A panel: translucent dark blue with a two-pixel light-blue border.
void panel(pack::Canvas& c, int x, int y, int w, int h)
{
    fill(c, x, y, w, h, {0x1a, 0x2a, 0x50}, 0xe0);
    const Rgb border{0x6a, 0xa0, 0xd8};
    fill(c, x, y, w, 2, border, 255);
    fill(c, x, y + h - 2, w, 2, border, 255);
    fill(c, x, y, 2, h, border, 255);
    fill(c, x + w - 2, y, 2, h, border, 255);
}

void sky(pack::Canvas& c, uint32_t seed)
{
    const Rgb top{0x0b, 0x14, 0x30}, bottom{0x1c, 0x2c, 0x5c};
    for (int y = 0; y < c.height; ++y) {
        const int t = c.height > 1 ? y * 255 / (c.height - 1) : 0;
        const Rgb row{top.r + (bottom.r - top.r) * t / 255, top.g + (bottom.g - top.g) * t / 255,
                      top.b + (bottom.b - top.b) * t / 255};
        for (int x = 0; x < c.width; ++x) blend(c, x, y, row, 255);
    }
    // A fixed little generator, so the pack is the same on every build.
    uint32_t s = seed;
    auto next = [&s]() {
        s = s * 1664525u + 1013904223u;
        return s >> 8;
    };
    for (int i = 0; i < c.width * c.height / 2600; ++i) {
        const int x = int(next() % uint32_t(c.width)), y = int(next() % uint32_t(c.height));
        const int bright = 120 + int(next() % 136);
        blend(c, x, y, {230, 236, 255}, bright);
        if (bright > 235)
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                blend(c, x + dx, y + dy, {230, 236, 255}, bright / 3);
    }
}

bool readJson(const std::string& path, json& out)
{
    std::ifstream in(path);
    if (!in) return fail("cannot read " + path);
    out = json::parse(in, nullptr, false, true);
    if (out.is_discarded()) return fail(path + " is not valid JSON");
    return true;
}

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
    sky(c, 29);
    pack::drawCaptionCentred(c, "ACHIEVEMENTS", 0, 18, 960, 48, 5, 0xffd040ffu);
    // The frame around the list window, a little outside it.
    panel(c, window[0] - 8, window[1] - 8, window[2] + 16, window[3] + 16);
    return c;
}

pack::Canvas achievementNames()
{
    static const char* const kNames[15] = {
        "DOWN 100 FIGHTERS", "DOWN 50 RAIDERS",  "RUSH 10 TIMES",     "USE 10 BOMBS",      "FIRST SIGN-IN",
        "LEGEND PILOT",      "MASTER OF SKIES",  "OWN THE FALCON",    "OWN THE HAWK",      "UPGRADE A CRAFT",
        "FALCON AT LEVEL 2", "HAWK AT LEVEL 2",  "FIRST BOMB",        "CLEAR LEVEL 6",     "DEFEAT FROST LANCER",
    };
    pack::Canvas c(270, 450, 0x00000000u);
    for (int i = 0; i < 15; ++i) pack::drawCaption(c, kNames[i], 0, 30 * i + 8, 2, 0xffffffffu);
    return c;
}

pack::Canvas hangarBackground(const int track[4])
{
    pack::Canvas c(960, 540, 0x000000ffu);
    sky(c, 24);
    // The deck under the crafts, with the carousel's track as a lit band.
    const int horizon = 250;
    for (int y = horizon; y < 540; ++y) fill(c, 0, y, 960, 1, {16, 26, 52}, 150 + (y - horizon) / 3);
    for (int k = -12; k <= 12; ++k)
        for (int y = horizon; y < 540; ++y) blend(c, 480 + k * 40 + (k * 40 * (y - horizon)) / 80, y, {70, 110, 170}, 90);
    const int cy = track[1] + track[3] / 2;
    for (int d = -24; d <= 24; ++d) fill(c, 0, cy + d, 960, 1, {0x6a, 0xa0, 0xd8}, 70 - std::abs(d) * 2);
    fill(c, 0, cy - 1, 960, 2, {0x9a, 0xc8, 0xf0}, 200);
    return c;
}

bool putJpeg(const pack::PackContext& ctx, const std::string& name, const pack::Canvas& c)
{
    const std::vector<uint8_t> bytes = pack::encodeJpegPicture(c);
    if (bytes.empty()) return fail("cannot encode " + name);
    if (!pack::writeFile(ctx.outDir + "/gui_pic/" + name, bytes)) return fail("cannot write " + name);
    return true;
}

bool putPng(const pack::PackContext& ctx, const std::string& name, const pack::Canvas& c)
{
    const std::vector<uint8_t> bytes = pack::encodePng(c);
    if (bytes.empty()) return fail("cannot encode " + name);
    if (!pack::writeFile(ctx.outDir + "/gui_pic/" + name, bytes)) return fail("cannot write " + name);
    return true;
}

bool run(const pack::PackContext& ctx)
{
    try {
        json achievement, hangar;
        if (!readJson(ctx.sourceDir + "/ui/screens/achievement.json", achievement) ||
            !readJson(ctx.sourceDir + "/ui/screens/bossshop.json", hangar))
            return false;
        int window[4], track[4];
        if (!blockRect(achievement, 29, 15, window)) return fail("achievement.json has no list window (form 29 block 15)");
        if (!blockRect(hangar, 1, 17, track)) return fail("bossshop.json has no carousel area (form 1 block 17)");
        const bool a = putJpeg(ctx, "ahv.gifjpic", achievementBackground(window));
        const bool b = putPng(ctx, "wenzi.gifppic", achievementNames());
        const bool c = putJpeg(ctx, "shopbg.gifjpic", hangarBackground(track));
        return a && b && c;
    } catch (const json::exception& e) {
        return fail(std::string("bad source: ") + e.what());
    }
}

}  // namespace

VORNPACK_STEP(bossfrontart, 45, run);
