// Digit strips: a row of equal cells, one glyph each, for the digit fonts ("num5", "num6") and
// the ten- and twelve-cell number pictures.
#pragma once

#include <cstdint>
#include <string>

#include "builder/Picture.h"

namespace pack {

// One cell per character of chars, in order, on a transparent canvas. A character given as
// "**" (two stars) takes two cells with one wide star, as the twelve-cell strips want.
Canvas digitStrip(const std::string& chars, int cellW, int cellH, uint32_t colour, uint32_t background = 0);

}  // namespace pack
