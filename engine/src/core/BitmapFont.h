// The text form of a bitmap font (".fnt"): line height, the first page's picture, the glyphs
// of that page and the kerning pairs.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace eng {

struct Glyph {
    int x = 0, y = 0, w = 0, h = 0, xoff = 0, yoff = 0, adv = 0;
};

struct FontDesc {
    int lineHeight = 0;
    std::string page;
    std::map<uint32_t, Glyph> glyphs;
    std::map<std::pair<uint32_t, uint32_t>, int> kerning;
};

// False when the text has no common line or no first page. Numbers out of a sane range read as 0.
bool parseFnt(const std::vector<uint8_t>& bytes, FontDesc& d);

}  // namespace eng
