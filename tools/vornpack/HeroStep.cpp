// The craft's battle art for the pack, from data/hero/hero.json: the craft animations 5-7, the
// effects (2), the wingman (4), the hangar's launch pad (3) and the dropped goods (1), each with
// its module sheet.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "builder/HeroArt.h"
#include "vornpack/PackStep.h"

namespace {

bool fail(const std::string& what) {
    std::fprintf(stderr, "vornpack hero: %s\n", what.c_str());
    return false;
}

bool run(const pack::PackContext& ctx) {
    const std::string src = ctx.sourceDir + "/hero/hero.json";
    std::ifstream in(src);
    if (!in) return fail("cannot read " + src);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<pack::ArtSet> sets;
    std::string error;
    if (!pack::parseArtSets(text.str(), sets, error)) return fail(src + ": " + error);
    bool ok = true;
    for (const pack::ArtSet& s : sets) {
        const pack::BuiltArt art = pack::buildArt(s);
        if (!pack::writeArt(ctx.outDir + "/GameRes", art, s.id, s.sheetId)) {
            fail("animation " + std::to_string(s.id) + " could not be built or written");
            ok = false;
        }
    }
    return ok;
}

}  // namespace

VORNPACK_STEP(hero, 40, run);
