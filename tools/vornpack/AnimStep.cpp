// Animation data for the pack, from data/anim/anim.json: "0.gameres", module sheets with their
// generated textures, animation sets with their position files, HUD pictures and the digit fonts.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "builder/AnimationSet.h"
#include "builder/ByteWriter.h"
#include "builder/DigitFont.h"
#include "builder/GlobalTable.h"
#include "builder/ModuleSheet.h"
#include "builder/Picture.h"
#include "builder/Png.h"
#include "vornpack/PackStep.h"

namespace {

using nlohmann::json;

uint32_t colour(const json& j, const char* key, uint32_t def)
{
    if (!j.contains(key) || !j[key].is_string()) return def;
    return uint32_t(std::strtoul(j[key].get<std::string>().c_str(), nullptr, 16));
}

int at(const json& row, size_t i)
{
    return row.is_array() && i < row.size() && row[i].is_number() ? row[i].get<int>() : 0;
}

bool fail(const std::string& what)
{
    std::fprintf(stderr, "vornpack anim: %s\n", what.c_str());
    return false;
}

bool writeGlobalTable(const pack::PackContext& ctx, const json& j)
{
    pack::GlobalTable t;
    for (const json& v : j.value("groupInts", json::array())) t.groupInts.push_back(v.get<int32_t>());
    const json head = j.value("head", json::array());
    for (size_t i = 0; i < 4; ++i) t.head[i] = int16_t(at(head, i));
    t.aniTotal = int16_t(j.value("aniTotal", 0));
    t.tileSetCount = int16_t(j.value("tileSetCount", 0));
    t.mlgTotal = int16_t(j.value("mlgTotal", 0));
    for (const json& g : j.value("groups", json::array())) {
        std::vector<int16_t> ids;
        for (const json& id : g) ids.push_back(int16_t(id.get<int>()));
        t.groups.push_back(ids);
    }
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
    return pack::writeFile(ctx.outDir + "/GameRes/0.gameres", pack::encodeGlobalTable(t));
}

bool writeSheet(const pack::PackContext& ctx, const json& s)
{
    pack::ModuleSheet sheet;
    sheet.texture = s.value("texture", "");
    for (const json& m : s.value("modules", json::array()))
        sheet.modules.push_back({int16_t(at(m, 0)), int16_t(at(m, 1)), int16_t(at(m, 2)), int16_t(at(m, 3))});
    std::vector<uint32_t> colours;
    for (const json& c : s.value("colours", json::array()))
        colours.push_back(uint32_t(std::strtoul(c.get<std::string>().c_str(), nullptr, 16)));
    const int id = s.value("id", -1);
    const int w = s.value("width", 0), h = s.value("height", 0);
    if (id < 0 || sheet.texture.empty()) return fail("sheet without id or texture");
    const std::vector<uint8_t> png = pack::pngRgba(w, h, pack::moduleTexture(w, h, sheet.modules, colours));
    if (png.empty()) return fail("sheet " + std::to_string(id) + ": bad texture size");
    return pack::writeFile(ctx.outDir + "/GameRes/" + std::to_string(id) + ".omd", pack::encodeSheet(sheet)) &&
           pack::writeFile(ctx.outDir + "/GameRes/" + sheet.texture + ".png", png);
}

bool writeAnimation(const pack::PackContext& ctx, const json& a)
{
    pack::AnimationSet set;
    for (const json& id : a.value("sheets", json::array())) set.sheetIds.push_back(int16_t(id.get<int>()));
    for (const json& r : a.value("moduleRefs", json::array()))
        set.moduleRefs.push_back(uint32_t(at(r, 0)) << 16 | (uint32_t(at(r, 1)) & 0xffff));
    for (const json& f : a.value("frames", json::array())) {
        pack::AnimFrame frame;
        frame.colBox = uint8_t(f.value("colBox", 0));
        frame.attBox = uint8_t(f.value("attBox", 0));
        for (const json& p : f.value("parts", json::array()))
            frame.parts.push_back({at(p, 0), at(p, 1), at(p, 2), at(p, 3)});
        set.frames.push_back(frame);
    }
    for (const json& act : a.value("actions", json::array())) {
        pack::AnimAction action;
        action.motion = uint8_t(act.value("motion", 0));
        for (const json& e : act.value("entries", json::array()))
            action.entries.push_back({at(e, 0), at(e, 1), uint16_t(at(e, 2))});
        set.actions.push_back(action);
    }
    auto boxes = [&](const char* key, std::vector<pack::AnimBox>& out) {
        for (const json& b : a.value(key, json::array()))
            out.push_back({int16_t(at(b, 0)), int16_t(at(b, 1)), int16_t(at(b, 2)), int16_t(at(b, 3))});
    };
    boxes("colBoxes", set.colBoxes);
    boxes("attBoxes", set.attBoxes);
    for (const json& m : a.value("motions", json::array()))
        set.motions.push_back({int8_t(at(m, 0)), int8_t(at(m, 1)), int8_t(at(m, 2)), int8_t(at(m, 3)), 0});
    const int id = a.value("id", -1);
    if (id < 0) return fail("animation without id");
    const std::string base = ctx.outDir + "/GameRes/" + std::to_string(id);
    return pack::writeFile(base + ".gifac", pack::encodeAnimation(set)) &&
           pack::writeFile(base + ".xy", pack::encodePositions(set));
}

bool writePicture(const pack::PackContext& ctx, const json& p)
{
    const std::string name = p.value("name", "");
    pack::Canvas c;
    if (p.contains("strip")) {
        c = pack::digitStrip(p["strip"].get<std::string>(), p.value("cellW", 10), p.value("cellH", 10),
                             colour(p, "colour", 0xffffffffu));
    } else {
        c = pack::Canvas(p.value("width", 0), p.value("height", 0), colour(p, "border", 0x000000ffu));
        c.fillRect(1, 1, c.width - 2, c.height - 2, colour(p, "colour", 0xffffffffu));
    }
    const bool jpeg = name.size() > 8 && name.compare(name.size() - 8, 8, ".gifjpic") == 0;
    const std::vector<uint8_t> bytes = jpeg ? pack::encodeJpegPicture(c) : pack::encodePng(c);
    if (name.empty() || bytes.empty()) return fail("bad picture " + p.dump());
    return pack::writeFile(ctx.outDir + "/gui_pic/" + name, bytes);
}

bool run(const pack::PackContext& ctx)
{
    const std::string src = ctx.sourceDir + "/anim/anim.json";
    std::ifstream in(src);
    const json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("cannot read " + src);
    try {
        bool ok = writeGlobalTable(ctx, j.value("globalTable", json::object()));
        for (const json& s : j.value("sheets", json::array())) ok = writeSheet(ctx, s) && ok;
        for (const json& a : j.value("animations", json::array())) ok = writeAnimation(ctx, a) && ok;
        for (const json& p : j.value("pictures", json::array())) ok = writePicture(ctx, p) && ok;
        for (const json& f : j.value("digitFonts", json::array())) {
            const pack::Canvas c = pack::digitStrip(f.value("charset", ""), f.value("cellW", 10),
                                                    f.value("cellH", 10), colour(f, "colour", 0xffffffffu));
            const std::vector<uint8_t> png = pack::encodePng(c);
            if (png.empty()) ok = fail("bad digit font " + f.dump());
            else ok = pack::writeFile(ctx.outDir + "/gui_pic/" + f.value("name", "") + ".gifppic", png) && ok;
        }
        return ok;
    } catch (const json::exception& e) {
        return fail(std::string("bad source: ") + e.what());
    }
}

}  // namespace

VORNPACK_STEP(anim, 20, run);
