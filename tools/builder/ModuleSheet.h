// Module sheets: ".omd"/".umd" files (tables and a texture name) and the tile-set streams of
// ".gamempic" files (tables, palettes and the embedded picture). Big-endian.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pack {

struct SheetModule {
    int16_t w = 0, h = 0, x = 0, y = 0;
};

struct ModuleSheet {
    // False writes a non-zero first byte: the sheet borrows another sheet's tables.
    bool ownTables = true;
    // Module count written when the tables are borrowed (with own tables: modules.size()).
    int16_t sharedCount = 0;
    std::vector<SheetModule> modules;
    std::string texture;  // "GameRes/" + texture + ".png"; files only
};

// The ".omd"/".umd" bytes.
std::vector<uint8_t> encodeSheet(const ModuleSheet& sheet);

struct TileSet {
    ModuleSheet head;                            // texture unused
    std::vector<std::vector<uint8_t>> palettes;  // raw PLTE data, all of one size
    std::vector<uint8_t> image;                  // PNG when there are palettes
};

// The tile-set stream bytes (no trailing data).
std::vector<uint8_t> encodeTileSet(const TileSet& set);

// An RGBA texture (top row first) with every module filled with its colour (0xRRGGBBAA) and a
// one-pixel darker border, so that transforms and cuts show in pictures.
std::vector<uint8_t> moduleTexture(int w, int h, const std::vector<SheetModule>& modules,
                                   const std::vector<uint32_t>& colours);

}  // namespace pack
