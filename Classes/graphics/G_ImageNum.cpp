/*
 * Draws text from pictures of equal-width glyphs, finding each character's cell by its position in
 * the charset. The two shared fonts exist between initImageNum and releaseImageNum; outside that
 * span getFont gives null and the static draws do nothing. Integers and floats are formatted as
 * text first, then take the same path: the anchor moves the start point and drawNum places the
 * glyphs.
 */
#include "G_ImageNum.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "G_Image.h"

namespace TARN {

namespace {
struct FontRow {
    char picture[64];
    char charset[64];
};
// The charset order must match the picture, and its length sets the glyph width: 17 characters on
// a 340-wide picture make cells of 20.
const FontRow kFonts[2] = {
    {"num5", "0123456789+-*/:.%"},
    {"num6", "0123456789+-*/:.%"},
};
}  // namespace

G_ImageNum** G_ImageNum::s_fonts = nullptr;

G_ImageNum::G_ImageNum(const char* pictureName, const char* charset)
{
    char name[128];
    std::snprintf(name, sizeof name, "%s%s", pictureName ? pictureName : "", ".gifppic");
    m_image = new G_Image(name);
    const char* cs = charset ? charset : "";
    m_charCount = int32_t(std::strlen(cs));
    m_charset = new char[size_t(m_charCount) + 1];
    // The extra byte copies the terminator.
    std::memcpy(m_charset, cs, size_t(m_charCount) + 1);
}

G_ImageNum::~G_ImageNum()
{
    delete m_image;
    delete[] m_charset;
}

int G_ImageNum::getCharW() const { return m_charCount > 0 ? m_image->getImgW() / m_charCount : 0; }

int G_ImageNum::getCharH() const { return m_image->getImgH(); }

int G_ImageNum::getCharAt(char c) const
{
    for (int i = 0; i < m_charCount; ++i)
        if (m_charset[i] == c) return i;
    return -1;
}

void G_ImageNum::drawNum(const char* text, float x, float y, float scale)
{
    if (!text) return;
    const int charW = getCharW();
    // The step is cut to whole units: 15 wide at scale 1.3 is 19.5, so glyphs advance by 19.
    const int cw = int(float(charW) * scale);
    for (int i = 0; text[i]; ++i) {
        const int g = getCharAt(text[i]);
        // An unknown character draws nothing but still takes up a step, as i has moved on.
        if (g < 0) continue;
        m_image->setScale(scale, scale);
        m_image->draw(x + float(cw * i), y, g * charW, 0, charW, getCharH(), 17, 0);
    }
}

void G_ImageNum::initImageNum()
{
    if (s_fonts) return;
    s_fonts = new G_ImageNum*[2];
    for (int i = 0; i < 2; ++i) s_fonts[i] = new G_ImageNum(kFonts[i].picture, kFonts[i].charset);
}

void G_ImageNum::releaseImageNum()
{
    if (!s_fonts) return;
    for (int i = 0; i < 2; ++i) delete s_fonts[i];
    delete[] s_fonts;
    s_fonts = nullptr;
}

G_ImageNum* G_ImageNum::getFont(int font)
{
    if (!s_fonts || font < 0 || font > 1) return nullptr;
    return s_fonts[font];
}

void G_ImageNum::drawImageNum(int font, const char* text, float x, float y, int anchor, float scale)
{
    G_ImageNum* f = getFont(font);
    if (!f || !text) return;
    const int n = int(std::strlen(text));
    // Truncated just as in drawNum, so the width used for anchoring equals the real advance: 4
    // glyphs of 19 are 76, centred by moving 38 left.
    const int cw = int(float(f->getCharW()) * scale);
    const int ch = int(float(f->getCharH()) * scale);
    if (anchor & 2)
        x -= float((n * cw) / 2);
    else if (anchor & 4)
        x -= float(n * cw);
    // drawNum centres glyphs on y, so half a height down puts their top at y, and half a height up
    // their bottom.
    if (anchor & 8)
        y += float(ch / 2);
    else if (anchor & 32)
        y -= float(ch / 2);
    f->drawNum(text, x, y, scale);
}

void G_ImageNum::drawImageNum(int font, int value, float x, float y, int anchor, float scale)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    drawImageNum(font, text, x, y, anchor, scale);
}

void G_ImageNum::formatHundredths(float value, char* out, int size)
{
    if (!out || size <= 0) return;
    // NaN and infinities become 0, since llround has no valid result for them.
    double v = std::isfinite(value) ? double(value) : 0.0;
    // Huge values show as the bound rather than overflowing the integer forms.
    if (v > 1e15) v = 1e15;
    if (v < -1e15) v = -1e15;
    // Rounded, not truncated: 0.53 is stored just below 0.53.
    const long long h = std::llround(v * 100.0);
    // The sign is kept apart from the magnitude: -0.05 gives h = -5, and -5 / 100 alone would lose
    // the minus. A value that rounds to zero, such as -0.004, shows as 0.00.
    const unsigned long long m = h < 0 ? 0ull - (unsigned long long)h : (unsigned long long)h;
    std::snprintf(out, size_t(size), "%s%llu.%02llu", h < 0 ? "-" : "", m / 100, m % 100);
}

void G_ImageNum::drawImageNum(int font, float value, float x, float y, int anchor, float scale)
{
    char text[32];
    formatHundredths(value, text, sizeof text);
    drawImageNum(font, text, x, y, anchor, scale);
}

}  // namespace TARN
