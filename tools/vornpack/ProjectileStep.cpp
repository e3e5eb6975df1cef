// Projectile art for the pack, from data/projectiles/projectiles.json: its module sheet, the
// obstacles' animation set 27, the missile's and the bullets' sets, the laser pictures
// "jiguang<n>.gifppic" and the missile trail "gui_pic/LavaFlow1.plist".
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "builder/AnimationSet.h"
#include "builder/ByteWriter.h"
#include "builder/ModuleSheet.h"
#include "builder/Picture.h"
#include "builder/Png.h"
#include "builder/ProjectileArt.h"
#include "vornpack/PackStep.h"

namespace {

using nlohmann::json;

bool fail(const std::string& what) {
    std::fprintf(stderr, "vornpack projectiles: %s\n", what.c_str());
    return false;
}

uint32_t colour(const json& j, const char* key, uint32_t def) {
    if (!j.contains(key) || !j[key].is_string()) return def;
    return uint32_t(std::strtoul(j[key].get<std::string>().c_str(), nullptr, 16));
}

int at(const json& row, size_t i) {
    return row.is_array() && i < row.size() && row[i].is_number() ? row[i].get<int>() : 0;
}

std::vector<int> ints(const json& j) {
    std::vector<int> out;
    if (j.is_array())
        for (const json& v : j)
            if (v.is_number()) out.push_back(v.get<int>());
    return out;
}

bool writeSet(const pack::PackContext& ctx, int id, const pack::AnimationSet& set) {
    if (id < 0) return fail("animation without id");
    const std::string base = ctx.outDir + "/GameRes/" + std::to_string(id);
    return pack::writeFile(base + ".gifac", pack::encodeAnimation(set)) &&
           pack::writeFile(base + ".xy", pack::encodePositions(set));
}

bool run(const pack::PackContext& ctx) {
    const std::string src = ctx.sourceDir + "/projectiles/projectiles.json";
    std::ifstream in(src);
    const json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("cannot read " + src);
    try {
        const json s = j.value("sheet", json::object());
        pack::ModuleSheet sheet;
        sheet.texture = s.value("texture", "");
        for (const json& m : s.value("modules", json::array()))
            sheet.modules.push_back({int16_t(at(m, 0)), int16_t(at(m, 1)), int16_t(at(m, 2)), int16_t(at(m, 3))});
        std::vector<uint32_t> colours;
        for (const json& c : s.value("colours", json::array()))
            colours.push_back(uint32_t(std::strtoul(c.get<std::string>().c_str(), nullptr, 16)));
        const int sheetId = s.value("id", -1);
        const int w = s.value("width", 0), h = s.value("height", 0);
        if (sheetId < 0 || sheet.texture.empty()) return fail("sheet without id or texture");
        const std::vector<uint8_t> png = pack::pngRgba(w, h, pack::moduleTexture(w, h, sheet.modules, colours));
        if (png.empty()) return fail("bad sheet texture size");
        bool ok = pack::writeFile(ctx.outDir + "/GameRes/" + std::to_string(sheetId) + ".omd",
                                  pack::encodeSheet(sheet)) &&
                  pack::writeFile(ctx.outDir + "/GameRes/" + sheet.texture + ".png", png);

        const int16_t sid = int16_t(sheetId);
        const json p = j.value("projectile", json::object());
        std::vector<pack::SimpleAction> actions;
        for (const json& a : p.value("actions", json::array()))
            actions.push_back({ints(a.value("modules", json::array())), a.value("delay", 1)});
        ok = writeSet(ctx, p.value("id", -1), pack::simpleAnimation(sid, sheet.modules, actions)) && ok;

        const json o = j.value("ornament", json::object());
        std::vector<std::vector<int>> flight;
        for (const json& f : o.value("flight", json::array())) flight.push_back(ints(f));
        ok = writeSet(ctx, o.value("id", 27),
                      pack::ornamentAnimation(sid, sheet.modules, flight, ints(o.value("explosion", json::array())),
                                              o.value("delay", 2))) &&
             ok;

        const json m = j.value("missile", json::object());
        ok = writeSet(ctx, m.value("id", -1),
                      pack::missileAnimation(sid, sheet.modules, ints(m.value("flight", json::array())),
                                             ints(m.value("explosion", json::array())), m.value("delay", 2))) &&
             ok;

        for (const json& l : j.value("lasers", json::array())) {
            const pack::Canvas c = pack::laserPicture(l.value("width", 0), l.value("height", 0),
                                                      colour(l, "core", 0xffffffffu), colour(l, "edge", 0x3090ff40u),
                                                      l.value("band", 0));
            const std::vector<uint8_t> bytes = pack::encodePng(c);
            const std::string name = l.value("name", "");
            if (name.empty() || bytes.empty()) ok = fail("bad laser " + l.dump());
            else ok = pack::writeFile(ctx.outDir + "/gui_pic/" + name, bytes) && ok;
        }

        const json t = j.value("trail", json::object());
        pack::TrailSettings trail;
        trail.maxParticles = t.value("maxParticles", trail.maxParticles);
        trail.lifespan = t.value("lifespan", trail.lifespan);
        trail.speed = t.value("speed", trail.speed);
        trail.startSize = t.value("startSize", trail.startSize);
        trail.endSize = t.value("endSize", trail.endSize);
        trail.emissionRate = t.value("emissionRate", trail.emissionRate);
        const std::string text = pack::trailPlist(trail);
        ok = pack::writeFile(ctx.outDir + "/gui_pic/" + t.value("name", "LavaFlow1.plist"),
                             std::vector<uint8_t>(text.begin(), text.end())) &&
             ok;
        return ok;
    } catch (const json::exception& e) {
        return fail(std::string("bad source: ") + e.what());
    }
}

}  // namespace

VORNPACK_STEP(projectiles, 40, run);
