// Full-screen pictures of the level selection and the upgrade screen: "levelbg" (a night sky two
// screens wide with planets, no trail: the boss-level selection scrolls it at a third of its
// nodes' speed) and "upbj" (a hangar deck under the same sky). Both are JPEG (".gifjpic").
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "builder/Picture.h"
#include "builder/Sketch.h"
#include "vornpack/GuiPicture.h"
#include "vornpack/PackStep.h"

namespace {

using pack::blendOpaque;
using pack::Rgb;

void disc(pack::Canvas& c, int cx, int cy, int radius, Rgb lit, Rgb dark, int alpha)
{
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x) {
            const int dx = x - cx, dy = y - cy;
            const int d2 = dx * dx + dy * dy;
            if (d2 > radius * radius) continue;
            // Lit from the upper left.
            const int shade = std::clamp(128 + (-(dx + dy) * 128) / std::max(radius, 1), 0, 255);
            const Rgb col{dark.r + (lit.r - dark.r) * shade / 255, dark.g + (lit.g - dark.g) * shade / 255,
                          dark.b + (lit.b - dark.b) * shade / 255};
            blendOpaque(c, x, y, col, alpha);
        }
}

void glow(pack::Canvas& c, int cx, int cy, int radius, Rgb col, int alpha)
{
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x) {
            const double d = std::hypot(double(x - cx), double(y - cy)) / radius;
            if (d < 1.0) blendOpaque(c, x, y, col, int(alpha * (1.0 - d) * (1.0 - d)));
        }
}

pack::Canvas levelBackground()
{
    pack::Canvas c(1920, 540, 0x000000ffu);
    pack::starrySky(c, 0x5e1ec7u);
    glow(c, 520, 200, 260, {60, 40, 120}, 70);
    glow(c, 1400, 330, 300, {30, 80, 130}, 70);
    disc(c, 300, 120, 56, {200, 120, 90}, {60, 20, 30}, 255);
    disc(c, 1180, 90, 30, {150, 200, 230}, {30, 50, 90}, 255);
    disc(c, 1760, 150, 80, {120, 180, 140}, {20, 50, 50}, 255);
    return c;
}

pack::Canvas upgradeBackground()
{
    pack::Canvas c(960, 540, 0x000000ffu);
    pack::starrySky(c, 0x0b7a5eu);
    disc(c, 820, 110, 70, {170, 150, 220}, {40, 30, 80}, 255);
    glow(c, 300, 260, 320, {40, 70, 140}, 60);
    // A deck in perspective below the horizon.
    const int horizon = 330;
    pack::fillOpaque(c, 0, horizon, 960, 540 - horizon, {16, 26, 52}, 200);
    for (int k = 0; k < 9; ++k) pack::fillOpaque(c, 0, horizon + (k * k * 210) / 64, 960, 1, {70, 110, 170}, 150);
    for (int k = -12; k <= 12; ++k) {
        for (int y = horizon; y < 540; ++y) {
            const int x = 480 + k * 40 + (k * 40 * (y - horizon)) / 60;
            blendOpaque(c, x, y, {70, 110, 170}, 120);
        }
    }
    return c;
}

bool run(const pack::PackContext& ctx)
{
    const bool a = pack::writeGuiPicture(ctx, "selectart", "levelbg.gifjpic", levelBackground());
    const bool b = pack::writeGuiPicture(ctx, "selectart", "upbj.gifjpic", upgradeBackground());
    return a && b;
}

}  // namespace

bool pack::selectArtStep(const PackContext& ctx) { return run(ctx); }
