/*
 * Loads a level's tile planes and tile sets, draws the visible cells and the three scrolling
 * backgrounds, and answers queries about single cells. The constructor reads the level file first,
 * because it names the entries of the two tile tables; those tables mark the tile sets in use, and
 * only marked sets are then loaded. Each frame, Logic advances the background offsets and Draw
 * paints from them. If the level file cannot be read the planes stay empty, and only the
 * backgrounds appear.
 */
#include "Map.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "CGame.h"
#include "Camera.h"
#include "ContractionMLG.h"
#include "FileBin.h"
#include "GlobalData.h"
#include "Image.h"
#include "LoadCursor.h"
#include "SceneData.h"
#include "SceneMgr.h"
#include "Tools.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace TARN {

float Map::foreverModeSpeed = 1.0f;

namespace {

const int kMarkBits = int(sizeof(unsigned long) * 8);
// Tile-set ids fit in the tables' 16-bit fields; the mark set covers every non-negative one.
const int kMarkWords = 32768 / kMarkBits;

// One bit per tile-set id: with 64-bit words, id 70 is bit 6 of word 1. Ids outside the set are
// ignored.
void mark(unsigned long* marks, int id)
{
    if (id >= 0 && id < kMarkWords * kMarkBits) marks[id / kMarkBits] |= 1UL << (id % kMarkBits);
}

bool marked(const unsigned long* marks, int id)
{
    return id >= 0 && id < kMarkWords * kMarkBits && (marks[id / kMarkBits] >> (id % kMarkBits)) & 1UL;
}

}  // namespace

Map::Map(int level) : m_level(level)
{
    CGame* game = CGame::getInstance();
    m_tileSetCount = game->globalData ? std::max<int>(0, game->globalData->m_tileSetCount) : 0;
    m_sheets.assign(size_t(m_tileSetCount), nullptr);
    std::vector<unsigned long> marks(kMarkWords, 0);
    if (_map_Load_m()) {
        if (_map_Load_mi())
            for (int16_t id : m_mux.tileSetIds) mark(marks.data(), id);
        _map_Load_bi(marks.data());
        _map_Load_mm(marks.data());
        // Must run once per load: the table swaps 10 and 12, so a second pass would turn them
        // back.
        _setPhyData();
    }
    m_sprite = std::make_shared<eng::Node>();
    initMapbg(0);
    for (float& o : m_offset) o = 0;
    foreverModeSpeed = 1;
    Singleton<Camera>::getInstance()->setMapSpeedX(0);
}

Map::~Map()
{
    for (ContractionMLG* s : m_sheets) delete s;
    for (Image*& bg : m_bg) {
        delete bg;
        bg = nullptr;
    }
}

bool Map::_map_Load_m()
{
    char name[64];
    std::snprintf(name, sizeof(name), "%s%d.gamemux", "GameRes/", m_level);
    FileBin file(name, FILE_STORAGE_BIG_ENDIAN);
    LoadCursor in(file);
    int w = in.i16() & 0xff;
    int h = in.i16() & 0xff00;
    int cw = in.u8(), ch = in.u8();
    int mux = in.u8(), gi = in.u8();
    size_t cells = size_t(w) * size_t(h);
    // Each cell takes one byte in each of three planes, hence 3 bytes per cell. Testing this
    // before any member is written means a damaged file leaves the map without tiles instead of
    // half loaded.
    if (!in.ok() || cw == 0 || ch == 0 || !in.fits(int64_t(cells), 3)) {
        eng::log("[Map] %s is missing or damaged; the level has no tiles", name);
        return false;
    }
    m_width = int16_t(w);
    m_height = int16_t(h);
    m_cellWidth = uint8_t(cw);
    m_cellHeight = uint8_t(ch);
    m_pixelWidth = int16_t(w * cw);
    m_pixelHeight = int16_t(h * ch);
    m_muxIndex = mux;
    m_giIndex = gi;
    // The planes follow one another in the file, so this order is part of the format.
    for (auto* plane : {&m_tiles, &m_second, &m_phy}) {
        plane->resize(cells);
        in.bytes(plane->data(), uint32_t(cells));
    }
    return true;
}

