#include "builder/Picture.h"

#include <algorithm>

#include "builder/JpegPicture.h"
#include "builder/Png.h"

namespace pack {

namespace {
struct Glyph {
    char ch;
    uint8_t rows[7];  // 5 bits a row, bit 4 the left column
};
const Glyph kGlyphs[] = {
    {'0', {0x0e, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0e}},
    {'1', {0x04, 0x0c, 0x04, 0x04, 0x04, 0x04, 0x0e}},
    {'2', {0x0e, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1f}},
    {'3', {0x1f, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0e}},
    {'4', {0x02, 0x06, 0x0a, 0x12, 0x1f, 0x02, 0x02}},
    {'5', {0x1f, 0x10, 0x1e, 0x01, 0x01, 0x11, 0x0e}},
    {'6', {0x06, 0x08, 0x10, 0x1e, 0x11, 0x11, 0x0e}},
    {'7', {0x1f, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0e, 0x11, 0x11, 0x0e, 0x11, 0x11, 0x0e}},
    {'9', {0x0e, 0x11, 0x11, 0x0f, 0x01, 0x02, 0x0c}},
    {'+', {0x00, 0x04, 0x04, 0x1f, 0x04, 0x04, 0x00}},
    {'-', {0x00, 0x00, 0x00, 0x1f, 0x00, 0x00, 0x00}},
    {'*', {0x00, 0x15, 0x0e, 0x1f, 0x0e, 0x15, 0x00}},
    {'/', {0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10}},
    {':', {0x00, 0x0c, 0x0c, 0x00, 0x0c, 0x0c, 0x00}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0c, 0x0c}},
    {'%', {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}},
};
}  // namespace

Canvas::Canvas(int w, int h, uint32_t colour) : width(std::max(w, 0)), height(std::max(h, 0))
{
    rgba.resize(size_t(width) * size_t(height) * 4);
    fillRect(0, 0, width, height, colour);
}

void Canvas::setPixel(int x, int y, uint32_t c)
{
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    p[0] = uint8_t(c >> 24);
    p[1] = uint8_t(c >> 16);
    p[2] = uint8_t(c >> 8);
    p[3] = uint8_t(c);
}

uint32_t Canvas::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void Canvas::fillRect(int x, int y, int w, int h, uint32_t c)
{
    for (int j = std::max(0, y); j < std::min(height, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(width, x + w); ++i) setPixel(i, j, c);
}

bool drawGlyph(Canvas& c, char ch, int x, int y, int w, int h, uint32_t colour)
{
    const Glyph* g = nullptr;
    for (const Glyph& k : kGlyphs)
        if (k.ch == ch) g = &k;
    if (!g || w <= 0 || h <= 0) return false;
    const int s = std::max(1, std::min(w / 6, h / 8));
    const int ox = x + (w - 5 * s) / 2, oy = y + (h - 7 * s) / 2;
    for (int r = 0; r < 7; ++r)
        for (int col = 0; col < 5; ++col)
            if (g->rows[r] & (0x10 >> col)) c.fillRect(ox + col * s, oy + r * s, s, s, colour);
    return true;
}

std::vector<uint8_t> encodePng(const Canvas& c)
{
    return pngRgba(c.width, c.height, c.rgba);
}

std::vector<uint8_t> encodeJpegPicture(const Canvas& c, int quality)
{
    RgbPicture pic;
    pic.width = c.width;
    pic.height = c.height;
    pic.rgb.reserve(size_t(c.width) * size_t(c.height) * 3);
    for (size_t i = 0; i + 3 < c.rgba.size(); i += 4) pic.rgb.insert(pic.rgb.end(), &c.rgba[i], &c.rgba[i] + 3);
    std::vector<uint8_t> out;
    std::string err;
    if (!encodeJpeg(pic, quality, out, err)) return {};
    return out;
}

}  // namespace pack
