// Pictures of "gui_pic/": RGBA canvases written as ".gifppic" (PNG) or ".gifjpic" (JPEG), and
// a small bitmap font for the digit strips drawn on them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pack {

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // top row first

    Canvas() = default;
    Canvas(int w, int h, uint32_t colour = 0);  // 0xRRGGBBAA
    void fillRect(int x, int y, int w, int h, uint32_t colour);
    void setPixel(int x, int y, uint32_t colour);
    uint32_t pixel(int x, int y) const;
};

// Draws one glyph of the 5 x 7 font ("0"-"9", "+-*/:.%") scaled to fit the cell (x, y, w, h),
// centred; false (nothing drawn) for a character the font lacks.
bool drawGlyph(Canvas& c, char ch, int x, int y, int w, int h, uint32_t colour);

// ".gifppic" bytes (PNG) and ".gifjpic" bytes (JPEG, alpha dropped). Empty on failure.
std::vector<uint8_t> encodePng(const Canvas& c);
std::vector<uint8_t> encodeJpegPicture(const Canvas& c, int quality = 90);

}  // namespace pack
