// Animation data for the pack, from data/anim/anim.json: "0.gameres", module sheets with their
// generated textures, animation sets with their position files, HUD pictures and the digit fonts.
// A level of data/world/levels/ may carry its own animation group ("animGroup": [ids]), which
// becomes the group of its level id. A level whose objects name an animation that its group
// lacks is refused: the game would load the level without it and its objects without players.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "builder/DigitFont.h"
#include "builder/GlobalTable.h"
#include "builder/Picture.h"
#include "vornpack/GuiPicture.h"
#include "vornpack/JsonSource.h"
#include "vornpack/PackStep.h"

namespace {

using nlohmann::json;

bool fail(const std::string& what) { return pack::stepFail("anim", what); }

// The groups of the levels in data/world/levels/, by level id.
bool addLevelGroups(const pack::PackContext& ctx, std::vector<std::vector<int16_t>>& groups)
{
    const std::vector<std::string> files = pack::jsonFilesIn(ctx.sourceDir + "/world/levels");
    // Groups that anim.json already gave. The count is taken before any level group is added: with
    // 10 shared groups, a level 12 grows the list to 13, yet level 11 may still bring its own
    // group later.
    const size_t shared = groups.size();
    std::vector<bool> given(256, false);
    for (const std::string& f : files) {
        json lj;
        if (!pack::readJsonObject("anim", f, lj)) return false;
        for (const json& l : lj.value("levels", json::array())) {
            if (!l.contains("animGroup")) continue;
            const int id = l.value("id", -1);
            // With ids up to 254, level groups never grow the list past 255, the limit that
            // writeGlobalTable checks; a missing id reads as -1 and is refused too.
            if (id < 0 || id > 254) return fail(f + ": level " + std::to_string(id) + " cannot carry a group");
            if (size_t(id) < shared || given[size_t(id)])
                return fail(f + ": the animation group of level " + std::to_string(id) + " is given twice");
            given[size_t(id)] = true;
            // Only ever grows, since files may bring a lower id after a higher one; ids skipped on
            // the way get empty groups.
            if (groups.size() <= size_t(id)) groups.resize(size_t(id) + 1);
            for (const json& a : l["animGroup"]) groups[size_t(id)].push_back(int16_t(a.get<int>()));
        }
    }
    return true;
}

// The levels of data/world/world.json and data/world/levels/, as their source files give them.
bool readLevels(const pack::PackContext& ctx, std::vector<std::pair<std::string, json>>& levels)
{
    std::vector<std::string> files{ctx.sourceDir + "/world/world.json"};
    for (const std::string& f : pack::jsonFilesIn(ctx.sourceDir + "/world/levels")) files.push_back(f);
    for (const std::string& f : files) {
        json j;
        if (!pack::readJsonObject("anim", f, j)) return false;
        // The level is copied together with its file name, since j ends with this pass and later
        // messages name the file.
        for (const json& l : j.value("levels", json::array())) levels.emplace_back(f, l);
    }
    return true;
}

// Every animation that a level's records name (record value 6, "ani" or "values"."6") must be
// in the level's group.
bool checkLevelAnimations(const pack::PackContext& ctx, const std::vector<std::vector<int16_t>>& groups)
{
    std::vector<std::pair<std::string, json>> levels;
    if (!readLevels(ctx, levels)) return false;
    // A miss does not end the search, so one run reports each record whose animation is lacking.
    bool ok = true;
    for (const auto& [file, l] : levels) {
        const int id = l.value("id", -1);
        const std::vector<int16_t> none;
        // A level without a group is held against the empty one, so any animation its records name
        // is refused.
        const std::vector<int16_t>& group = id >= 0 && size_t(id) < groups.size() ? groups[size_t(id)] : none;
        for (const json& r : l.value("records", json::array())) {
            const json values = r.value("values", json::object());
            // Value 6 wins over "ani" when a record has both; with neither, -1 means no animation
            // and the record passes.
            const int ani = values.contains("6") ? values["6"].get<int>() : r.value("ani", -1);
            if (ani < 0 || std::find(group.begin(), group.end(), int16_t(ani)) != group.end()) continue;
            ok = fail(file + ": level " + std::to_string(id) + ", actor " + std::to_string(r.value("actor", 0)) +
                      ": animation " + std::to_string(ani) + " is not in the level's animation group");
        }
    }
    return ok;
}

// Fills the table from the "globalTable" object and the level files, and writes it only when the
// checks have passed. A group's place in the list is the id of its level.
bool writeGlobalTable(const pack::PackContext& ctx, const json& j)
{
    pack::GlobalTable t;
    for (const json& v : j.value("groupInts", json::array())) t.groupInts.push_back(v.get<int32_t>());
    const json head = j.value("head", json::array());
    for (size_t i = 0; i < 4; ++i) t.head[i] = int16_t(pack::jsonAt(head, i));
    t.aniTotal = int16_t(j.value("aniTotal", 0));
    t.tileSetCount = int16_t(j.value("tileSetCount", 0));
    t.mlgTotal = int16_t(j.value("mlgTotal", 0));
    for (const json& g : j.value("groups", json::array())) {
        std::vector<int16_t> ids;
        for (const json& id : g) ids.push_back(int16_t(id.get<int>()));
        t.groups.push_back(ids);
    }
    // The order matters: the check looks levels up in the groups that addLevelGroups has just
    // completed. Either failure leaves 0.gameres unwritten.
    if (!addLevelGroups(ctx, t.groups) || !checkLevelAnimations(ctx, t.groups)) return false;
    for (const json& c : j.value("classes", json::array())) {
        pack::ClassRecord r;
        r.value = int16_t(c.value("value", 0));
        r.aiType = int16_t(c.value("aiType", 0));
        r.byteA = uint8_t(c.value("byteA", 0));
        r.flag = uint8_t(c.value("flag", 0));
        r.byteB = uint8_t(c.value("byteB", 0));
        t.classes.push_back(r);
    }
    if (t.groups.size() > 255 || t.classes.size() > 255) return fail("0.gameres: over 255 groups or classes");
    return ctx.write("anim", "GameRes/0.gameres", pack::encodeGlobalTable(t));
}

// sheetFromJson fills the sheet, its id and the PNG bytes that writeSheetFiles needs, so the &&
// keeps a sheet that failed to parse from being written.
bool writeSheet(const pack::PackContext& ctx, const json& s)
{
    pack::ModuleSheet sheet;
    int id = -1;
    std::vector<uint8_t> png;
    return pack::sheetFromJson("anim", s, sheet, id, png) && pack::writeSheetFiles(ctx, "anim", id, sheet, png);
}

bool writeAnimation(const pack::PackContext& ctx, const json& a)
{
    return pack::writeAnimationFiles(ctx, "anim", a.value("id", -1), pack::animationFromJson(a));
}

// Draws either a strip of characters, when "strip" is given, or a plain box in a border, and
// writes it under the entry's name, ending included.
bool writePicture(const pack::PackContext& ctx, const json& p)
{
    const std::string name = p.value("name", "");
    pack::Canvas c;
    if (p.contains("strip")) {
        c = pack::digitStrip(p["strip"].get<std::string>(), p.value("cellW", 10), p.value("cellH", 10),
                             pack::jsonColour(p, "colour", 0xffffffffu));
    } else {
        c = pack::Canvas(p.value("width", 0), p.value("height", 0), pack::jsonColour(p, "border", 0x000000ffu));
        // The canvas starts in the border colour and the fill leaves one pixel free on each side:
        // a 10 x 6 picture gets 8 x 4 filled from (1, 1).
        c.fillRect(1, 1, c.width - 2, c.height - 2, pack::jsonColour(p, "colour", 0xffffffffu));
    }
    if (name.empty()) return fail("bad picture " + p.dump());
    return pack::writeGuiPicture(ctx, "anim", name, c);
}

bool run(const pack::PackContext& ctx)
{
    const std::string src = ctx.sourceDir + "/anim/anim.json";
    json j;
    if (!pack::readJsonObject("anim", src, j)) return false;
    // A refused table does not stop the rest; it only makes the step fail at the end.
    bool ok = writeGlobalTable(ctx, j.value("globalTable", json::object()));
    // The write stands before && ok, here and in the loops below, so that it still runs after an
    // earlier failure and each bad entry is reported.
    for (const json& s : j.value("sheets", json::array())) ok = writeSheet(ctx, s) && ok;
    for (const json& a : j.value("animations", json::array())) ok = writeAnimation(ctx, a) && ok;
    for (const json& p : j.value("pictures", json::array())) ok = writePicture(ctx, p) && ok;
    for (const json& f : j.value("digitFonts", json::array())) {
        const pack::Canvas c = pack::digitStrip(f.value("charset", ""), f.value("cellW", 10), f.value("cellH", 10),
                                                pack::jsonColour(f, "colour", 0xffffffffu));
        // The ending is added here, unlike in writePicture, and makes writeGuiPicture choose PNG.
        ok = pack::writeGuiPicture(ctx, "anim", f.value("name", "") + ".gifppic", c) && ok;
    }
    return ok;
}

}  // namespace

bool pack::animStep(const PackContext& ctx) { return run(ctx); }
