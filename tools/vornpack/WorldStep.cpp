// Battle-world data for the pack, from data/world/world.json: the game tables "2.gameres", the
// particle tables "1.gameres", the scene tables "3.gameres" and "4.gameres", the tile tables
// and tile sets, the background pictures and each level's records, scripts, texts and map;
// more levels and backgrounds come from the files of data/world/levels/, and the enemy waves
// of data/world/waves.json are appended to the records of their levels.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "builder/GameTables.h"
#include "builder/LevelWaves.h"
#include "builder/MapFiles.h"
#include "builder/ParticleTables.h"
#include "builder/SceneFiles.h"
#include "builder/ScriptFiles.h"
#include "vornpack/JsonSource.h"
#include "vornpack/PackStep.h"

namespace {

using nlohmann::json;

// Hands the message to pack::stepFail under the step name "world" and returns its result, so an
// error exit is a single return statement. Failures can nest: a bad map row in level 5 calls this
// once in writeLevel and again in runWorldStep with "level 5", so the cause comes before the
// place.
bool fail(const std::string& what) { return pack::stepFail("world", what); }

// Reads a colour as hex digits in the order red, green, blue, alpha. All eight digits are needed:
// "ff0000" becomes 0x00ff0000, which is green with zero alpha. Anything that is not a string,
// including the null json passed for a missing array element, gives def.
uint32_t rgba(const json& j, uint32_t def)
{
    if (!j.is_string()) return def;
    return uint32_t(std::strtoul(j.get<std::string>().c_str(), nullptr, 16));
}

// Stores one colour as four bytes, red first, in a row-by-row buffer of width w. Nothing is
// range-checked, so the caller must keep x below w and y below the height it sized px for. With w
// 960, pixel (1, 1) starts at byte 3844.
void putPixel(std::vector<uint8_t>& px, int w, int x, int y, uint32_t c)
{
    size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
    px[i] = uint8_t(c >> 24);
    px[i + 1] = uint8_t(c >> 16);
    px[i + 2] = uint8_t(c >> 8);
    px[i + 3] = uint8_t(c);
}

// Lightens or darkens the three colour channels by delta and leaves alpha as it is. Each channel
// is clamped to 0..255 before it is shifted back, otherwise an overflow would spill into its
// neighbour. 0x808080ff with delta 30 gives 0x9e9e9eff.
uint32_t shade(uint32_t c, int delta)
{
    auto ch = [&](int shift) {
        int v = int((c >> shift) & 0xff) + delta;
        return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v) << shift;
    };
    return ch(24) | ch(16) | ch(8) | (c & 0xff);
}

// Anything but an array gives an empty list, so callers that index the result must check or pad
// its length first. Numbers are narrowed to 16 bits: 70000 is stored as 4464.
std::vector<int16_t> values(const json& j)
{
    std::vector<int16_t> out;
    if (j.is_array())
        for (const json& v : j) out.push_back(int16_t(v.get<int>()));
    return out;
}

// Turns three nested levels, rows of entries of numbers, into a table. Order is kept and an empty
// entry still takes its place, so positions in the JSON are the positions in the table.
pack::EntryTable entryTable(const json& j)
{
    pack::EntryTable t;
    for (const json& row : j) {
        std::vector<std::vector<int16_t>> entries;
        for (const json& e : row) entries.push_back(values(e));
        t.push_back(entries);
    }
    return t;
}

// Each section is optional and gives an empty list when absent. Elements are added in source
// order, so inserting one in the middle of the JSON moves the position of those after it.
bool writeGameTables(const pack::PackContext& ctx, const json& j)
{
    pack::GameTables t;
    for (const json& a : j.value("goodsActions", json::array())) {
        pack::GameGoods g;
        g.texts = {"goods", "", ""};
        g.values = {int16_t(a.get<int>())};
        t.goods.push_back(g);
    }
    for (const json& r : j.value("roles", json::array())) {
        pack::GameRole role;
        role.texts = {r.value("name", "role"), ""};
        for (const json& g : r.value("growth", json::array())) {
            std::vector<int16_t> v = values(g);
            // Growth rows are forced to four numbers because the next line reads all four: [10, 2]
            // becomes 10, 2, 0, 0, and a fifth number is dropped.
            v.resize(4, 0);
            role.growth.push_back({v[0], v[1], v[2], v[3]});
        }
        t.roles.push_back(role);
    }
    for (const json& s : j.value("skills", json::array())) {
        pack::GameSkill skill;
        std::string name = s.value("name", "skill");
        skill.texts = {name, name, name};
        // Of the twelve values only index 2 comes from the source. It is -1 when no successor is
        // given, which keeps that case apart from a successor of 0.
        skill.values.assign(12, 0);
        skill.values[2] = int16_t(s.value("successor", -1));
        t.skills.push_back(skill);
    }
    for (const json& d : j.value("dealers", json::array())) {
        pack::GameDealer dealer;
        dealer.texts = {d.value("name", "dealer"), ""};
        dealer.goods = values(d.value("goods", json::array()));
        t.dealers.push_back(dealer);
    }
    return ctx.write("world", "GameRes/2.gameres", pack::writeGameTables(t));
}