// Reads one entry of a file that holds a count, a table of count + 1 offsets and then the entries.
// On failure the output is left empty, not partly filled.
bool Map::readTileEntry(const char* path, int index, TileEntry& out)
{
    out = TileEntry();
    FileBin file(path, FILE_STORAGE_BIG_ENDIAN);
    LoadCursor in(file);
    int n = in.u8();
    if (!in.fits(int64_t(n) + 1, 4) || index >= n) return false;
    std::vector<int32_t> offsets(size_t(n) + 1);
    for (auto& o : offsets) o = in.i32();
    int32_t offset = offsets[size_t(index)];
    if (offset < 0 || !in.fits(offset, 1)) return false;
    // Offsets count from the end of the offset table. With 3 entries the table ends at byte 17 (1
    // + 4 * 4), so an offset of 20 leads to byte 37.
    in.skip(uint32_t(offset));
    int m = in.u8();
    // Each tile set needs at least 4 bytes: 2 for its id here and 2 for the length of its list
    // below.
    if (!in.fits(m, 4)) return false;
    out.tileSetIds.resize(size_t(m));
    for (auto& id : out.tileSetIds) id = in.i16();
    for (int i = 0; i < m && in.ok(); ++i) {
        int k = in.i16();
        // A negative length fails here as well, and the failure is picked up by the ok() test
        // after the loops.
        if (!in.fits(k, 2)) break;
        std::vector<int16_t> list(static_cast<size_t>(k));
        for (auto& v : list) v = in.i16();
        out.lists.push_back(std::move(list));
    }
    // Both tables hold byte pairs. For the level's tiles, _map_Paint reads a modules pair as tile
    // set and module, and a tiles pair as modules entry and transform.
    for (auto* table : {&out.modules, &out.tiles}) {
        int count = in.u8();
        if (!in.fits(count, 2)) break;
        table->resize(size_t(count) * 2);
        in.bytes(table->data(), uint32_t(table->size()));
    }
    if (!in.ok()) {
        out = TileEntry();
        return false;
    }
    return true;
}

bool Map::_map_Load_mi()
{
    if (readTileEntry("GameRes/mux.gamemuxi", m_muxIndex, m_mux)) return true;
    eng::log("[Map] no entry %d in mux.gamemuxi; the level's tiles are not drawn", m_muxIndex);
    return false;
}

bool Map::_map_Load_bi(unsigned long* marks)
{
    if (!readTileEntry("GameRes/gi.gamegi", m_giIndex, m_gi)) return false;
    for (int16_t id : m_gi.tileSetIds) mark(marks, id);
    return true;
}

// Loads each marked set into the slot of its own id. Marked ids at or above m_tileSetCount are
// passed over, and a set that cannot be read leaves a null slot, which drawing skips.
void Map::_map_Load_mm(unsigned long* marks)
{
    for (int id = 0; id < m_tileSetCount; ++id) {
        if (!marked(marks, id)) continue;
        char name[64];
        std::snprintf(name, sizeof(name), "%s%d%s", "GameRes/", id, ".gamempic");
        FileBin file(name, FILE_STORAGE_BIG_ENDIAN);
        m_sheets[size_t(id)] = ContractionMLG::read(&file);
        if (!m_sheets[size_t(id)]) eng::log("[Map] tile set %s could not be read", name);
    }
}

void Map::_setPhyData()
{
    static const int16_t kRewrite[23] = {0,  11, 2,  2, 4,  5,   6,   7,   8,   9,   12, 11,
                                         10, 14, 17, 1, 16, 137, 136, 140, 134, 133, 132};
    // Only codes below 23 are translated, for example 1 to 11 and 17 to 137; higher values stay as
    // loaded.
    for (uint8_t& v : m_phy)
        if (v < 23) v = uint8_t(kRewrite[v]);
}

void Map::initMapbg(int number)
{
    char name[64];
    const char* parts[3][2] = {{"_far", ".gifjpic"}, {"_middle", ".gifppic"}, {"", ".gifppic"}};
    for (int layer = 0; layer < 3; ++layer) {
        delete m_bg[layer];
        // Number 0 asks for "0_far", "0_middle" and "0".
        std::snprintf(name, sizeof(name), "%d%s", number, parts[layer][0]);
        m_bg[layer] = new Image(Tools::guiPic(name, parts[layer][1]).c_str());
        // A picture that did not load is dropped, so a non-null layer is one that can be drawn.
        if (!m_bg[layer]->isLoaded()) {
            delete m_bg[layer];
            m_bg[layer] = nullptr;
        }
    }
}

