// The desktop icon "icon/vornhold.png": the craft flying right over a night sky, 256 x 256.
#include <algorithm>
#include <cmath>

#include "builder/Picture.h"
#include "builder/Sketch.h"
#include "vornpack/PackStep.h"

namespace {

constexpr int kSize = 256;

// Fills the triangle (x0, y0), (x1, y1), (x2, y2) by testing every pixel centre of its box.
void fillTriangle(pack::Canvas& c, float x0, float y0, float x1, float y1, float x2, float y2, uint32_t colour)
{
    // The sign of this cross product tells on which side of the line from a to b the point p lies;
    // 0 means on the line.
    const auto edge = [](float ax, float ay, float bx, float by, float px, float py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    // The box is cut to 0..255, so a triangle that reaches past the canvas spends no loop turns
    // outside it.
    const int minX = std::max(0, int(std::min({x0, x1, x2}))), maxX = std::min(kSize - 1, int(std::max({x0, x1, x2})));
    const int minY = std::max(0, int(std::min({y0, y1, y2}))), maxY = std::min(kSize - 1, int(std::max({y0, y1, y2})));
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            const float a = edge(x0, y0, x1, y1, px, py), b = edge(x1, y1, x2, y2, px, py),
                        d = edge(x2, y2, x0, y0, px, py);
            // Both sign patterns count as inside, so the corners may run either way round: the
            // upper wing gives positive values, the mirrored lower wing negative ones.
            if ((a >= 0 && b >= 0 && d >= 0) || (a <= 0 && b <= 0 && d <= 0)) c.setPixel(x, y, colour);
        }
}

bool writeIcon(const pack::PackContext& ctx)
{
    pack::Canvas c(kSize, kSize, 0);
    // A rounded square of sky, darker at the top.
    const int r = 40;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Distance is taken from the nearest point of the inner square 40..215, so only the
            // corners are rounded. Pixel (0, 0) is measured from (40, 40): 1600 + 1600 is over
            // 1600, so it keeps the canvas's 0. Pixel (100, 0) is measured from (100, 40): 1600,
            // painted.
            const int cx = std::clamp(x, r, kSize - 1 - r), cy = std::clamp(y, r, kSize - 1 - r);
            const int dx = x - cx, dy = y - cy;
            if (dx * dx + dy * dy > r * r) continue;
            c.setPixel(x, y, pack::mixColour(0x0b1430ffu, 0x2a4a8cffu, float(y) / kSize));
        }
    const int stars[][2] = {{40, 50}, {90, 30}, {200, 44}, {222, 120}, {60, 200}, {180, 210}, {140, 70}, {30, 130}};
    for (const auto& s : stars) c.fillRect(s[0], s[1], 3, 3, 0xe8f0ffffu);
    // Thruster flame, wings, body and cockpit.
    fillTriangle(c, 40, 128, 92, 110, 92, 146, 0xff9a30ffu);
    fillTriangle(c, 56, 128, 92, 118, 92, 138, 0xffe080ffu);
    fillTriangle(c, 96, 60, 150, 128, 96, 128, 0x5c7aa8ffu);
    fillTriangle(c, 96, 196, 150, 128, 96, 128, 0x4a6690ffu);
    fillTriangle(c, 86, 104, 226, 128, 86, 152, 0xc8d8ecffu);
    // Repaints the body's half below y = 128 in a darker shade, so it has to follow the full body.
    fillTriangle(c, 86, 128, 226, 128, 86, 152, 0x98acc8ffu);
    fillTriangle(c, 140, 118, 190, 128, 140, 134, 0x40d0f0ffu);
    return ctx.write("icon", "icon/vornhold.png", pack::encodePng(c));
}

}  // namespace

bool pack::iconStep(const PackContext& ctx) { return writeIcon(ctx); }
