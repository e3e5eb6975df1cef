// The demo pack is written by steps, one file per area of the game, each registering itself.
#pragma once

#include <string>
#include <vector>

namespace pack {

struct PackContext {
    std::string sourceDir;  // data/ of the repository
    std::string outDir;     // pack root: "GameRes/", "gui_pic/", "music/" are written below it
};

struct PackStep {
    const char* name;
    int order;  // lower runs first
    bool (*run)(const PackContext&);
};

std::vector<PackStep>& packSteps();

struct PackStepRegistrar {
    PackStepRegistrar(const char* name, int order, bool (*run)(const PackContext&)) {
        packSteps().push_back({name, order, run});
    }
};

}  // namespace pack

#define VORNPACK_STEP(ident, order, fn) \
    static ::pack::PackStepRegistrar ident##_registrar(#ident, order, fn)