bool writeParticleTables(const pack::PackContext& ctx, const json& j)
{
    pack::ParticleTables t;
    t.emitters = entryTable(j.value("emitters", json::array()));
    t.particles = entryTable(j.value("particles", json::array()));
    t.tableC = entryTable(j.value("tableC", json::array()));
    for (const json& a : j.value("atoms", json::array())) {
        // Atom steps are signed bytes, unlike the 16-bit numbers of the other tables, so they must
        // stay within -128..127; 200 would be stored as -56.
        std::vector<int8_t> steps;
        for (const json& v : a) steps.push_back(int8_t(v.get<int>()));
        t.atoms.push_back(steps);
    }
    t.paths = entryTable(j.value("paths", json::array()));
    return ctx.write("world", "GameRes/1.gameres", pack::writeParticleTables(t));
}

// A tile set of square cells side by side, each a bevelled block of its colour.
bool writeTileSet(const pack::PackContext& ctx, const json& j)
{
    int id = j.value("id", 0), cell = j.value("cell", 32);
    const json& tiles = j.value("tiles", json::array());
    int n = int(tiles.size());
    // Checked before the buffer is sized, since a negative cell would turn into a huge size_t.
    if (n <= 0 || cell <= 0) return fail("tile set without tiles");
    int w = cell * n;
    std::vector<uint8_t> px(size_t(w) * size_t(cell) * 4, 0);
    pack::TileSetSource src;
    for (int t = 0; t < n; ++t) {
        uint32_t c = rgba(tiles[size_t(t)], 0x808080ff);
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                // The top and left edges are tested first, so the two corners where a light edge
                // meets a dark one come out light. Inside the block, each eighth diagonal is
                // lightened slightly to give a visible texture.
                int edge = (x == 0 || y == 0)                 ? 30
                           : (x == cell - 1 || y == cell - 1) ? -30
                                                              : ((x + y) % 8 == 0 ? 10 : 0);
                putPixel(px, w, t * cell + x, y, shade(c, edge));
            }
        // The module rectangle must match where the pixels were drawn: with cell 32, tile 2 covers
        // x 64 to 95 and its module is {64, 0, 32, 32}.
        src.modules.push_back({int16_t(t * cell), 0, int16_t(cell), int16_t(cell)});
    }
    src.picture = pack::encodePicturePng(w, cell, px);
    char name[64];
    std::snprintf(name, sizeof(name), "GameRes/%d.gamempic", id);
    return ctx.write("world", name, pack::writeTileSet(src));
}

// Each element of "modules" and "tiles" must be an array of at least two numbers, as both are read
// without a length check and stored as bytes.
pack::TileEntrySource tileEntry(const json& j)
{
    pack::TileEntrySource e;
    e.tileSetIds = values(j.value("tileSets", json::array()));
    // Gives one empty list per tile set id, so lists and tileSetIds have the same length.
    e.lists.resize(e.tileSetIds.size());
    for (const json& m : j.value("modules", json::array()))
        e.modules.push_back({uint8_t(m[0].get<int>()), uint8_t(m[1].get<int>())});
    for (const json& t : j.value("tiles", json::array()))
        e.tiles.push_back({uint8_t(t[0].get<int>()), uint8_t(t[1].get<int>())});
    return e;
}

