// Endless mode (level 36) as the host runs it from its loading screen, with the craft left
// alone: no touch at all. The craft is given spare lives enough never to leave the battle, so
// each time it is shot down it is revived in place, as the game does with a spare life.
//
//   BM_EndlessFrames/N    N frames, five runs in processes of their own; per frame the median
//                         of the five runs' logic and null-renderer paint (a frame that the
//                         machine stalls in one or two runs is not the game's). The busiest frame
//                         from the craft's fly-in to frame N (frames that build a screen
//                         apart), the first and last 500 battle frames, the objects listed at
//                         the end, and frames rasterized on the way (after one minute, half
//                         way and at the end) to show whether a drawn frame stays flat.
//                         alloc_paint: heap blocks the battle screen's paint takes in a frame
//                         at the end (null renderer, then rasterized).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CGame.h"
#include "GameRun.h"
#include "GameState.h"
#include "HeapCount.h"
#include "ObjMgr.h"
#include "XOBJ.h"

namespace {

using bench::GameRun;
using bench::median;

const int kBattleScreen = TARN::GST_RUN;
const int kMinuteFrames = 2400;
const int kRuns = 5;

// What one run reports, in this order of doubles: per frame its time, its screen and whether
// it built one; then the drawn frames, the objects and missiles listed at the end and the
// paint's heap blocks.
struct EndlessRun {
    std::vector<double> micros;
    std::vector<int> screen;
    std::vector<bool> built;
    std::vector<double> drawnAt, drawnMs;
    double objects = 0, missiles = 0, allocNull = 0, allocDrawn = 0;
};

// Heap blocks one paint of the current screen takes.
long paintBlocks(GameRun& r, bool rasterize)
{
    TARN::GameState* s = TARN::CGame::getInstance()->getCurState();
    if (!s) return -1;
    r.backend->beginFrame(rasterize);
    long blocks = 0;
    {
        const testsupport::HeapCount count;
        s->paint();
        blocks = count.blocks();
    }
    r.backend->endFrame();
    return blocks;
}

EndlessRun runEndless(int frames)
{
    const std::vector<int> drawn = {kMinuteFrames, frames / 2, frames};
    const std::vector<double> raw = bench::inChild([frames, drawn] {
        std::vector<double> out;
        bench::RunOptions o;
        o.level = 36;
        o.save = bench::playerSave();
        GameRun r(o);
        if (!r.ok()) return out;
        TARN::CGame* g = TARN::CGame::getInstance();
        std::vector<double> drawnMs;
        bool rasterized = false;
        for (int f = 1; f <= frames; ++f) {
            if (g->lifeCount < 1000) g->lifeCount = 1000000;
            bool raster = false;
            for (int d : drawn) raster = raster || f == d || f == d - 1;  // the one before uploads
            const bench::FrameInfo i = r.step(raster);
            for (int d : drawn)
                if (f == d) drawnMs.push_back(i.micros / 1000);
            // A rasterized frame, and the null frame after it that finds the caches cold, are
            // left out of the null figures.
            out.insert(out.end(),
                       {raster || rasterized ? -1.0 : i.micros, double(i.screen), i.screenBuilt ? 1.0 : 0.0});
            rasterized = raster;
        }
        out.insert(out.end(), drawnMs.begin(), drawnMs.end());
        double objects = 0, missiles = 0;
        if (TARN::ObjMgr* m = g->objMgr) {
            objects = m->getObjCount();
            for (int k = 0; k < m->getObjCount(); ++k)
                if (TARN::XOBJ* x = m->getObjectByListID(unsigned(k))) missiles += x->m_aiid == TARN::CLASS_ID_MISSILE;
        }
        out.push_back(objects);
        out.push_back(missiles);
        out.push_back(double(paintBlocks(r, false)));
        out.push_back(double(paintBlocks(r, true)));
        return out;
    });
    EndlessRun run;
    const size_t perFrame = size_t(frames) * 3;
    if (raw.size() != perFrame + drawn.size() + 4) return run;
    for (size_t i = 0; i < perFrame; i += 3) {
        run.micros.push_back(raw[i]);
        run.screen.push_back(int(raw[i + 1]));
        run.built.push_back(raw[i + 2] != 0);
    }
    for (size_t k = 0; k < drawn.size(); ++k) {
        run.drawnAt.push_back(drawn[k]);
        run.drawnMs.push_back(raw[perFrame + k]);
    }
    run.objects = raw[perFrame + drawn.size()];
    run.missiles = raw[perFrame + drawn.size() + 1];
    run.allocNull = raw[perFrame + drawn.size() + 2];
    run.allocDrawn = raw[perFrame + drawn.size() + 3];
    return run;
}

void BM_EndlessFrames(benchmark::State& state)
{
    const int frames = int(state.range(0));
    std::vector<EndlessRun> runs;
    for (auto _ : state) {
        runs.clear();
        for (int i = 0; i < kRuns; ++i) {
            EndlessRun r = runEndless(frames);
            if (r.micros.size() != size_t(frames)) {
                state.SkipWithError("endless mode did not run");
                return;
            }
            runs.push_back(std::move(r));
        }
        // The per-frame medians.
        std::vector<double> med(size_t(frames), -1);
        for (size_t f = 0; f < med.size(); ++f) {
            std::vector<double> t;
            for (const EndlessRun& r : runs)
                if (r.micros[f] >= 0) t.push_back(r.micros[f]);
            if (t.size() == runs.size()) med[f] = median(t);
        }
        const EndlessRun& r0 = runs[0];
        double busiest = 0;
        int busiestFrame = 0, battleFrames = 0, leftBattle = 0;
        std::vector<double> battle;
        for (size_t f = 0; f < med.size(); ++f) {
            if (r0.screen[f] != kBattleScreen) {
                if (battleFrames > 0) ++leftBattle;
                continue;
            }
            ++battleFrames;
            if (med[f] < 0) continue;
            battle.push_back(med[f]);
            if (!r0.built[f] && med[f] > busiest) busiest = med[f], busiestFrame = int(f) + 1;
        }
        if (leftBattle > 0) state.SkipWithError("the battle ended before the last frame");
        // VORNHOLD_BENCH_FRAMES=1 lists the slowest battle frames.
        if (std::getenv("VORNHOLD_BENCH_FRAMES")) {
            std::vector<int> order;
            for (size_t f = 0; f < med.size(); ++f)
                if (r0.screen[f] == kBattleScreen && med[f] >= 0) order.push_back(int(f));
            std::sort(order.begin(), order.end(), [&](int a, int b) { return med[size_t(a)] > med[size_t(b)]; });
            for (size_t i = 0; i < order.size() && i < 12; ++i)
                std::fprintf(stderr, "frame %d: %.1f us%s\n", order[i] + 1, med[size_t(order[i])],
                             r0.built[size_t(order[i])] ? " (builds a screen)" : "");
        }
        const size_t edge = std::min<size_t>(500, battle.size());
        state.SetIterationTime(busiest / 1e6);
        state.counters["busiest_frame"] = busiestFrame;
        state.counters["first500_median_us"] = median(std::vector<double>(battle.begin(), battle.begin() + long(edge)));
        state.counters["last500_median_us"] = median(std::vector<double>(battle.end() - long(edge), battle.end()));
        for (size_t k = 0; k < r0.drawnAt.size(); ++k) {
            std::vector<double> ms;
            for (const EndlessRun& r : runs) ms.push_back(r.drawnMs[k]);
            state.counters["drawn_ms_at_" + std::to_string(int(r0.drawnAt[k]))] = median(ms);
        }
        state.counters["objects_at_end"] = r0.objects;
        state.counters["missiles_at_end"] = r0.missiles;
        state.counters["alloc_paint_null"] = r0.allocNull;
        state.counters["alloc_paint_drawn"] = r0.allocDrawn;
    }
}
BENCHMARK(BM_EndlessFrames)->Arg(8000)->Arg(24000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace
