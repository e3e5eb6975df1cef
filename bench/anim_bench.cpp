// 500 looping players of a 4-part frame through the batched path: one removeCurAtlas, every
// player's drawAction, one drawCurAtlas, on the null renderer (the calls are counted, nothing is
// rasterized). Reported per player.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AnimMgr.h"
#include "Animation.h"
#include "LoopPlayer.h"
#include "builder/AnimationSet.h"
#include "builder/ByteWriter.h"
#include "builder/ModuleSheet.h"
#include "builder/Png.h"
#include "engine/Backend.h"
#include "engine/Files.h"

namespace {

const int kPlayers = 500;

std::string writePack()
{
    // mkdtemp replaces the trailing X characters in place, so this must be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/vornhold-anim-bench-XXXXXX";
    if (!mkdtemp(tmpl)) return std::string();
    const std::string root = tmpl;
    pack::ModuleSheet sheet;
    sheet.texture = "bench";
    // Four 16 by 16 modules side by side fill the 64 by 16 texture written below.
    sheet.modules = {{16, 16, 0, 0}, {16, 16, 16, 0}, {16, 16, 32, 0}, {16, 16, 48, 0}};
    pack::writeFile(root + "/GameRes/0.omd", pack::encodeSheet(sheet));
    pack::writeFile(root + "/GameRes/bench.png",
                    pack::pngRgba(64, 16, pack::moduleTexture(64, 16, sheet.modules, {0xff8040ffu})));
    pack::AnimationSet set;
    set.sheetIds = {0};
    set.moduleRefs = {0, 1, 2, 3};
    for (int f = 0; f < 3; ++f) {
        pack::AnimFrame frame;
        // The third value runs -32, -16, 0, 16, one module width apart, and the last differs by
        // one from frame to frame.
        for (int p = 0; p < 4; ++p) frame.parts.push_back({p % 8, p, p * 16 - 32, f - 8});
        set.frames.push_back(frame);
    }
    pack::AnimAction action;
    action.entries = {{0, 2, 0}, {1, 2, 0}, {2, 2, 0}};
    set.actions = {action};
    pack::writeFile(root + "/GameRes/0.gifac", pack::encodeAnimation(set));
    pack::writeFile(root + "/GameRes/0.xy", pack::encodePositions(set));
    return root;
}

void BM_BatchedPlayers(benchmark::State& state)
{
    const std::string root = writePack();
    eng::Files::shared().setPackageRoot(root);
    eng::BackendOptions o;
    o.mode = eng::BackendMode::Headless;
    o.audio = false;
    std::unique_ptr<eng::Backend> backend = eng::Backend::create(o);
    if (!backend) {
        state.SkipWithError("no headless backend");
        return;
    }
    TARN::AnimMgr* mgr = TARN::AnimMgr::getInstance();
    mgr->resetAnimArrSize(4);
    mgr->resetAnimMlgSize(4);
    // Passes on the array and count as they are now, so it has to follow the resize above.
    TARN::Animation::setAniMLGs(mgr->getMLGs(), mgr->getMLGCount());
    mgr->LoadByID(0);
    if (!mgr->getAnim(0)) {
        state.SkipWithError("animation did not load");
        return;
    }
    std::vector<std::unique_ptr<TARN::AnimPlayer>> players;
    for (int i = 0; i < kPlayers; ++i) {
        players.emplace_back(new TARN::LoopPlayer(0, 0, false));
        // Player i is stepped i % 6 times, so the players do not all start at the same point of
        // the loop.
        for (int k = 0; k < i % 6; ++k) players.back()->updateActionSquenceController();
    }

    // Nothing steps the players in here, so every iteration draws the same picture. The parts are
    // collected between removeCurAtlas and drawCurAtlas, and both calls are part of the measured
    // time.
    for (auto _ : state) {
        backend->beginFrame(false);
        mgr->removeCurAtlas();
        // The grid has 25 columns and 20 rows; the last player, 499, stands at 912, 513.
        for (int i = 0; i < kPlayers; ++i)
            players[size_t(i)]->drawAction(float(i % 25) * 38.0f, float(i / 25) * 27.0f, (i & 1) != 0, nullptr);
        mgr->drawCurAtlas();
        backend->endFrame();
    }
    state.SetItemsProcessed(state.iterations() * kPlayers);
    // The inverted rate is the time per drawn player: 1000 iterations in 2 seconds are 500000
    // draws, or 4 microseconds each.
    state.counters["per_player"] = benchmark::Counter(double(state.iterations()) * kPlayers,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);

    // The manager frees its resources while the backend still exists.
    mgr->freeRes();
    backend.reset();
    // With an error code remove_all reports a failure there and does not throw.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

}  // namespace

// The unit applies to a whole iteration of 500 players, unlike the per_player counter.
BENCHMARK(BM_BatchedPlayers)->Unit(benchmark::kMicrosecond);
