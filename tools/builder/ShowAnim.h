// The UI animation set "show.gameshowi" (big-endian: animation count, sheet count, offsets,
// then one ".gifac" record per animation) and its position file "show.xy" (every
// animation's pairs in turn, little-endian).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "builder/AnimationSet.h"
#include "builder/ModuleSheet.h"
#include "builder/Picture.h"

namespace pack {

std::vector<uint8_t> encodeShowSet(const std::vector<AnimationSet>& anims, int sheetCount);
std::vector<uint8_t> encodeShowPositions(const std::vector<AnimationSet>& anims);

// A UI sheet with the picture of its modules: each filled with its colour, a border and its
// caption.
struct UiSheetModule {
    SheetModule rect;
    uint32_t colour = 0xffffffffu;  // 0xRRGGBBAA
    std::string caption;
    uint32_t captionColour = 0xffffffffu;
    int captionScale = 2;
    int captionY = -1;  // top of the caption in the module; -1: centred
    std::string style;  // "bevel" (a lit button), "panel" (a light-blue frame) or none
};
struct UiSheet {
    std::string texture;  // "GameRes/" + texture + ".png"
    int width = 0, height = 0;
    std::vector<UiSheetModule> modules;
};
ModuleSheet uiSheetTables(const UiSheet& sheet);
// The sheet's picture with its captions and the text boxes they leave.
Canvas uiSheetCanvas(const UiSheet& sheet);

// A UI animation whose frames each show some modules of one sheet centred on the origin (or
// at a given offset of their top-left corner).
struct UiFramePart {
    int module = 0;
    bool centred = true;
    int x = 0, y = 0;
};
struct UiFrame {
    std::vector<UiFramePart> parts;
    int delay = 1;
};
struct UiAnim {
    int sheet = 0;
    std::vector<std::vector<UiFrame>> actions;
};
AnimationSet uiAnimationSet(const UiAnim& anim, const UiSheet& sheet);

// Readable source: {"sheets": [{"texture", "width", "height", "modules": [{"rect": [x, y, w, h],
// "colour": "RRGGBBAA", "caption", "captionColour", "captionScale", "style"}]}], "anims": [{"sheet",
// "actions": [[{"modules": [..] or "parts": [{"module", "x", "y"}], "delay"}]]}]}.
bool uiAnimsFromJson(const nlohmann::json& source, std::vector<UiSheet>& sheets, std::vector<UiAnim>& anims,
                     std::string& err);

}  // namespace pack
