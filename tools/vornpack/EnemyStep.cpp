// Enemy animations for the pack, from data/enemies/enemies.json: the animation sets and position
// files of the enemy, bomber, boss, escort and gated-enemy looks, drawn from module sheet 0.
// The level records that place them live with the level in data/world/world.json.
#include <string>

#include <nlohmann/json.hpp>

#include "vornpack/JsonSource.h"
#include "vornpack/PackStep.h"

namespace {

using nlohmann::json;

bool writeAnimation(const pack::PackContext& ctx, const json& a)
{
    return pack::writeAnimationFiles(ctx, "enemies", a.value("id", -1), pack::animationFromJson(a));
}

bool runEnemyStep(const pack::PackContext& ctx)
{
    const std::string src = ctx.sourceDir + "/enemies/enemies.json";
    json j;
    if (!pack::readJsonObject("enemies", src, j)) return false;
    bool ok = true;
    for (const json& a : j.value("animations", json::array())) ok = writeAnimation(ctx, a) && ok;
    return ok;
}

}  // namespace

bool pack::enemiesStep(const PackContext& ctx) { return runEnemyStep(ctx); }