// Three layers of background number n: a vertical gradient far away, rolling hills in the
// middle and a ragged near strip, the two nearer ones transparent above their outline.
bool writeBackgrounds(const pack::PackContext& ctx, const json& j)
{
    int n = j.value("number", 0);
    const json& far = j.value("far", json::array());
    uint32_t top = rgba(far.size() > 0 ? far[0] : json(), 0x203060ff);
    uint32_t bottom = rgba(far.size() > 1 ? far[1] : json(), 0x80a0d0ff);
    // The layers are drawn over the tiles, so the far one leaves the ground rows free.
    int farH = far.size() > 2 ? far[2].get<int>() : 540;
    // A height of 1 is refused too, because the gradient below divides by farH - 1.
    if (farH <= 1 || farH > 540) return fail("far layer height out of range");
    std::vector<uint8_t> sky(size_t(960) * size_t(farH) * 4);
    for (int y = 0; y < farH; ++y) {
        uint32_t c = 0;
        for (int shift : {24, 16, 8}) {
            int a = int((top >> shift) & 0xff), b = int((bottom >> shift) & 0xff);
            // Multiplying before dividing keeps the integer steps fine, and the first and last
            // rows hit the two colours exactly. For the default red, 32 to 128 over 540 rows, row
            // 269 gives 32 + 96 * 269 / 539 = 79.
            c |= uint32_t(a + (b - a) * y / (farH - 1)) << shift;
        }
        c |= 0xff;
        for (int x = 0; x < 960; ++x) putPixel(sky, 960, x, y, c);
    }
    char name[96];
    std::snprintf(name, sizeof(name), "gui_pic/%d_far.gifjpic", n);
    if (!ctx.write("world", name, pack::encodePictureJpeg(960, farH, sky))) return false;

    // For background 3 the three files are 3_far.gifjpic, 3_middle.gifppic and 3.gifppic; the near
    // layer is the one without a suffix. A period must be even and divide 960.
    struct Layer {
        const char* key;
        const char* suffix;
        int period;
    } layers[] = {{"middle", "_middle", 240}, {"near", "", 96}};
    for (const Layer& l : layers) {
        const json& spec = j.value(l.key, json::array());
        uint32_t c = rgba(spec.size() > 0 ? spec[0] : json(), 0x406040ff);
        int h = spec.size() > 1 ? spec[1].get<int>() : 120;
        if (h <= 0 || h > 540) return fail("background layer height out of range");
        // Zero bytes mean zero alpha, so the pixels above the outline that the loop never touches
        // stay transparent.
        std::vector<uint8_t> px(size_t(960) * size_t(h) * 4, 0);
        for (int x = 0; x < 960; ++x) {
            // A whole number of periods across 960 keeps the repeat seamless.
            int phase = x % l.period;
            int tri = phase < l.period / 2 ? phase : l.period - phase;
            // tri climbs from 0 to half the period and back, so the ridge runs from h / 3 up to h
            // / 3 + h / 2. With h 120 that is 40 to 100 rows, always less than h, so h - ridge
            // never goes negative. The top three rows of each column are lightened to mark the
            // outline.
            int ridge = h / 3 + tri * (h / 2) / (l.period / 2);
            for (int y = h - ridge; y < h; ++y) putPixel(px, 960, x, y, shade(c, (y - (h - ridge)) < 3 ? 40 : 0));
        }
        std::snprintf(name, sizeof(name), "gui_pic/%d%s.gifppic", n, l.suffix);
        if (!ctx.write("world", name, pack::encodePicturePng(960, h, px))) return false;
    }
    return true;
}

