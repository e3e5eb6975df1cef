// vornpack --source DIR --out DIR: writes the demo data pack by running every registered step.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "vornpack/PackStep.h"

namespace pack {
std::vector<PackStep>& packSteps()
{
    static std::vector<PackStep> steps;
    return steps;
}
}  // namespace pack

namespace {
int usage(const char* why)
{
    if (why) std::fprintf(stderr, "vornpack: %s\n", why);
    std::fprintf(stderr, "usage: vornpack --source DIR --out DIR\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv)
{
    pack::PackContext ctx;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help") {
            usage(nullptr);
            return 0;
        }
        if ((a == "--source" || a == "--out") && i + 1 < argc) {
            (a == "--source" ? ctx.sourceDir : ctx.outDir) = argv[++i];
        } else {
            return usage(("bad argument " + a).c_str());
        }
    }
    if (ctx.sourceDir.empty() || ctx.outDir.empty()) return usage("--source and --out are required");

    std::vector<pack::PackStep> steps = pack::packSteps();
    std::stable_sort(steps.begin(), steps.end(),
                     [](const pack::PackStep& a, const pack::PackStep& b) { return a.order < b.order; });
    int failed = 0;
    for (const pack::PackStep& s : steps) {
        bool ok = false;
        try {
            ok = s.run(ctx);
        } catch (const std::exception& e) {  // a source of the wrong shape (nlohmann::json throws)
            std::fprintf(stderr, "vornpack: step %s: %s\n", s.name, e.what());
        }
        if (!ok) {
            std::fprintf(stderr, "vornpack: step %s failed\n", s.name);
            ++failed;
        }
    }
    std::printf("vornpack: %zu steps, %d failed, pack in %s\n", steps.size(), failed, ctx.outDir.c_str());
    return failed ? 1 : 0;
}
