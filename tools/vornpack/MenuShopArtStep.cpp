// The main menu's and the craft shop's pictures of "gui_pic/", drawn here:
// the more-games icon "more", the daily gift panel "mf", the shop's backdrop and mask
// "tkxz" and its six weapon previews "weaponimg1" to "weaponimg6". The shop's preview windows
// and craft card are read from data/ui/screens/shop.json, so that the backdrop frames them where
// the screen draws them.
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

bool writeMoreIcon(const pack::PackContext& ctx)
{
    Canvas c(80, 80, 0x00000000u);
    pack::box(c, 4, 4, 72, 72, 0x2080a0ffu, 0x8fd0e0ffu, 2);
    // Three little screens of other games.
    c.fillRect(14, 14, 14, 14, 0xf0c040ffu);
    c.fillRect(33, 14, 14, 14, 0x30a060ffu);
    c.fillRect(52, 14, 14, 14, 0xb03030ffu);
    pack::drawCaptionCentred(c, "MORE", 6, 34, 68, 18, 2, 0xffffffffu);
    pack::drawCaptionCentred(c, "GAMES", 6, 52, 68, 18, 2, 0xffffffffu);
    return pack::writeGuiPicture(ctx, kStep, "more.gifppic", c);
}

// The gift panel over a dimmed screen (the picture is the screen's size, centred on it); its
// claim button lies where the menu takes the claim, (388, 370, 207, 88) of the screen.
bool writeGift(const pack::PackContext& ctx)
{
    const int w = 500, h = 400, left = 480 - w / 2, top = 270 - h / 2;
    Canvas c(960, 540, 0x000000a0u);
    pack::box(c, left, top, w, h, 0x1a2a50ffu, 0x6aa0d8ffu, 2);
    c.fillRect(left + 2, top + 2, w - 4, 56, 0x203870ffu);
    pack::drawCaptionCentred(c, "DAILY GIFT", left, top + 8, w, 44, 4, 0xfff0a0ffu);
    pack::drawCaptionCentred(c, "A PRESENT FOR TODAY'S FLIGHT", left, top + 66, w, 24, 2, 0xa0c0e8ffu);
    struct Gift {
        const char* what;
        const char* count;
        uint32_t colour;
    } gifts[] = {{"COINS", "200", 0xf0c020ffu}, {"BOMB", "X1", 0xc04040ffu}, {"ICE", "X2", 0x40a0c0ffu}};
    for (int k = 0; k < 3; ++k) {
        const int x = left + 40 + k * 148, y = top + 110;
        pack::box(c, x, y, 124, 150, 0x305080ffu, 0x6aa0d8ffu, 2);
        fillCircle(c, x + 62, y + 52, 30, gifts[k].colour);
        fillCircle(c, x + 62, y + 52, 14, mixColour(gifts[k].colour, 0xffffffffu, 1, 2));
        pack::drawCaptionCentred(c, gifts[k].count, x, y + 88, 124, 28, 3, 0xffffffffu);
        pack::drawCaptionCentred(c, gifts[k].what, x, y + 118, 124, 24, 2, 0xffe070ffu);
    }
    button(c, 388, 370, 207, 88, 0x30a060ffu, "TAKE IT", 4);
    return pack::writeGuiPicture(ctx, kStep, "mf.gifppic", c);
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

bool shopBlock(const nlohmann::json& shop, int block, Rect& out)
{
    for (const auto& f : shop.value("forms", nlohmann::json::array())) {
        if (f.value("id", -1) != 10) continue;
        for (const auto& b : f.value("blocks", nlohmann::json::array())) {
            if (b.value("block", -1) != block) continue;
            const auto r = b.value("rect", std::vector<int>());
            if (r.size() != 4) return false;
            out = {r[0], r[1], r[2], r[3]};
            return true;
        }
    }
    return false;
}

// The shop's backdrop, also its mask: everything outside the two preview windows is painted
// from it again over the scrolling previews.
bool writeShopBackdrop(const pack::PackContext& ctx)
{
    const std::string src = ctx.sourceDir + "/ui/screens/shop.json";
    nlohmann::json shop;
    if (!pack::readJsonObject(kStep, src, shop)) return false;
    Rect winA, winB, card;
    if (!shopBlock(shop, 29, winA) || !shopBlock(shop, 30, winB) || !shopBlock(shop, 41, card))
        return fail(src + " lacks the blocks 29, 30 and 41 of form 10");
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

// The weapon previews, each of the height that sits it in the middle of its window (the shop
// starts pictures 1 to 6 at window tops + 2, + h/3, + 18, + 6, + h/2 and + h/4).
bool writeWeapons(const pack::PackContext& ctx)
{
    bool ok = true;
    {  // 1: craft 5's twin cannons
        Canvas c(260, 96, 0);
        for (int k = 0; k < 6; ++k) {
            shot(c, 8 + k * 42, 24 + (k % 2) * 4, 22, 6, 0x80e0ffffu);
            shot(c, 20 + k * 42, 64 - (k % 2) * 4, 22, 6, 0x80e0ffffu);
        }
        ok = pack::writeGuiPicture(ctx, kStep, "weaponimg1.gifppic", c) && ok;
    }
    {  // 2: craft 5's beam
        Canvas c(300, 34, 0);
        c.fillRect(0, 6, 300, 22, 0x40a0ff50u);
        c.fillRect(0, 11, 300, 12, 0x80e0ffffu);
        c.fillRect(0, 15, 300, 4, 0xffffffffu);
        for (int x = 10; x < 300; x += 37) shot(c, x, 4, 6, 4, 0xc0f0ffffu);
        ok = pack::writeGuiPicture(ctx, kStep, "weaponimg2.gifppic", c) && ok;
    }
    {  // 3: craft 7's fan of needles
        Canvas c(240, 64, 0);
        for (int k = 0; k < 5; ++k)
            for (int r = 0; r < 3; ++r) shot(c, 6 + k * 46 + r * 6, 8 + r * 20 + (k % 2) * 4, 16, 4, 0xffc0ffffu);
        ok = pack::writeGuiPicture(ctx, kStep, "weaponimg3.gifppic", c) && ok;
    }
    {  // 4: craft 7's homing missiles
        Canvas c(200, 88, 0);
        for (int k = 0; k < 3; ++k) {
            const int x = 20 + k * 60, y = 14 + k * 24;
            c.fillRect(x - 20, y + 2, 20, 4, 0xff9030a0u);
            c.fillRect(x - 34, y + 3, 14, 2, 0xff903060u);
            c.fillRect(x, y, 26, 8, 0xd0a0d0ffu);
            c.fillRect(x + 26, y + 2, 6, 4, 0xff4080ffu);
        }
        ok = pack::writeGuiPicture(ctx, kStep, "weaponimg4.gifppic", c) && ok;
    }
    {  // 5: craft 6's heavy shells
        Canvas c(260, 40, 0);
        for (int k = 0; k < 4; ++k) shot(c, 10 + k * 64, 10, 30, 18, 0xb0ffb0ffu);
        ok = pack::writeGuiPicture(ctx, kStep, "weaponimg5.gifppic", c) && ok;
    }
    {  // 6: craft 6's flame wall
        Canvas c(320, 50, 0);
        for (int x = 0; x < 320; x += 4) {
            const int half = 10 + int(8 * std::sin(x / 11.0)) + int(4 * std::sin(x / 5.0));
            c.fillRect(x, 25 - half - 4, 4, 2 * half + 8, 0x40c06050u);
            c.fillRect(x, 25 - half, 4, 2 * half, 0x90e070ffu);
            c.fillRect(x, 25 - half / 2, 4, half, 0xf0ffc0ffu);
        }
        ok = pack::writeGuiPicture(ctx, kStep, "weaponimg6.gifppic", c) && ok;
    }
    return ok;
}

bool run(const pack::PackContext& ctx)
{
    bool ok = true;
    ok = writeMoreIcon(ctx) && ok;
    ok = writeGift(ctx) && ok;
    ok = writeShopBackdrop(ctx) && ok;
    ok = writeWeapons(ctx) && ok;
    return ok;
}

}  // namespace

bool pack::menuShopArtStep(const PackContext& ctx) { return run(ctx); }