// Fills a zeroed record of fixed length from named fields, then lets "values" set slots by number.
// Script, ani and action default to -1 rather than 0, so a missing one differs from index 0.
std::vector<int16_t> levelRecord(const json& r)
{
    std::vector<int16_t> rec(pack::REC_RECORD_LEN, 0);
    rec[pack::REC_CLASS] = int16_t(r.value("class", 0));
    rec[pack::REC_ACTORID] = int16_t(r.value("actor", 0));
    rec[pack::REC_FLAG] = int16_t(r.value("flag", 0));
    // The source gives the margin relative to the actor: actor 40 with margin 2 stores 42, and no
    // margin stores the actor itself. REC_ACTORID must therefore be set first.
    rec[pack::REC_MARGIN] = int16_t(rec[pack::REC_ACTORID] + r.value("margin", 0));
    rec[pack::REC_LAYER] = int16_t(r.value("layer", 0));
    rec[pack::REC_SCRIPT] = int16_t(r.value("script", -1));
    rec[pack::REC_ANIID] = int16_t(r.value("ani", -1));
    rec[pack::REC_ACTION] = int16_t(r.value("action", -1));
    rec[pack::REC_X] = int16_t(r.value("x", 0));
    rec[pack::REC_Y] = int16_t(r.value("y", 0));
    std::vector<int16_t> rect = values(r.value("rect", json::array()));
    for (size_t i = 0; i < 4 && i < rect.size(); ++i) rec[pack::REC_RECT + i] = rect[i];
    // Held in a named variable because items() only refers to the object and would dangle on a
    // temporary. Keys are decimal slot numbers, and those outside the record are ignored. This
    // runs last, so it overrides the named fields.
    const json extra = r.value("values", json::object());
    for (const auto& [key, v] : extra.items()) {
        int idx = std::atoi(key.c_str());
        if (idx >= 0 && idx < pack::REC_RECORD_LEN) rec[size_t(idx)] = int16_t(v.get<int>());
    }
    return rec;
}

// Each row is [row, first column, last column, value], with both columns included. In a plane 30
// wide, [250, 0, 29, 4] sets cells 7500 to 7529. Later rows overwrite earlier ones, and a first
// column beyond the last sets nothing. On false the plane may be partly filled, so the caller must
// drop it.
bool fillRows(std::vector<uint8_t>& plane, int width, int height, const json& rows)
{
    for (const json& r : rows) {
        std::vector<int16_t> v = values(r);
        if (v.size() < 4 || v[0] < 0 || v[0] >= height || v[1] < 0 || v[2] >= width) return false;
        for (int c = v[1]; c <= v[2]; ++c) plane[size_t(v[0]) * size_t(width) + size_t(c)] = uint8_t(v[3]);
    }
    return true;
}

// Writes four files named by the level id: points, scripts, talk texts and map. They go out one
// after another, so a bad map is reported only after the other three have been passed to
// ctx.write.
bool writeLevel(const pack::PackContext& ctx, const json& j)
{
    int id = j.value("id", 0);
    char name[96];
    pack::LevelPoints points;
    points.sceneStringIndex = int16_t(j.value("sceneStringIndex", -1));
    points.keyMapIndex = int16_t(j.value("keyMapIndex", -1));
    for (const json& r : j.value("records", json::array())) points.records.push_back(levelRecord(r));
    std::snprintf(name, sizeof(name), "GameRes/%d.gamepoints", id);
    if (!ctx.write("world", name, pack::writeLevelPoints(points))) return false;

    std::vector<std::vector<pack::ScriptEntrySource>> scripts;
    for (const json& s : j.value("scripts", json::array())) {
        std::vector<pack::ScriptEntrySource> entries;
        for (const json& e : s) {
            pack::ScriptEntrySource entry;
            for (const json& b : e.value("condition", json::array())) entry.condition.push_back(uint8_t(b.get<int>()));
            for (const json& b : e.value("conduct", json::array())) entry.conduct.push_back(uint8_t(b.get<int>()));
            entries.push_back(entry);
        }
        scripts.push_back(entries);
    }
    std::snprintf(name, sizeof(name), "GameRes/%d.gametxt2", id);
    if (!ctx.write("world", name, pack::writeLevelScripts(scripts))) return false;
    std::vector<pack::TalkTextSource> talk;
    for (const json& t : j.value("talk", json::array()))
        talk.push_back({values(t.value("params", json::array())), t.value("text", "")});
    std::snprintf(name, sizeof(name), "GameRes/%d.gametxt1", id);
    if (!ctx.write("world", name, pack::writeTalkTexts(talk))) return false;

    const json& m = j.value("map", json::object());
    pack::LevelMapSource map;
    map.width = m.value("width", 30);
    // The height is fixed, so row numbers in "rows" and "phy" run from 0 to 255 whatever the
    // level's width.
    map.height = 256;
    map.cellWidth = map.cellHeight = m.value("cell", 32);
    if (map.width <= 0 || map.width > 255 || map.cellWidth <= 0 || map.cellWidth > 255)
        return fail("level map size out of range");
    size_t cells = size_t(map.width) * size_t(map.height);
    // Cells that no row covers keep these fill values: 255 for tiles, 0 for phy. The second plane
    // has no source in the JSON and stays 0 throughout.
    map.tiles.assign(cells, 255);
    map.second.assign(cells, 0);
    map.phy.assign(cells, 0);
    if (!fillRows(map.tiles, map.width, map.height, m.value("rows", json::array())) ||
        !fillRows(map.phy, map.width, map.height, m.value("phy", json::array())))
        return fail("level map row out of range");
    std::snprintf(name, sizeof(name), "GameRes/%d.gamemux", id);
    return ctx.write("world", name, pack::writeLevelMap(map));
}

