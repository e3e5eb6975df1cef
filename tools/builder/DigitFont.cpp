/*
 * Draws a string as one row of equal cells, each placed by its character index.
 */
#include "builder/DigitFont.h"

namespace pack {

Canvas digitStrip(const std::string& chars, int cellW, int cellH, uint32_t colour, uint32_t background)
{
    Canvas c(int(chars.size()) * cellW, cellH, background);
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] == '*' && i + 1 < chars.size() && chars[i + 1] == '*') {
            // With ten-pixel cells, "1**2" puts the star at 10, twenty wide, and 2 at 30.
            drawGlyph(c, '*', int(i) * cellW, 0, 2 * cellW, cellH, colour);
            ++i;
            continue;
        }
        drawGlyph(c, chars[i], int(i) * cellW, 0, cellW, cellH, colour);
    }
    return c;
}

}  // namespace pack
