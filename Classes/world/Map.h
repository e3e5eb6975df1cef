// A level's scenery: the tile grid drawn from tile-set sheets, the physical codes, and three
// background pictures that scroll sideways at their own speeds and repeat.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {
class Node;
}

namespace TARN {

class ContractionMLG;
class Image;
class LoadCursor;

class Map {
public:
    explicit Map(int level);
    ~Map();
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    void Logic();
    void Draw(const int& left, const int& top);

    // False (one log line, an empty grid) when the level's map file is missing or damaged.
    bool _map_Load_m();
    bool _map_Load_mi();
    bool _map_Load_bi(unsigned long* marks);
    void _map_Load_mm(unsigned long* marks);
    void _setPhyData();
    void initMapbg(int number);
    void _map_Draw(const int& left, const int& top);
    void _map_Paint(const int& row, const int& column, const int& x, const int& y);
    void paintMapbg();

    int getWidthByTitle() const { return m_width; }
    int getHeightByTitle() const { return m_height; }
    int getCellWidth() const;
    int getCellHeight() const;
    int getWidth() const { return m_pixelWidth; }
    int getHeight() const { return m_pixelHeight; }
    int getPhyData(int index) const;
    int getTilePhyEnv(int column, int row);
    int getLastTileFlag() const { return m_lastTileFlag; }
    void FixMapData();
    void FixMapData1();

    // Tile-set sheet of an id, null when the level does not use it.
    ContractionMLG* getTileSet(int id) const;
    float getBackgroundOffset(int layer) const { return m_offset[layer]; }  // 0 far, 1 middle, 2 near
    bool hasBackground(int layer) const;
    int getTileByte(int column, int row) const;

    static float foreverModeSpeed;

    // One shared tile-table entry of "mux.gamemuxi" or "gi.gamegi".
    struct TileEntry {
        std::vector<int16_t> tileSetIds;
        std::vector<std::vector<int16_t>> lists;
        std::vector<uint8_t> modules;  // pairs: tile-set id, module index
        std::vector<uint8_t> tiles;    // pairs: module-table index, transform code
    };

private:
    static bool readTileEntry(const char* path, int index, TileEntry& out);
    void rebuildColumns(int fromWidth, int rowsPerStrip, int strips);

    int32_t m_tileSetCount = 0;
    int32_t m_level = 0;
    int32_t m_lastTileFlag = 0;
    int16_t m_width = 0, m_height = 0;
    uint8_t m_cellWidth = 32, m_cellHeight = 32;
    int16_t m_pixelWidth = 0, m_pixelHeight = 0;
    int32_t m_muxIndex = 0, m_giIndex = 0;
    std::vector<uint8_t> m_tiles, m_second, m_phy;
    TileEntry m_mux;
    TileEntry m_gi;
    std::vector<ContractionMLG*> m_sheets;  // owned, by tile-set id
    std::shared_ptr<eng::Node> m_sprite;
    Image* m_bg[3] = {nullptr, nullptr, nullptr};  // far, middle, near; owned
    float m_offset[3] = {0, 0, 0};
};

}  // namespace TARN
