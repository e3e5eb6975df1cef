// Battle art in a compact form: an animation set drawn from coloured blocks on one module
// sheet, where every action plays a few frames of one of the set's layouts. The craft, its
// effects, the wingman and the dropped goods are built this way. A layout may have a look
// (shapes, see SpriteArt.h): it is then drawn as one module covering its blocks, painted with
// the look in the anchor's coordinates, so its frames keep the blocks' extent.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "AnimationSet.h"
#include "ModuleSheet.h"
#include "SpriteArt.h"

namespace pack {

struct ArtBlock {
    int16_t w = 0, h = 0;
    int32_t x = 0, y = 0;           // top-left corner relative to the anchor
    uint32_t colour = 0xffffffffu;  // 0xRRGGBBAA
};

struct ArtAction {
    int frames = 1;  // a frame after the first moves the layout by bob pixels up and down in turn
    int delay = 2;
    int layout = 0;
    int bob = 1;
    int8_t vx = 0, vy = 0;  // the action's velocities
    uint16_t key = 0;       // key word on the first frame
};

struct ArtSet {
    int id = 0;
    int sheetId = 0;
    std::string texture;  // "GameRes/" + texture + ".png"
    std::vector<std::vector<ArtBlock>> layouts;
    std::map<int, SpriteLook> looks;  // by layout
    std::vector<ArtAction> actions;   // action i is entry i
    AnimBox colBox, attBox;
};

struct BuiltArt {
    AnimationSet set;
    ModuleSheet sheet;
    int textureW = 0, textureH = 0;
    std::vector<uint8_t> rgba;  // top row first
};

// Empty set (no actions) when a layout index or a block is out of range.
BuiltArt buildArt(const ArtSet& art);

// Reads the sets of a JSON source of the form of data/hero/hero.json; false (with what is wrong
// in error) when the text or a set is malformed.
bool parseArtSets(const nlohmann::json& j, std::vector<ArtSet>& out, std::string& error);
bool parseArtSets(const std::string& text, std::vector<ArtSet>& out, std::string& error);

struct NamedFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

// The encoded "<id>.gifac", "<id>.xy", "<sheet>.omd" and "<texture>.png" of built art; false
// when the art is empty or its texture cannot be encoded.
bool artFiles(const BuiltArt& art, int id, int sheetId, std::vector<NamedFile>& out);

}  // namespace pack
