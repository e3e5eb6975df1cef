// Projectile art for the pack, from data/projectiles/projectiles.json: its module sheet, the
// obstacles' animation set 27, the missile's and the bullets' sets, the laser pictures
// "jiguang<n>.gifppic" and the missile trail "gui_pic/LavaFlow1.plist".
#include <string>

#include <nlohmann/json.hpp>

#include "builder/Picture.h"
#include "builder/ProjectileArt.h"
#include "vornpack/GuiPicture.h"
#include "vornpack/JsonSource.h"
#include "vornpack/PackStep.h"

namespace {

using nlohmann::json;

// Turns one JSON file into the projectiles' module sheet, animation sets, laser pictures and trail
// settings. The module sheet comes first, because the animation sets are built from its modules
// and carry its id; if it can't be read, nothing is written. From there on a failure is only
// remembered in ok, so the remaining outputs are still attempted and the step reports the combined
// result at the end.
bool fail(const std::string& what) { return pack::stepFail("projectiles", what); }

// Anything but an array gives an empty list, and entries that are not numbers are dropped without
// an error: [3, "x", 5] becomes {3, 5}. A fraction is cut to its whole part.
std::vector<int> ints(const json& j)
{
    std::vector<int> out;
    if (j.is_array())
        for (const json& v : j)
            if (v.is_number()) out.push_back(v.get<int>());
    return out;
}

bool writeSet(const pack::PackContext& ctx, int id, const pack::AnimationSet& set)
{
    return pack::writeAnimationFiles(ctx, "projectiles", id, set);
}

bool run(const pack::PackContext& ctx)
{
    const std::string src = ctx.sourceDir + "/projectiles/projectiles.json";
    json j;
    if (!pack::readJsonObject("projectiles", src, j)) return false;
    pack::ModuleSheet sheet;
    int sheetId = -1;
    std::vector<uint8_t> png;
    if (!pack::sheetFromJson("projectiles", j.value("sheet", json::object()), sheet, sheetId, png)) return false;
    // Each later write stands before "&& ok", so an earlier failure can't short-circuit it away.
    bool ok = pack::writeSheetFiles(ctx, "projectiles", sheetId, sheet, png);

    // The sets take the sheet's id as 16 bits, while the sheet's own files use the full int, so
    // the id has to fit in both.
    const int16_t sid = int16_t(sheetId);
    // value() falls back only when the key is absent; a key of the wrong type, such as text for a
    // delay, throws.
    const json p = j.value("projectile", json::object());
    std::vector<pack::SimpleAction> actions;
    for (const json& a : p.value("actions", json::array()))
        actions.push_back({ints(a.value("modules", json::array())), a.value("delay", 1)});
    ok = writeSet(ctx, p.value("id", -1), pack::simpleAnimation(sid, sheet.modules, actions)) && ok;

    const json o = j.value("ornament", json::object());
    std::vector<std::vector<int>> flight;
    // Flight is a list of lists: [[1, 2], [3]] gives two entries, the first with two modules.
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
        const pack::Canvas c =
            pack::laserPicture(l.value("width", 0), l.value("height", 0), pack::jsonColour(l, "core", 0xffffffffu),
                               pack::jsonColour(l, "edge", 0x3090ff40u), l.value("band", 0));
        const std::string name = l.value("name", "");
        // A laser without a name is reported and skipped, and the loop goes on to the next one.
        if (name.empty())
            ok = fail("bad laser " + l.dump());
        else
            ok = pack::writeGuiPicture(ctx, "projectiles", name, c) && ok;
    }

    const json t = j.value("trail", json::object());
    pack::TrailSettings trail;
    // Each field is its own fallback, so a key left out of the JSON keeps the default set by
    // TrailSettings.
    trail.maxParticles = t.value("maxParticles", trail.maxParticles);
    trail.lifespan = t.value("lifespan", trail.lifespan);
    trail.speed = t.value("speed", trail.speed);
    trail.startSize = t.value("startSize", trail.startSize);
    trail.endSize = t.value("endSize", trail.endSize);
    trail.emissionRate = t.value("emissionRate", trail.emissionRate);
    const std::string text = pack::trailPlist(trail);
    ok = ctx.write("projectiles", "gui_pic/" + t.value("name", "LavaFlow1.plist"),
                   std::vector<uint8_t>(text.begin(), text.end())) &&
         ok;
    return ok;
}

}  // namespace

bool pack::projectilesStep(const PackContext& ctx) { return run(ctx); }
