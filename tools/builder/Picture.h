// Pictures of "gui_pic/": RGBA canvases written as ".gifppic" (PNG) or ".gifjpic" (JPEG), and
// a small bitmap font for the digit strips drawn on them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pack {

// Text painted on a picture, in its pixels: the glyphs' box and the box of what carries them (the
// button or plate, or the glyphs themselves). An entry without text is a solid plate, which hides
// text drawn before it. The label check of the tests maps them onto the screen.
struct TextBox {
    int x = 0, y = 0, w = 0, h = 0;
    int carrierX = 0, carrierY = 0, carrierW = 0, carrierH = 0;
    std::string text;
};

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;   // top row first
    std::vector<TextBox> texts;  // every caption and glyph painted, in painting order

    Canvas() = default;
    Canvas(int w, int h, uint32_t colour = 0);  // 0xRRGGBBAA
    void fillRect(int x, int y, int w, int h, uint32_t colour);
    void setPixel(int x, int y, uint32_t colour);
    uint32_t pixel(int x, int y) const;
    // Notes text painted at the box; it carries itself until carriedBy says otherwise.
    void noteText(const std::string& text, int x, int y, int w, int h);
    // The text lying inside the rectangle is carried by it (a button, a plate).
    void carriedBy(int x, int y, int w, int h);
    // Notes a solid plate without text.
    void notePlate(int x, int y, int w, int h);
};

// Draws one glyph of the 5 x 7 font ("0"-"9", "+-*/:.%") scaled to fit the cell (x, y, w, h),
// centred; false (nothing drawn) for a character the font lacks.
bool drawGlyph(Canvas& c, char ch, int x, int y, int w, int h, uint32_t colour);

// ".gifppic" bytes (PNG) and ".gifjpic" bytes (JPEG, alpha dropped). Empty on failure.
std::vector<uint8_t> encodePng(const Canvas& c);
// PNG, paletted when the picture holds 256 colours or fewer (the stored PNG is not deflated).
std::vector<uint8_t> encodePalettedPng(const Canvas& c);
std::vector<uint8_t> encodeJpegPicture(const Canvas& c, int quality = 90);

}  // namespace pack
