// vornpack --source DIR --out DIR [--texts FILE]: writes the demo data pack by running every
// step; --texts lists where its pictures hold text, for the label check of the tests.
#include <cstdio>
#include <string>

#include "vornpack/PackStep.h"

namespace {
int usage(const char* why)
{
    if (why) std::fprintf(stderr, "vornpack: %s\n", why);
    std::fprintf(stderr, "usage: vornpack --source DIR --out DIR [--texts FILE]\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv)
{
    std::string source, out, texts;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help") {
            usage(nullptr);
            return 0;
        }
        if ((a == "--source" || a == "--out") && i + 1 < argc) {
            (a == "--source" ? source : out) = argv[++i];
        } else if (a == "--texts" && i + 1 < argc) {
            texts = argv[++i];
        } else {
            return usage(("bad argument " + a).c_str());
        }
    }
    if (source.empty() || out.empty()) return usage("--source and --out are required");

    const pack::PackContext ctx(source, out);
    int failed = pack::runPack(ctx);
    if (!texts.empty() && !pack::writeTextBoxLog(ctx.texts(), texts)) {
        std::fprintf(stderr, "vornpack: cannot write %s\n", texts.c_str());
        ++failed;
    }
    std::printf("vornpack: %zu steps, %d failed, pack in %s\n", pack::packSteps().size(), failed, out.c_str());
    return failed ? 1 : 0;
}
