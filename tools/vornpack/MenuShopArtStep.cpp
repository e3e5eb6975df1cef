// The main menu's and the craft shop's pictures of "gui_pic/", drawn here:
// the more-games icon "more", the daily gift panel "mf", the shop's backdrop and mask
// "tkxz" and its six weapon previews "weaponimg1" to "weaponimg6". The shop's preview windows
// and craft card are read from data/ui/screens/shop.json, so that the backdrop frames them where
// the screen draws them; the icon's size, the claim button and the previews' tops in their
// windows from data/ui/layout.json.
#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "builder/BitmapFont.h"
#include "builder/Picture.h"
#include "builder/Sketch.h"
#include "vornpack/GuiPicture.h"
#include "vornpack/JsonSource.h"
#include "vornpack/PackStep.h"

namespace {

using pack::Canvas;
using pack::mixColour;

constexpr const char* kStep = "menu art";

bool fail(const std::string& what) { return pack::stepFail(kStep, what); }

void fillCircle(Canvas& c, int cx, int cy, int r, uint32_t colour)
{
    for (int j = -r; j <= r; ++j)
        for (int i = -r; i <= r; ++i)
            if (i * i + j * j <= r * r) c.setPixel(cx + i, cy + j, colour);
}

void button(Canvas& c, int x, int y, int w, int h, uint32_t colour, const std::string& caption, int scale)
{
    pack::box(c, x, y, w, h, colour, mixColour(colour, 0xffffffffu, 1, 2), 2);
    pack::drawCaptionCentred(c, caption, x, y, w, h, scale, 0xffffffffu);
    c.carriedBy(x, y, w, h);
}

void caption(Canvas& c, const std::string& text, int cx, int y, int scale, uint32_t colour)
{
    pack::drawCaption(c, text, cx - pack::captionWidth(text, scale) / 2, y, scale, colour);
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

bool layoutRect(const pack::ArtLayout& layout, const char* key, Rect& out)
{
    int r[4];
    if (!pack::layoutNumbers(kStep, layout, key, 4, r)) return false;
    if (!pack::onDesignScreen(r)) return fail(layout.path + ": " + key + " lies off the screen");
    out = {r[0], r[1], r[2], r[3]};
    return true;
}

bool formRect(const std::string& path, const nlohmann::json& screen, int form, int block, Rect& out)
{
    int r[4];
    if (!pack::formBlockRect(kStep, path, screen, form, block, r)) return false;
    out = {r[0], r[1], r[2], r[3]};
    return true;
}

// The icon is the size of the menu's touch rectangle for it.
bool writeMoreIcon(const pack::PackContext& ctx, const pack::ArtLayout& layout)
{
    Rect icon;
    if (!layoutRect(layout, "ST_MainMenu::kMoreIconRect", icon)) return false;
    if (icon.w < 72 || icon.h < 72) return fail(layout.path + ": the more-games icon is under 72 x 72");
    const int w = icon.w, h = icon.h;
    Canvas c(w, h, 0x00000000u);
    pack::box(c, 4, 4, w - 8, h - 8, 0x2080a0ffu, 0x8fd0e0ffu, 2);
    // Three little screens of other games.
    const int left = (w - 52) / 2;
    c.fillRect(left, 14, 14, 14, 0xf0c040ffu);
    c.fillRect(left + 19, 14, 14, 14, 0x30a060ffu);
    c.fillRect(left + 38, 14, 14, 14, 0xb03030ffu);
    pack::drawCaptionCentred(c, "MORE", 6, 34, w - 12, 18, 2, 0xffffffffu);
    pack::drawCaptionCentred(c, "GAMES", 6, 52, w - 12, 18, 2, 0xffffffffu);
    return pack::writeGuiPicture(ctx, kStep, "more.gifppic", c);
}

// The gift panel over a dimmed screen (the picture is the screen's size, centred on it); its
// claim button lies where the menu takes the claim.
bool writeGift(const pack::PackContext& ctx, const pack::ArtLayout& layout)
{
    Rect claim;
    int amounts[3];
    if (!layoutRect(layout, "ST_MainMenu::kGiftClaimRect", claim) ||
        !pack::layoutNumbers(kStep, layout, "ST_MainMenu::kDailyGift", 3, amounts))
        return false;
    const int w = 500, h = 400, left = 480 - w / 2, top = 270 - h / 2;
    Canvas c(960, 540, 0x000000a0u);
    pack::box(c, left, top, w, h, 0x1a2a50ffu, 0x6aa0d8ffu, 2);
    c.fillRect(left + 2, top + 2, w - 4, 56, 0x203870ffu);
    pack::drawCaptionCentred(c, "DAILY GIFT", left, top + 8, w, 44, 4, 0xfff0a0ffu);
    pack::drawCaptionCentred(c, "A PRESENT FOR TODAY'S FLIGHT", left, top + 66, w, 24, 2, 0xa0c0e8ffu);
    struct Gift {
        const char* what;
        std::string count;
        uint32_t colour;
    } gifts[] = {{"COINS", std::to_string(amounts[0]), 0xf0c020ffu},
                 {"BOMB", "X" + std::to_string(amounts[1]), 0xc04040ffu},
                 {"ICE", "X" + std::to_string(amounts[2]), 0x40a0c0ffu}};
    for (int k = 0; k < 3; ++k) {
        const int x = left + 40 + k * 148, y = top + 110;
        pack::box(c, x, y, 124, 150, 0x305080ffu, 0x6aa0d8ffu, 2);
        fillCircle(c, x + 62, y + 52, 30, gifts[k].colour);
        fillCircle(c, x + 62, y + 52, 14, mixColour(gifts[k].colour, 0xffffffffu, 1, 2));
        pack::drawCaptionCentred(c, gifts[k].count.c_str(), x, y + 88, 124, 28, 3, 0xffffffffu);
        pack::drawCaptionCentred(c, gifts[k].what, x, y + 118, 124, 24, 2, 0xffe070ffu);
    }
    button(c, claim.x, claim.y, claim.w, claim.h, 0x30a060ffu, "TAKE IT", 4);
    return pack::writeGuiPicture(ctx, kStep, "mf.gifppic", c);
}

// The shop's backdrop, also its mask: everything outside the two preview windows is painted
// from it again over the scrolling previews.
bool writeShopBackdrop(const pack::PackContext& ctx, const Rect& winA, const Rect& winB, const Rect& card)
{
    Canvas c(960, 540, 0x000000ffu);
    pack::starrySky(c, 7u, {0x0b1430ffu, 0x1c2c5cffu, 200});
    caption(c, "CRAFT SHOP", 480, 20, 4, 0x000000ffu);
    caption(c, "CRAFT SHOP", 480, 18, 4, 0xfff0a0ffu);
    pack::panel(c, card.x, card.y, card.w, card.h);
    pack::panel(c, winB.x, card.y, winB.w, card.h);
    for (const Rect& w : {winA, winB}) {
        c.fillRect(w.x - 3, w.y - 3, w.w + 6, w.h + 6, 0x6aa0d8ffu);
        c.fillRect(w.x - 1, w.y - 1, w.w + 2, w.h + 2, 0x10182cffu);
        // The preview screens: deep blue with a faint grid.
        c.fillRect(w.x, w.y, w.w, w.h, 0x050a1cffu);
        for (int gx = w.x + 20; gx < w.x + w.w; gx += 20) c.fillRect(gx, w.y, 1, w.h, 0x0e1a38ffu);
        for (int gy = w.y + 20; gy < w.y + w.h; gy += 20) c.fillRect(w.x, gy, w.w, 1, 0x0e1a38ffu);
    }
    caption(c, "USE THE ARROWS TO CHOOSE YOUR CRAFT", 410, 478, 2, 0xa0c0e8ffu);
    return pack::writeGuiPicture(ctx, kStep, "tkxz.gifjpic", c, 92);
}

// A shot: a bright core in a glow of the colour.
void shot(Canvas& c, int x, int y, int w, int h, uint32_t colour)
{
    c.fillRect(x - 2, y - 2, w + 4, h + 4, (colour & 0xffffff00u) | 0x60u);
    c.fillRect(x, y, w, h, colour);
    c.fillRect(x + w / 4, y + h / 4, std::max(1, w / 2), std::max(1, h / 2), 0xffffffffu);
}

// The weapon previews. Each is as tall as sits its middle on its window's where the shop's top
// for it allows (the drawing moves down by half of what it gained); one whose top is at or below
// the window's middle keeps its own height and hangs from there.
bool writeWeapons(const pack::PackContext& ctx, const pack::ArtLayout& layout, const Rect windows[2])
{
    int tops[6][2], pictures[3][2];
    if (!pack::layoutNumbers(kStep, layout, "ST_SHOP::pictureTop", 12, &tops[0][0]) ||
        !pack::layoutNumbers(kStep, layout, "ST_SHOP::tabPicture", 6, &pictures[0][0]))
        return false;
    struct Weapon {
        int width, height;  // the height it is drawn for
        void (*draw)(Canvas& c, int dy);
    };
    static const Weapon kWeapons[6] = {
        {260, 96,
         [](Canvas& c, int dy) {  // craft 5's twin cannons
             for (int k = 0; k < 6; ++k) {
                 shot(c, 8 + k * 42, dy + 24 + (k % 2) * 4, 22, 6, 0x80e0ffffu);
                 shot(c, 20 + k * 42, dy + 64 - (k % 2) * 4, 22, 6, 0x80e0ffffu);
             }
         }},
        {300, 34,
         [](Canvas& c, int dy) {  // craft 5's beam
             c.fillRect(0, dy + 6, 300, 22, 0x40a0ff50u);
             c.fillRect(0, dy + 11, 300, 12, 0x80e0ffffu);
             c.fillRect(0, dy + 15, 300, 4, 0xffffffffu);
             for (int x = 10; x < 300; x += 37) shot(c, x, dy + 4, 6, 4, 0xc0f0ffffu);
         }},
        {240, 64,
         [](Canvas& c, int dy) {  // craft 7's fan of needles
             for (int k = 0; k < 5; ++k)
                 for (int r = 0; r < 3; ++r)
                     shot(c, 6 + k * 46 + r * 6, dy + 8 + r * 20 + (k % 2) * 4, 16, 4, 0xffc0ffffu);
         }},
        {200, 88,
         [](Canvas& c, int dy) {  // craft 7's homing missiles
             for (int k = 0; k < 3; ++k) {
                 const int x = 20 + k * 60, y = dy + 14 + k * 24;
                 c.fillRect(x - 20, y + 2, 20, 4, 0xff9030a0u);
                 c.fillRect(x - 34, y + 3, 14, 2, 0xff903060u);
                 c.fillRect(x, y, 26, 8, 0xd0a0d0ffu);
                 c.fillRect(x + 26, y + 2, 6, 4, 0xff4080ffu);
             }
         }},
        {260, 40,
         [](Canvas& c, int dy) {  // craft 6's heavy shells
             for (int k = 0; k < 4; ++k) shot(c, 10 + k * 64, dy + 10, 30, 18, 0xb0ffb0ffu);
         }},
        {320, 50,
         [](Canvas& c, int dy) {  // craft 6's flame wall
             for (int x = 0; x < 320; x += 4) {
                 const int half = 10 + int(8 * std::sin(x / 11.0)) + int(4 * std::sin(x / 5.0));
                 c.fillRect(x, dy + 25 - half - 4, 4, 2 * half + 8, 0x40c06050u);
                 c.fillRect(x, dy + 25 - half, 4, 2 * half, 0x90e070ffu);
                 c.fillRect(x, dy + 25 - half / 2, 4, half, 0xf0ffc0ffu);
             }
         }},
    };
    bool ok = true;
    for (int n = 1; n <= 6; ++n) {
        int shown = 0, tab = 0, window = 0;
        for (int t = 0; t < 3; ++t)
            for (int w = 0; w < 2; ++w)
                if (pictures[t][w] == n) {
                    ++shown;
                    tab = t;
                    window = w;
                }
        if (shown != 1)
            return fail(layout.path + ": weapon picture " + std::to_string(n) + " is not in exactly one window");
        const int* top = tops[tab * 2 + window];
        const int h = windows[window].h;
        if (top[0] < -540 || top[0] > 540 || top[1] < 0)
            return fail(layout.path + ": the top of weapon picture " + std::to_string(n) + " lies off the screen");
        const int centred = h - 2 * (top[0] + (top[1] ? h / top[1] : 0));
        const Weapon& weapon = kWeapons[n - 1];
        const int height = centred > 0 ? std::min(centred, 540) : weapon.height;
        Canvas c(weapon.width, height, 0);
        weapon.draw(c, (height - weapon.height) / 2);
        ok = pack::writeGuiPicture(ctx, kStep, "weaponimg" + std::to_string(n) + ".gifppic", c) && ok;
    }
    return ok;
}

bool run(const pack::PackContext& ctx)
{
    pack::ArtLayout layout;
    const std::string src = ctx.sourceDir + "/ui/screens/shop.json";
    nlohmann::json shop;
    if (!pack::readArtLayout(ctx, kStep, layout) || !pack::readJsonObject(kStep, src, shop)) return false;
    Rect windows[2], card;
    if (!formRect(src, shop, 10, 29, windows[0]) || !formRect(src, shop, 10, 30, windows[1]) ||
        !formRect(src, shop, 10, 41, card))
        return false;
    for (const Rect& w : windows)
        if (w.h < 0 || w.h > 540) return fail(src + ": a preview window of form 10 is not 0 to 540 high");
    bool ok = true;
    ok = writeMoreIcon(ctx, layout) && ok;
    ok = writeGift(ctx, layout) && ok;
    ok = writeShopBackdrop(ctx, windows[0], windows[1], card) && ok;
    ok = writeWeapons(ctx, layout, windows) && ok;
    return ok;
}

}  // namespace

bool pack::menuShopArtStep(const PackContext& ctx) { return run(ctx); }
