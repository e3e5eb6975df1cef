/*
 * Paints into an RGBA byte buffer and keeps, beside the pixels, a list of where text and plates
 * were put. drawGlyph does both: it has the glyph painted and then notes its cell. A caller that
 * puts text on a button or plate calls carriedBy after the text is noted, since that changes only
 * boxes already in the list. The encoders read the pixels and the size alone, so the notes never
 * alter a file.
 */
#include "builder/Picture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

#include "builder/BitmapFont.h"
#include "builder/JpegPicture.h"
#include "builder/Png.h"

namespace pack {

namespace {
// Digit strips draw these characters in the caption font, except for their own full-height
// '*' and '/' (rows of 5 bits, bit 4 the left column).
const char kStripChars[] = "0123456789+-*/:.%";
const uint8_t kStripStar[7] = {0x00, 0x15, 0x0e, 0x1f, 0x0e, 0x15, 0x00};
const uint8_t kStripSlash[7] = {0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10};

bool stripGlyphRows(char ch, uint8_t rows[7])
{
    // strchr also finds the string's closing zero, so '\0' has to be refused before the search.
    if (ch == '\0' || !std::strchr(kStripChars, ch)) return false;
    const uint8_t* own = ch == '*' ? kStripStar : ch == '/' ? kStripSlash : nullptr;
    if (!own) return fontGlyphRows(ch, rows);
    std::copy(own, own + 7, rows);
    return true;
}
}  // namespace

// A negative size becomes 0, which leaves the buffer empty; the PNG encoders then return no bytes.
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
    // The loops run over the part inside the canvas only, and the colour replaces what was there,
    // alpha included, without blending.
    for (int j = std::max(0, y); j < std::min(height, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(width, x + w); ++i) setPixel(i, j, c);
}

namespace {
// A box that carries itself.
TextBox textBox(const std::string& text, int x, int y, int w, int h)
{
    TextBox t;
    t.text = text;
    t.x = t.carrierX = x;
    t.y = t.carrierY = y;
    t.w = t.carrierW = w;
    t.h = t.carrierH = h;
    return t;
}
}  // namespace

void Canvas::noteText(const std::string& text, int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0) return;
    // The same text again a few pixels off is its shadow: one box holds both.
    for (TextBox& o : texts) {
        // A box 20 x 8 at (10, 10), noted again at (11, 11), becomes one box 21 x 9 at (10, 10).
        // The joined box carries itself again, so carriedBy must come after both the shadow and
        // the text.
        if (o.text != text || o.w != w || o.h != h || std::abs(o.x - x) > 4 || std::abs(o.y - y) > 4) continue;
        const int x0 = std::min(o.x, x), y0 = std::min(o.y, y);
        o = textBox(text, x0, y0, std::max(o.x, x) + w - x0, std::max(o.y, y) + h - y0);
        return;
    }
    texts.push_back(textBox(text, x, y, w, h));
}

void Canvas::notePlate(int x, int y, int w, int h)
{
    if (w > 0 && h > 0) texts.push_back(textBox(std::string(), x, y, w, h));
}

void Canvas::carriedBy(int x, int y, int w, int h)
{
    for (TextBox& t : texts) {
        if (t.text.empty()) continue;
        // Text that sticks out of the rectangle by even one pixel keeps its old carrier.
        if (t.x < x || t.y < y || t.x + t.w > x + w || t.y + t.h > y + h) continue;
        t.carrierX = x;
        t.carrierY = y;
        t.carrierW = w;
        t.carrierH = h;
    }
}

bool drawGlyph(Canvas& c, char ch, int x, int y, int w, int h, uint32_t colour)
{
    uint8_t rows[7];
    if (!stripGlyphRows(ch, rows) || w <= 0 || h <= 0) return false;
    // The 5 x 7 glyph is scaled as if it were 6 x 8, which leaves a margin. A 24 x 24 cell gives s
    // = 3, a glyph of 15 x 21 and offsets of 4 and 1. In a cell too small for that, s stays 1.
    const int s = std::max(1, std::min(w / 6, h / 8));
    drawGlyphRows(c, rows, x + (w - 5 * s) / 2, y + (h - 7 * s) / 2, s, colour);
    c.noteText(std::string(1, ch), x, y, w, h);
    return true;
}

std::vector<uint8_t> encodePng(const Canvas& c) { return pngRgba(c.width, c.height, c.rgba); }

std::vector<uint8_t> encodePalettedPng(const Canvas& c)
{
    std::map<uint32_t, uint8_t> index;
    std::vector<uint8_t> palette, alpha, pixels;
    pixels.reserve(c.rgba.size() / 4);
    for (size_t i = 0; i + 3 < c.rgba.size(); i += 4) {
        const uint32_t key =
            uint32_t(c.rgba[i]) << 24 | uint32_t(c.rgba[i + 1]) << 16 | uint32_t(c.rgba[i + 2]) << 8 | c.rgba[i + 3];
        auto it = index.find(key);
        if (it == index.end()) {
            // The 257th colour ends the attempt and the whole picture is written as RGBA instead.
            // Alpha is part of the key, so one RGB value with two alphas takes two entries.
            if (index.size() == 256) return encodePng(c);
            it = index.emplace(key, uint8_t(index.size())).first;
            palette.insert(palette.end(), {c.rgba[i], c.rgba[i + 1], c.rgba[i + 2]});
            alpha.push_back(c.rgba[i + 3]);
        }
        pixels.push_back(it->second);
    }
    return pngPaletted(c.width, c.height, pixels, palette, alpha);
}

std::vector<uint8_t> encodeJpegPicture(const Canvas& c, int quality)
{
    return encodeJpegRgba(c.width, c.height, c.rgba, quality);
}

}  // namespace pack