bool Map::hasBackground(int layer) const { return layer >= 0 && layer < 3 && m_bg[layer]; }

void Map::Logic()
{
    CGame* game = CGame::getInstance();
    SceneData* scene = game->sceneMgr ? game->sceneMgr->getSceneData() : nullptr;
    if (scene && scene->m_bSceneEnd) return;
    float speed = game->foreverMode ? foreverModeSpeed : Singleton<Camera>::getInstance()->getMapSpeedX();
    // Farther layers move more slowly: at speed 10 the offsets grow by 2, 5 and 10 per call.
    const float divisors[3] = {5, 2, 1};
    for (int layer = 0; layer < 3; ++layer)
        if (m_bg[layer]) m_offset[layer] += speed / divisors[layer];
}

void Map::Draw(const int& left, const int& top)
{
    // The drawModule calls made in _map_Draw fall between removeAtlas and drawAtlas on each sheet.
    for (ContractionMLG* s : m_sheets)
        if (s) s->removeAtlas();
    _map_Draw(left, top);
    for (ContractionMLG* s : m_sheets)
        if (s) s->drawAtlas();
    paintMapbg();
}

// Floor division and its non-negative remainder, so that a view left of or above the
// world still lines the cells up.
static void floorDiv(int v, int d, int& q, int& r)
{
    q = v / d;
    r = v % d;
    // C++ division rounds toward zero: -5 by 32 gives quotient 0 and remainder -5, which becomes
    // quotient -1 and remainder 27.
    if (r < 0) {
        r += d;
        --q;
    }
}

void Map::_map_Draw(const int& left, const int& top)
{
    // Also guards the divisions below, since planes are filled only when both cell sizes are
    // nonzero.
    if (m_tiles.empty()) return;
    int cw = m_cellWidth, ch = m_cellHeight;
    int r0, dy, c0, dx;
    floorDiv(top, ch, r0, dy);
    floorDiv(left, cw, c0, dx);
    // The last row is inclusive, which adds one row for a view that starts inside a cell. With
    // 32-unit cells and top = 70, r0 is 2, dy is 6 and r1 is 19: 18 rows starting at y = -6 reach
    // 570, while 17 would stop at 538, short of 540.
    int r1 = r0 + 540 / ch + (540 % ch ? 1 : 0);
    int c1 = c0 + 960 / cw + (960 % cw ? 1 : 0);
    // Rows and columns before the world are skipped, but positions are still measured from r0 and
    // c0, so the cells keep their place on the screen.
    for (int row = std::max(r0, 0); row <= r1 && row < m_height; ++row)
        for (int col = std::max(c0, 0); col <= c1 && col < m_width; ++col)
            _map_Paint(row, col, (col - c0) * cw - dx, (row - r0) * ch - dy);
}

// Follows a cell byte through two tables. Byte 5 reads tiles pair 5 (bytes 10 and 11); if that
// names modules entry 3, bytes 6 and 7 there give the tile set and the module.
void Map::_map_Paint(const int& row, const int& column, const int& x, const int& y)
{
    size_t cell = size_t(row) * size_t(m_width) + size_t(column);
    if (cell >= m_tiles.size()) return;
    int t = m_tiles[cell];
    // 255 marks a cell without a tile. An index past either table, a set that was not loaded or an
    // unknown module likewise draws nothing.
    if (t == 255 || size_t(t) * 2 + 1 >= m_mux.tiles.size()) return;
    int moduleEntry = m_mux.tiles[size_t(t) * 2];
    int transform = m_mux.tiles[size_t(t) * 2 + 1] & 7;
    if (size_t(moduleEntry) * 2 + 1 >= m_mux.modules.size()) return;
    int setId = m_mux.modules[size_t(moduleEntry) * 2];
    int module = m_mux.modules[size_t(moduleEntry) * 2 + 1];
    ContractionMLG* sheet = getTileSet(setId);
    if (!sheet || !sheet->hasModule(module)) return;
    sheet->drawModule(module, float(x), float(y), transform, nullptr, -1, 0);
}

