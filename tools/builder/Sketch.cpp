/*
 * Mixes colours and paints flat areas, panels and a night sky straight into a Canvas. The painting
 * follows two paths: blendOpaque ignores the old alpha and leaves pixels opaque, which the sky is
 * built on, while blendRect weighs both alphas and carries the panels. Both cut to the canvas, so
 * callers may pass positions outside it.
 */
#include "builder/Sketch.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pack {

// Needs den above zero and num between 0 and den, as the bytes are not masked. The division drops
// the fraction, which favours a: 10 to 20 at 1/3 gives 13, 20 to 10 gives 17.
uint32_t mixColour(uint32_t a, uint32_t b, int num, int den)
{
    uint32_t out = 0;
    for (int shift : {24, 16, 8, 0}) {
        const int x = int((a >> shift) & 0xff), y = int((b >> shift) & 0xff);
        out |= uint32_t(x + (y - x) * num / den) << shift;
    }
    return out;
}

uint32_t mixColour(uint32_t a, uint32_t b, float t)
{
    uint32_t out = 0;
    for (int shift : {24, 16, 8, 0}) {
        const float x = float((a >> shift) & 0xff), y = float((b >> shift) & 0xff);
        // The mask only stops a byte from spilling into the next; a result outside 0 to 255 wraps
        // round, so t needs clamping beforehand.
        out |= (uint32_t(std::lround(x + (y - x) * t)) & 0xff) << shift;
    }
    return out;
}

void blendOpaque(Canvas& c, int x, int y, Rgb col, int alpha)
{
    if (x < 0 || y < 0 || x >= c.width || y >= c.height || alpha <= 0) return;
    alpha = std::min(alpha, 255);
    uint8_t* p = &c.rgba[(size_t(y) * size_t(c.width) + size_t(x)) * 4];
    p[0] = uint8_t(p[0] + (col.r - p[0]) * alpha / 255);
    p[1] = uint8_t(p[1] + (col.g - p[1]) * alpha / 255);
    p[2] = uint8_t(p[2] + (col.b - p[2]) * alpha / 255);
    p[3] = 255;
}

void fillOpaque(Canvas& c, int x0, int y0, int w, int h, Rgb col, int alpha)
{
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) blendOpaque(c, x, y, col, alpha);
}

void starrySky(Canvas& c, uint32_t seed, const SkyLook& look)
{
    if (c.width <= 0 || c.height <= 0) return;
    auto rgb = [](uint32_t v) { return Rgb{int(v >> 24), int((v >> 16) & 0xff), int((v >> 8) & 0xff)}; };
    const Rgb top = rgb(look.top), bottom = rgb(look.bottom);
    for (int y = 0; y < c.height; ++y) {
        // Runs from 0 in the first row to exactly 255 in the last, three rows giving 0, 127, 255.
        // A single row would divide by zero.
        const int t = c.height > 1 ? y * 255 / (c.height - 1) : 0;
        const Rgb row{top.r + (bottom.r - top.r) * t / 255, top.g + (bottom.g - top.g) * t / 255,
                      top.b + (bottom.b - top.b) * t / 255};
        for (int x = 0; x < c.width; ++x) blendOpaque(c, x, y, row, 255);
    }
    // A fixed little generator, so the pack is the same on every build.
    uint32_t s = seed;
    auto next = [&s]() {
        s = s * 1664525u + 1013904223u;
        return s >> 8;
    };
    const int stars = look.stars >= 0 ? look.stars : c.width * c.height / 2600;
    const int rows = look.starRows > 0 ? std::min(look.starRows, c.height) : c.height;
    const Rgb col{230, 236, 255};
    for (int i = 0; i < stars; ++i) {
        // Each star draws x, y and brightness in this order; one draw more or less would change
        // every later star.
        const int x = int(next() % uint32_t(c.width)), y = int(next() % uint32_t(rows));
        const int bright = 120 + int(next() % 136);
        blendOpaque(c, x, y, col, bright);
        // Brightness runs from 120 to 255, so stars of 236 and up get neighbours at 78 to 85.
        if (bright > 235)
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                blendOpaque(c, x + dx, y + dy, col, bright / 3);
    }
}

namespace {

// The colour over the pixel by both alphas ("over"), rounded to nearest.
uint32_t glassOverGlass(uint32_t under, uint32_t colour)
{
    const float a = float(colour & 0xff) / 255.0f, ua = float(under & 0xff) / 255.0f;
    const float out = a + ua * (1 - a);
    // Both are fully clear; returning here avoids a division by zero below.
    if (out <= 0) return under;
    uint32_t px = uint32_t(out * 255 + 0.5f);
    for (int s : {24, 16, 8}) {
        const float v = (float((colour >> s) & 0xff) * a + float((under >> s) & 0xff) * ua * (1 - a)) / out;
        px |= uint32_t(v + 0.5f) << s;
    }
    return px;
}

}  // namespace

void blendRect(Canvas& c, int x, int y, int w, int h, uint32_t colour)
{
    const int a = int(colour & 0xff);
    for (int j = std::max(0, y); j < std::min(c.height, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(c.width, x + w); ++i) {
            const uint32_t under = c.pixel(i, j);
            if ((under & 0xff) != 0xff && a != 0xff) {
                c.setPixel(i, j, glassOverGlass(under, colour));
                continue;
            }
            // At least one of the two is opaque here, so the larger alpha set below is 0xff.
            const uint32_t over = (colour & 0xffffff00u) | (under & 0xff);
            c.setPixel(i, j,
                       (mixColour(under, over, a, 255) & 0xffffff00u) | std::max<uint32_t>(under & 0xff, uint32_t(a)));
        }
}

void box(Canvas& c, int x, int y, int w, int h, uint32_t fill, uint32_t border, int bw)
{
    c.fillRect(x, y, w, h, border);
    c.fillRect(x + bw, y + bw, w - 2 * bw, h - 2 * bw, fill);
}

void panel(Canvas& c, int x, int y, int w, int h, uint32_t fill, uint32_t border)
{
    blendRect(c, x, y, w, h, fill);
    blendRect(c, x, y, w, 2, border);
    blendRect(c, x, y + h - 2, w, 2, border);
    // The sides leave out the rows of the top and bottom strips, so a see-through border is not
    // laid twice at the corners.
    blendRect(c, x, y + 2, 2, h - 4, border);
    blendRect(c, x + w - 2, y + 2, 2, h - 4, border);
}

}  // namespace pack
