// The looks of the endless mode's enemies. The endless spawner copies only enemies drawn with
// animation sets 9, 11-14 and 17-20; the demo draws them with the campaign's enemy looks of
// data/enemies/enemies.json (40 the enemy craft, 41 the bomber), written again under those ids,
// so that the endless enemies always look like the campaign's.
#include <string>

#include <nlohmann/json.hpp>

#include "vornpack/JsonSource.h"
#include "vornpack/PackStep.h"

namespace {

using nlohmann::json;

bool fail(const std::string& what) { return pack::stepFail("endless", what); }

// Endless look id -> the campaign look it copies.
struct Copy {
    int id;
    int from;
};
const Copy kCopies[] = {{9, 40}, {12, 41}, {13, 40}};

bool runEndlessStep(const pack::PackContext& ctx)
{
    const std::string src = ctx.sourceDir + "/enemies/enemies.json";
    json j;
    if (!pack::readJsonObject("endless", src, j)) return false;
    bool ok = true;
    for (const Copy& c : kCopies) {
        bool found = false;
        for (const json& a : j.value("animations", json::array())) {
            if (a.value("id", -1) != c.from) continue;
            found = true;
            ok = pack::writeAnimationFiles(ctx, "endless", c.id, pack::animationFromJson(a)) && ok;
        }
        if (!found) ok = fail("enemy look " + std::to_string(c.from) + " missing") && ok;
    }
    return ok;
}

}  // namespace

bool pack::endlessStep(const PackContext& ctx) { return runEndlessStep(ctx); }
