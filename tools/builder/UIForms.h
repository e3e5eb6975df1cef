// The UI forms "5.gameres" (big-endian): string groups, then forms of blocks of 18 values.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace pack {

struct UiStringGroup {
    std::vector<int16_t> values;
    std::string text;  // UTF-8, written as a 16-bit length and the bytes
};

using UiBlockValues = std::array<int16_t, 18>;

struct UiForms {
    std::vector<UiStringGroup> groups;
    std::vector<std::vector<UiBlockValues>> forms;  // block 0 of each is its origin
};

// Values of one block as stored (x and y before the game adds (360, 110)); looks of -1 are none.
UiBlockValues uiBlock(int x, int y, int w, int h, int anim = -1, int action = -1, int altAnim = -1, int altAction = -1,
                      bool altStart = false);

std::vector<uint8_t> encodeUiForms(const UiForms& forms);

// Readable source:
// {"strings": [{"values": [..], "text": ".."}],
//  "formCount": n,
//  "forms": [{"id": 18, "origin": [x, y], "size": [w, h],
//             "blocks": [{"block": 1, "rect": [x, y, w, h], "look": [anim, action],
//                         "alt": [anim, action], "altStart": true}]}]}
// Block rectangles are in design coordinates (where the game shows them); the origin is the
// stored position of block 0. Forms and blocks not listed are written as bare origins and
// look-less zero rectangles. False with err set on a malformed source.
bool uiFormsFromJson(const nlohmann::json& source, UiForms& out, std::string& err);

}  // namespace pack
