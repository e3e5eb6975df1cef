// Enemy animations for the pack, from data/enemies/enemies.json: the animation sets and position
// files of the enemy, bomber, boss, escort and gated-enemy looks, drawn from module sheet 0.
// The level records that place them live with the level in data/world/world.json.
#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "builder/AnimationSet.h"
#include "builder/ByteWriter.h"
#include "vornpack/PackStep.h"

namespace {

using nlohmann::json;

bool fail(const std::string& what) {
    std::fprintf(stderr, "vornpack enemies: %s\n", what.c_str());
    return false;
}

int at(const json& row, size_t i) {
    return row.is_array() && i < row.size() && row[i].is_number() ? row[i].get<int>() : 0;
}

bool writeAnimation(const pack::PackContext& ctx, const json& a) {
    pack::AnimationSet set;
    for (const json& id : a.value("sheets", json::array())) set.sheetIds.push_back(int16_t(id.get<int>()));
    for (const json& r : a.value("moduleRefs", json::array()))
        set.moduleRefs.push_back(uint32_t(at(r, 0)) << 16 | (uint32_t(at(r, 1)) & 0xffff));
    for (const json& f : a.value("frames", json::array())) {
        pack::AnimFrame frame;
        frame.colBox = uint8_t(f.value("colBox", 0));
        frame.attBox = uint8_t(f.value("attBox", 0));
        for (const json& p : f.value("parts", json::array())) frame.parts.push_back({at(p, 0), at(p, 1), at(p, 2), at(p, 3)});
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

bool runEnemyStep(const pack::PackContext& ctx) {
    const std::string src = ctx.sourceDir + "/enemies/enemies.json";
    std::ifstream in(src);
    if (!in) return fail(src + " missing");
    const json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail(src + " is not valid JSON");
    try {
        bool ok = true;
        for (const json& a : j.value("animations", json::array())) ok = writeAnimation(ctx, a) && ok;
        return ok;
    } catch (const json::exception& e) {
        return fail(std::string("bad source: ") + e.what());
    }
}

}  // namespace

VORNPACK_STEP(enemies, 40, runEnemyStep);