// Stops at the first failure, leaving later outputs unwritten. Defaults in value() stand in only
// for absent keys; a value of the wrong type makes the JSON library throw, and nothing in this
// step catches that.
bool runWorldStep(const pack::PackContext& ctx)
{
    json j;
    if (!pack::readJsonObject("world", ctx.sourceDir + "/world/world.json", j)) return false;

    if (!writeGameTables(ctx, j.value("gameTables", json::object()))) return fail("2.gameres");
    if (!writeParticleTables(ctx, j.value("particleTables", json::object()))) return fail("1.gameres");

    std::vector<std::vector<std::string>> strings;
    for (const json& b : j.value("sceneStrings", json::array())) strings.push_back(b.get<std::vector<std::string>>());
    std::vector<std::vector<std::vector<int32_t>>> keyMaps;
    for (const json& b : j.value("keyMaps", json::array()))
        keyMaps.push_back(b.get<std::vector<std::vector<int32_t>>>());
    if (!ctx.write("world", "GameRes/4.gameres", pack::writeSceneStrings(strings)) ||
        !ctx.write("world", "GameRes/3.gameres", pack::writeKeyMaps(keyMaps)))
        return fail("scene tables");

    for (const json& t : j.value("tileSets", json::array()))
        if (!writeTileSet(ctx, t)) return false;
    const json& entries = j.value("tileEntries", json::object());
    std::vector<pack::TileEntrySource> mux, gi;
    for (const json& e : entries.value("mux", json::array())) mux.push_back(tileEntry(e));
    for (const json& e : entries.value("gi", json::array())) gi.push_back(tileEntry(e));
    if (!ctx.write("world", "GameRes/mux.gamemuxi", pack::writeTileEntries(mux)) ||
        !ctx.write("world", "GameRes/gi.gamegi", pack::writeTileEntries(gi)))
        return fail("tile tables");

    // Levels and backgrounds of world.json, then those of each file of data/world/levels/
    // ({"levels": [..], "backgrounds": [..]}), in name order; a level id given twice is an error.
    std::vector<json> sources{j};
    const std::vector<std::string> files = pack::jsonFilesIn(ctx.sourceDir + "/world/levels");
    for (const std::string& f : files) {
        json lj;
        if (!pack::readJsonObject("world", f, lj)) return false;
        sources.push_back(lj);
    }
    json waves;
    if (!pack::readOptionalJsonObject("world", ctx.sourceDir + "/world/waves.json", waves)) return false;
    std::set<int> seen;
    for (const json& src : sources) {
        for (const json& b : src.value("backgrounds", json::array()))
            if (!writeBackgrounds(ctx, b)) return fail("backgrounds");
        for (const json& l : src.value("levels", json::array())) {
            const int id = l.value("id", 0);
            // Runs before anything of the level is written, since output names depend only on the
            // id and a second level would reuse them. A level without an id counts as 0, so two
            // such levels also collide.
            if (!seen.insert(id).second) return fail("level " + std::to_string(id) + " is given twice");
            json level;
            std::string err;
            if (!pack::levelWithWaves(l, waves, level, err)) return fail("level " + std::to_string(id) + ": " + err);
            if (!writeLevel(ctx, level)) return fail("level " + std::to_string(id));
        }
    }
    // Must follow the loop over all sources, when seen is complete; a wave entry for an unknown
    // level would otherwise be dropped without notice.
    for (const json& w : waves.value("levels", json::array()))
        if (!seen.count(w.value("id", -1)))
            return fail("waves.json names level " + std::to_string(w.value("id", -1)) + ", which no level file holds");
    return true;
}

}  // namespace

bool pack::worldStep(const PackContext& ctx) { return runWorldStep(ctx); }
