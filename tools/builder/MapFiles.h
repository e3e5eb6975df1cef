// Writers of the tile map files: a level's ".gamemux", the shared tile tables "mux.gamemuxi" and
// "gi.gamegi", tile sets ".gamempic", and the pictures of the background layers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pack {

struct LevelMapSource {
    int width = 0;     // cells, 1..255
    int height = 256;  // cells; the file keeps only the high byte, so a multiple of 256
    int cellWidth = 32, cellHeight = 32;
    int muxIndex = 0, giIndex = 0;
    std::vector<uint8_t> tiles;   // width x height, row-major; 255 = empty
    std::vector<uint8_t> second;  // loaded, not read
    std::vector<uint8_t> phy;     // physical codes
};
std::vector<uint8_t> writeLevelMap(const LevelMapSource& m);

struct TileEntrySource {
    std::vector<int16_t> tileSetIds;
    std::vector<std::vector<int16_t>> lists;      // one per tile set, kept and not read
    std::vector<std::array<uint8_t, 2>> modules;  // tile-set id, module index
    std::vector<std::array<uint8_t, 2>> tiles;    // module-table index, transform code
};
// Entry count, offsets relative to the end of the offset table, then the entries.
std::vector<uint8_t> writeTileEntries(const std::vector<TileEntrySource>& entries);

struct TileSetSource {
    std::vector<std::array<int16_t, 4>> modules;  // x, y, width, height in the picture
    int paletteCount = 0;
    int paletteSize = 0;
    std::vector<uint8_t> palettes;  // paletteCount x paletteSize bytes
    std::vector<uint8_t> picture;   // encoded PNG (or any decodable picture)
};
std::vector<uint8_t> writeTileSet(const TileSetSource& t);

// RGBA pictures, top row first.
std::vector<uint8_t> encodePicturePng(int w, int h, const std::vector<uint8_t>& rgba);
std::vector<uint8_t> encodePictureJpeg(int w, int h, const std::vector<uint8_t>& rgba, int quality = 90);

}  // namespace pack
