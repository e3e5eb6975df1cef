// A 5 x 7 pixel font of capital letters, digits and a few signs: painted into UI sheet
// pictures as button captions, and written as a bitmap font (AngelCode text ".fnt" and its
// picture) for the game's bitmap-font labels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "builder/Picture.h"

namespace pack {

// The seven rows of a glyph (bit 4 is the left column); false for a character the font lacks.
// Small letters draw as capitals.
bool fontGlyphRows(char ch, uint8_t rows[7]);
// Paints glyph rows with their top-left corner at (x, y), each font pixel scale x scale.
void drawGlyphRows(Canvas& c, const uint8_t rows[7], int x, int y, int scale, uint32_t colour);

// Width in pixels of a caption drawn at the scale (6 x scale per character, less the last gap).
int captionWidth(const std::string& text, int scale);
// Paints the caption with its top-left corner at (x, y); unknown characters leave a gap.
void drawCaption(Canvas& c, const std::string& text, int x, int y, int scale, uint32_t colour);
// The same centred in the rectangle.
void drawCaptionCentred(Canvas& c, const std::string& text, int x, int y, int w, int h, int scale, uint32_t colour);

struct BitmapFont {
    std::string fnt;           // the ".fnt" text
    std::vector<uint8_t> png;  // its page picture
};

// A font of the given characters (those the glyph table lacks are left out) drawn at the
// scale in the colour, one page named pageFile.
BitmapFont makeBitmapFont(const std::string& chars, int scale, const std::string& pageFile,
                          uint32_t colour = 0xffffffffu);

}  // namespace pack
