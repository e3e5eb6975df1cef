// The full-screen pictures of the logo, the title, the help, about and music screens, the
// game-over screen and the notice board, drawn in the front end's common look: a night-sky
// gradient with stars, dark blue panels with a light-blue border, buttons coloured by role.
// What lines up with the screens is read where the game has it: the main menu's panel and the
// game-over back area from their forms (data/ui/screens), the notice board's gifts from
// data/ui/layout.json.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "builder/BitmapFont.h"
#include "builder/Picture.h"
#include "builder/Png.h"
#include "builder/Sketch.h"
#include "vornpack/GuiPicture.h"
#include "vornpack/JsonSource.h"
#include "vornpack/PackStep.h"

namespace {

using pack::blendRect;
using pack::Canvas;
using pack::panel;

constexpr const char* kStep = "title art";
constexpr int W = 960, H = 540;
constexpr uint32_t kSkyTop = 0x0b1430ffu, kSkyBottom = 0x1c2c5cffu;
constexpr uint32_t kBorder = 0x6aa0d8ffu;
constexpr uint32_t kGold = 0xc08030ffu, kRed = 0xb03030ffu, kWhite = 0xffffffffu;

uint8_t channel(uint32_t c, int shift) { return uint8_t((c >> shift) & 0xff); }

uint32_t rgba(int r, int g, int b, int a)
{
    return uint32_t(r & 0xff) << 24 | uint32_t(g & 0xff) << 16 | uint32_t(b & 0xff) << 8 | uint32_t(a & 0xff);
}

uint32_t mix(uint32_t a, uint32_t b, float t)
{
    auto m = [&](int s) {
        return int(float(channel(a, s)) + (float(channel(b, s)) - float(channel(a, s))) * t + 0.5f);
    };
    return rgba(m(24), m(16), m(8), m(0));
}

// Paints the colour over what is there by its alpha; the canvas keeps its own alpha or gains.
void blend(Canvas& c, int x, int y, uint32_t colour)
{
    if (x < 0 || y < 0 || x >= c.width || y >= c.height) return;
    const uint32_t under = c.pixel(x, y);
    const float a = float(channel(colour, 0)) / 255.0f;
    const float ua = float(channel(under, 0)) / 255.0f;
    const float out = a + ua * (1 - a);
    if (out <= 0) return;
    auto ch = [&](int s) {
        return int((float(channel(colour, s)) * a + float(channel(under, s)) * ua * (1 - a)) / out + 0.5f);
    };
    c.setPixel(x, y, rgba(ch(24), ch(16), ch(8), int(out * 255 + 0.5f)));
}

// A ridge of peaks: the height of each column from a few triangle waves.
void mountains(Canvas& c, int base, int height, int period, int phase, uint32_t colour)
{
    for (int x = 0; x < c.width; ++x) {
        const int p = (x + phase) % period;
        const int tri = p < period / 2 ? p : period - p;
        const int p2 = (x * 3 + phase * 7) % (period / 2 + 17);
        const int tri2 = p2 < (period / 2 + 17) / 2 ? p2 : (period / 2 + 17) - p2;
        const int top = base - tri * height * 2 / period - tri2 / 4;
        for (int y = std::max(0, top); y < c.height; ++y) blend(c, x, y, colour);
    }
}

void button(Canvas& c, int x, int y, int w, int h, uint32_t colour, const std::string& caption, int scale)
{
    const uint32_t edge = mix(colour, 0x000000ffu, 0.45f);
    c.fillRect(x, y, w, h, edge);
    c.fillRect(x + 2, y + 2, w - 4, h - 4, colour);
    c.fillRect(x + 2, y + 2, w - 4, (h - 4) / 3, mix(colour, kWhite, 0.18f));
    pack::drawCaptionCentred(c, caption, x, y, w, h, scale, kWhite);
    c.carriedBy(x, y, w, h);
}

// A caption with a dark shadow, centred on x.
void title(Canvas& c, const std::string& text, int cx, int y, int scale, uint32_t colour, uint32_t shadow = 0x000000c0u)
{
    const int x = cx - pack::captionWidth(text, scale) / 2;
    const int d = std::max(2, scale / 2);
    Canvas s(c.width, c.height, 0);
    pack::drawCaption(s, text, x + d, y + d, scale, shadow);
    for (int j = 0; j < c.height; ++j)
        for (int i = 0; i < c.width; ++i)
            if (channel(s.pixel(i, j), 0)) blend(c, i, j, s.pixel(i, j));
    pack::drawCaption(c, text, x, y, scale, colour);
}

void craft(Canvas& c, int x, int y, int s)
{
    // A small fighter facing right: body, wing, tail fin and the engine's glow.
    blendRect(c, x, y, 12 * s, 3 * s, 0xc8d4e8ffu);
    blendRect(c, x + 12 * s, y + s, 3 * s, s, 0xc8d4e8ffu);
    blendRect(c, x + 4 * s, y + 3 * s, 5 * s, 2 * s, 0x8090b0ffu);
    blendRect(c, x + s, y - 2 * s, 2 * s, 2 * s, 0x8090b0ffu);
    blendRect(c, x + 8 * s, y, 2 * s, s, 0x40c0ffffu);
    blendRect(c, x - 3 * s, y + s, 3 * s, s, 0xffb040d0u);
    blendRect(c, x - 6 * s, y + s, 3 * s, s, 0xff802060u);
}

void fortress(Canvas& c, int cx, int base)
{
    const uint32_t wall = 0x0a1020ffu, light = 0xffd070ffu;
    blendRect(c, cx - 90, base - 60, 180, 60, wall);
    blendRect(c, cx - 30, base - 130, 60, 130, wall);
    blendRect(c, cx - 110, base - 95, 34, 95, wall);
    blendRect(c, cx + 76, base - 95, 34, 95, wall);
    for (int k = 0; k < 4; ++k) blendRect(c, cx - 110 + k * 10, base - 103, 6, 8, wall);
    for (int k = 0; k < 4; ++k) blendRect(c, cx + 76 + k * 10, base - 103, 6, 8, wall);
    blendRect(c, cx - 4, base - 150, 8, 20, wall);
    for (int k = 0; k < 3; ++k) blendRect(c, cx - 12 + k * 10, base - 110 + k * 22, 5, 8, light);
    blendRect(c, cx - 60, base - 40, 6, 8, light);
    blendRect(c, cx + 50, base - 44, 6, 8, light);
}

Canvas night(uint32_t seed)
{
    Canvas c(W, H, 0);
    pack::starrySky(c, seed, {kSkyTop, kSkyBottom, 140, H * 2 / 3});
    mountains(c, 470, 160, 300, 40, 0x24386aff);
    mountains(c, 520, 110, 210, 0, 0x121e3cff);
    return c;
}

Canvas logo()
{
    Canvas c(W, H, 0);
    pack::starrySky(c, 7, {0x060a1cffu, 0x142248ffu, 60, H * 2 / 3});
    // The emblem: a gold diamond with a wing across it.
    const int cx = 480, cy = 190;
    for (int dy = -70; dy <= 70; ++dy) {
        const int half = 70 - std::abs(dy);
        for (int dx = -half; dx <= half; ++dx) {
            const bool rim = half - std::abs(dx) < 5 || 70 - std::abs(dy) < 5;
            blend(c, cx + dx, cy + dy, rim ? 0xf0c860ffu : 0x1c2c5cffu);
        }
    }
    blendRect(c, cx - 110, cy - 8, 220, 10, 0xe0e8f8ffu);
    blendRect(c, cx - 80, cy + 2, 160, 8, 0x9fb4d8ffu);
    pack::drawCaptionCentred(c, "V", cx - 30, cy - 60, 60, 50, 6, 0xf0c860ffu);
    title(c, "VORNHOLD", 480, 300, 9, 0xf0c860ffu);
    title(c, "STUDIO", 480, 390, 4, 0xc8d4e8ffu);
    return c;
}

// The main menu's panel (form 18 block 1) stands in the middle of the picture with the title:
// the name is centred on it in the band above it, the motto stands beside it on its bottom line.
Canvas cover(const int* menuPanel)
{
    Canvas c = night(11);
    fortress(c, 700, 430);
    mountains(c, 560, 60, 180, 90, 0x0a1226ff);
    craft(c, 180, 260, 6);
    craft(c, 90, 330, 3);
    if (menuPanel) {
        const int* p = menuPanel;
        title(c, "VORNHOLD", p[0] + p[2] / 2, (p[1] - 7 * 8) / 2, 8, 0xf0c860ffu, 0x0a0e20e0u);
        title(c, "DEFEND THE SKY FORTRESS", 790, p[1] + p[3] - 7 * 2, 2, 0xc8d4e8ffu);
    }
    return c;
}

Canvas help()
{
    Canvas c = night(23);
    panel(c, 80, 40, 800, 400);
    title(c, "HOW TO PLAY", 480, 62, 4, 0xf0c860ffu);
    const char* lines[] = {
        "HOLD LEFT OR RIGHT TO FLY",
        "TOUCH THE SKY TO AIM - THE GUN FIRES BY ITSELF",
        "BOMB, ICE, FIRE, STAR: TAP AN ITEM TO USE IT",
        "SKILL: FIRES WHILE ITS CHARGE LASTS",
        "PICK UP COINS AND CRYSTALS, UPGRADE WITH UP",
        "II PAUSES THE BATTLE",
    };
    int y = 130;
    for (const char* l : lines) {
        c.fillRect(120, y + 4, 8, 8, 0xf0c860ffu);
        pack::drawCaption(c, l, 144, y, 2, kWhite);
        y += 46;
    }
    return c;
}

Canvas lostSky()
{
    Canvas c(W, H, 0);
    pack::starrySky(c, 31, {0x1a0612ffu, 0x3a1424ffu, 50, H * 2 / 3});
    mountains(c, 470, 160, 300, 40, 0x2a1020ff);
    mountains(c, 520, 110, 210, 0, 0x140810ff);
    return c;
}

Canvas band()
{
    Canvas c(W, H, 0);
    blendRect(c, 0, 180, W, 180, 0x000000b0u);
    blendRect(c, 0, 178, W, 2, kBorder);
    blendRect(c, 0, 360, W, 2, kBorder);
    return c;
}

Canvas gameOver()
{
    Canvas c(W, H, 0);
    title(c, "GAME OVER", 480, 206, 14, 0xff6a5aff);
    title(c, "THE FORTRESS HAS FALLEN", 480, 318, 3, 0xe0d0d0ffu);
    return c;
}

// The game-over screen puts this picture's right and bottom edges on the view's: the button
// fills its back area (form 39 block 4) and the picture reaches from there to the corner.
Canvas backButton(const int area[4])
{
    Canvas c(W - area[0], H - area[1], 0);
    button(c, 0, 0, area[2], area[3], kRed, "BACK", 3);
    return c;
}

// The board with a row for each gift, at the gift's touch rectangle, and its close button (the
// rectangles of ST_CG::GIFT_RECT_DATA); each row names the gift's level and coins.
Canvas board(const int rects[4][4], const int levels[3], const int coins[3])
{
    Canvas c(W, H, 0);
    panel(c, 120, 40, 720, 460, 0x1a2a50f0u);
    pack::drawCaption(c, "NOTICE BOARD", 150, 78, 4, 0xf0c860ffu);
    button(c, rects[3][0], rects[3][1], rects[3][2], rects[3][3], kRed, "X", 4);
    for (int k = 0; k < 3; ++k) {
        // The row's panel reaches 6 above and below the gift and as far right of it as its text
        // starts from its left.
        const int* r = rects[k];
        const int y = r[1];
        panel(c, 150, y - 6, r[0] + r[2] + 26 - 150, r[3] + 12, 0x0e1838ffu, 0x3a5a8cffu);
        pack::drawCaption(c, "CLEAR LEVEL " + std::to_string(int64_t(levels[k]) + 1), 176, y + 10, 3, kWhite);
        pack::drawCaption(c, std::to_string(coins[k]) + " COINS", 176, y + 40, 2, 0xf0c860ffu);
    }
    pack::drawCaption(c, "A GIFT OPENS ON A DAY AFTER ITS LEVEL IS CLEARED", 150, 458, 2, 0xc8d4e8ffu);
    return c;
}

// A gift's mark, the size of its touch rectangle (the three gifts share one picture).
Canvas gift(const int rect[4], bool taken)
{
    Canvas c(rect[2], rect[3], 0);
    button(c, 0, 0, rect[2], rect[3], taken ? 0x4a5a6aff : kGold, taken ? "TAKEN" : "GIFT", 3);
    return c;
}

bool fail(const std::string& what) { return pack::stepFail(kStep, what); }

bool run(const pack::PackContext& ctx)
{
    pack::ArtLayout layout;
    int menuPanel[4], backArea[4], gifts[4][4], giftLevels[3], giftCoins[3];
    if (!pack::readArtLayout(ctx, kStep, layout) ||
        !pack::layoutNumbers(kStep, layout, "ST_CG::GIFT_RECT_DATA", 16, &gifts[0][0]) ||
        !pack::layoutNumbers(kStep, layout, "ST_CG::kGiftLevel", 3, giftLevels) ||
        !pack::layoutNumbers(kStep, layout, "ST_CG::kGiftCoins", 3, giftCoins) ||
        !pack::readFormBlockRect(ctx, kStep, "mainmenu.json", 18, 1, menuPanel) ||
        !pack::readFormBlockRect(ctx, kStep, "title.json", 39, 4, backArea))
        return false;
    const std::string screens = ctx.sourceDir + "/ui/screens/";
    // The title needs the band above the panel.
    if (!pack::onDesignScreen(menuPanel) || menuPanel[1] < 7 * 8)
        return fail(screens + "mainmenu.json: the menu's panel leaves no room for the title above it");
    if (!pack::onDesignScreen(backArea))
        return fail(screens + "title.json: the game-over back area lies off the screen");
    for (const int* r : gifts)
        if (!pack::onDesignScreen(r))
            return fail(layout.path + ": a rectangle of ST_CG::GIFT_RECT_DATA lies off the screen");
    bool ok = true;
    ok = pack::writeGuiPicture(ctx, kStep, "logo.gifjpic", logo()) && ok;
    ok = pack::writeGuiPicture(ctx, kStep, "coverbg.gifjpic", cover(menuPanel)) && ok;
    ok = pack::writeGuiPicture(ctx, kStep, "cover.gifjpic", cover(nullptr)) && ok;
    ok = pack::writeGuiPicture(ctx, kStep, "shopbg.gifppic", night(5)) && ok;
    ok = pack::writeGuiPicture(ctx, kStep, "about.gifjpic", help()) && ok;
    ok = pack::writeGuiPicture(ctx, kStep, "didi7.gifjpic", lostSky()) && ok;
    ok = pack::writeGuiPicture(ctx, kStep, "dis.gifppic", band()) && ok;
    ok = pack::writeGuiPicture(ctx, kStep, "gameover.gifppic", gameOver()) && ok;
    ok = pack::writeGuiPicture(ctx, kStep, "fanhui.gifppic", backButton(backArea)) && ok;
    ok = pack::writeGuiPicture(ctx, kStep, "gonggao.gifppic", board(gifts, giftLevels, giftCoins)) && ok;
    ok = pack::writeGuiPicture(ctx, kStep, "want.gifppic", gift(gifts[0], false)) && ok;
    ok = pack::writeGuiPicture(ctx, kStep, "have.gifppic", gift(gifts[0], true)) && ok;
    return ok;
}

}  // namespace

bool pack::titleArtStep(const PackContext& ctx) { return run(ctx); }
