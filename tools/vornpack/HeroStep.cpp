// The craft's battle art for the pack, from data/hero/hero.json: the craft animations 5-7, the
// effects (2), the wingman (4), the hangar's launch pad (3) and the dropped goods (1), each with
// its module sheet.
#include <string>

#include "builder/HeroArt.h"
#include "vornpack/JsonSource.h"
#include "vornpack/PackStep.h"

namespace {

bool fail(const std::string& what) { return pack::stepFail("hero", what); }

bool run(const pack::PackContext& ctx)
{
    const std::string src = ctx.sourceDir + "/hero/hero.json";
    nlohmann::json j;
    if (!pack::readJsonObject("hero", src, j)) return false;
    std::vector<pack::ArtSet> sets;
    std::string error;
    if (!pack::parseArtSets(j, sets, error)) return fail(src + ": " + error);
    bool ok = true;
    for (const pack::ArtSet& s : sets) {
        std::vector<pack::NamedFile> files;
        if (!pack::artFiles(pack::buildArt(s), s.id, s.sheetId, files)) {
            ok = fail("animation " + std::to_string(s.id) + " could not be built");
            continue;
        }
        for (const pack::NamedFile& f : files) ok = ctx.write("hero", "GameRes/" + f.name, f.bytes) && ok;
    }
    return ok;
}

}  // namespace

bool pack::heroStep(const PackContext& ctx) { return run(ctx); }