void Map::paintMapbg()
{
    const int layerY[3] = {0, -80, 0};
    for (int layer = 0; layer < 3; ++layer) {
        Image* img = m_bg[layer];
        if (!img) continue;
        m_sprite->setPosition(0, 0);
        m_sprite->visit();
        float w = img->getImgW();
        float o = m_offset[layer];
        // The far layer hangs from the top; the others stand on the bottom edge, the middle one
        // raised by 80. A middle picture 300 high is drawn at y = 160.
        float y = layer == 0 ? 0 : 540 - img->getImgH() + float(layerY[layer]);
        // Two copies side by side cover the gap that scrolling opens: with a picture 960 wide and
        // an offset of 100 they lie at 860 and -100. At 960 the right copy has reached x = 0,
        // where an offset of 0 puts the left one, so the scroll can start over.
        img->setPosition(w - o, y, 0, 9);
        img->drawPicture();
        img->setPosition(-o, y, 0, 9);
        img->drawPicture();
        if (std::fabs(o) >= 960) m_offset[layer] = 0;
    }
}

ContractionMLG* Map::getTileSet(int id) const
{
    return id >= 0 && id < int(m_sheets.size()) ? m_sheets[size_t(id)] : nullptr;
}

int Map::getCellWidth() const
{
    if (!(m_cellWidth > 0))
        eng::hardAssert("cellWidth > 0", "jni/../../Classes/Classes/T_Map", "int TARN::Map::getCellWidth() const", 203);
    return m_cellWidth;
}

int Map::getCellHeight() const
{
    if (!(m_cellHeight > 0))
        eng::hardAssert("cellHeight > 0", "jni/../../Classes/Classes/T_Map", "int TARN::Map::getCellHeight() const",
                        208);
    return m_cellHeight;
}

int Map::getPhyData(int index) const { return index >= 0 && size_t(index) < m_phy.size() ? m_phy[size_t(index)] : 0; }

int Map::getTileByte(int column, int row) const
{
    // Outside the map the answer is 255, the same as for a cell without a tile.
    if (column < 0 || row < 0 || column >= m_width || row >= m_height) return 255;
    return m_tiles[size_t(row) * size_t(m_width) + size_t(column)];
}

int Map::getTilePhyEnv(int column, int row)
{
    // Outside a loaded map every cell reads as 15. m_lastTileFlag is not touched here and keeps
    // the value of the last cell inside.
    if (column < 0 || row < 0 || column >= m_width || row >= m_height) return m_phy.empty() ? 0 : 15;
    int v = m_phy[size_t(row) * size_t(m_width) + size_t(column)];
    // The high four bits go to m_lastTileFlag and the low seven are returned, so bits 4 to 6
    // appear in both. A value of 137 gives flag 128 and result 9.
    m_lastTileFlag = v & 0xf0;
    return v & 0x7f;
}

// Rebuilds the planes as 30 columns from strips of 30 columns laid side by side, last strip
// first. A map of any other width is left as it is.
void Map::rebuildColumns(int fromWidth, int rowsPerStrip, int strips)
{
    // The rebuilt map is 30 wide, so calling again changes nothing.
    if (m_width != fromWidth || m_height < rowsPerStrip) return;
    int newHeight = rowsPerStrip * strips;
    for (auto* plane : {&m_tiles, &m_second, &m_phy}) {
        if (plane->size() < size_t(fromWidth) * size_t(rowsPerStrip)) continue;
        // Built aside, because the old plane is still being read while the new one fills.
        std::vector<uint8_t> out(size_t(30) * size_t(newHeight), 0);
        for (int r = 0; r < newHeight; ++r) {
            int strip = r / rowsPerStrip;
            // For a 90-wide map with 3 strips of 512 rows, new rows 0 to 511 come from columns 60
            // to 89, rows 512 to 1023 from columns 30 to 59, and rows 1024 to 1535 from columns 0
            // to 29.
            int srcCol = (strips - 1 - strip) * 30;
            int srcRow = r % rowsPerStrip;
            for (int c = 0; c < 30; ++c)
                out[size_t(r) * 30 + size_t(c)] = (*plane)[size_t(srcRow) * size_t(fromWidth) + size_t(srcCol + c)];
        }
        *plane = std::move(out);
    }
    m_width = 30;
    m_height = int16_t(newHeight);
    m_pixelWidth = int16_t(30 * m_cellWidth);
    m_pixelHeight = int16_t(newHeight * m_cellHeight);
}

void Map::FixMapData() { rebuildColumns(90, 512, 3); }

// The two-strip case: 60 columns by 512 rows become 30 by 1024.
void Map::FixMapData1() { rebuildColumns(60, 512, 2); }

}  // namespace TARN
