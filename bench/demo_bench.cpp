// The demo as the host plays it: the committed replay of level 0 to its end (loading, battle,
// the boss's talk, the result screen and level 1's start), headless, frame by frame.
//
// The game's singletons cannot be put back to their start, so every replay runs in a child
// process of its own that reports its times through a pipe; the parent never starts SDL.
//
//   BM_BusiestDemoFrame        the frame whose logic and null-renderer paint take longest,
//                              found by scanning whole replays (dialogue frames included);
//                              frames of the loading screen, of a new screen and of a text
//                              drawn for the first time are reported apart
//   BM_DrawnFrameAgainstBareQuads  that frame rasterized, beside a batch of as many quads of
//                              the same area that the benchmark draws itself, without the game
//   BM_LoadLevelData           the level's data load (scene, scripts, map, animations, actors)
//                              without the loading screen's frames, warm (loaded before)
//   BM_LoadLevelDataFirst      the same, the first load in a fresh process
//   BM_LoadingScreen           the loading screen's frames, logic and null-renderer paint
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CDropList.h"
#include "CGame.h"
#include "CParticleList.h"
#include "GameEffect.h"
#include "GameRun.h"
#include "GameState.h"
#include "OrnamentList.h"
#include "SceneMgr.h"
#include "engine/Backend.h"
#include "engine/Texture.h"

namespace {

using bench::Clock;
using bench::FrameInfo;
using bench::GameRun;
using bench::median;
using bench::microsSince;

const char* const kScript = VORNHOLD_SOURCE_DIR "/tests/e2e/data/level_end_level0.txt";
const int kFrames = 3400;

// The host's game on level 0, fed the demo replay's touches.
GameRun replay()
{
    bench::RunOptions o;
    o.level = 0;
    o.script = kScript;
    o.save = bench::playerSave();
    return GameRun(o);
}

// One whole replay with null frames: per frame its time, screen and flags. With `classify`
// the frames are recorded (slower, so not for timing) to find the frames that draw a text
// for the first time.
std::vector<FrameInfo> scanReplay(bool classify = false)
{
    const std::vector<double> raw = bench::inChild([classify] {
        std::vector<double> out;
        GameRun r = replay();
        if (!r.ok()) return out;
        r.watchTexts(classify);
        for (int f = 1; f <= kFrames; ++f) {
            FrameInfo i = r.step(false);
            out.insert(out.end(), {i.micros, double(i.screen), i.screenBuilt ? 1.0 : 0.0, i.newText ? 1.0 : 0.0});
        }
        return out;
    });
    std::vector<FrameInfo> frames;
    for (size_t i = 0; i + 3 < raw.size(); i += 4) {
        FrameInfo f;
        f.micros = raw[i];
        f.screen = int(raw[i + 1]);
        f.screenBuilt = raw[i + 2] != 0;
        f.newText = raw[i + 3] != 0;
        frames.push_back(f);
    }
    return frames;
}

// The replay's frames, each with its median time over a few scans.
struct Scan {
    std::vector<FrameInfo> frames;  // index 0 is frame 1
    int busiest = 0;                // frame number of the busiest steady frame
    int worst = 0;                  // frame number of the slowest frame of all
};

// Steady frames are the ones a player sees for more than a moment: not the loading screen
// (one data file or picture per frame), not a frame that builds a screen, and not the first
// frame of a text never drawn before.
bool steady(const FrameInfo& f) { return f.screen != TARN::GST_LOAD && !f.screenBuilt && !f.newText; }

const Scan& scan()
{
    static Scan s;
    if (!s.frames.empty()) return s;
    const std::vector<FrameInfo> kinds = scanReplay(true);
    if (kinds.size() != size_t(kFrames)) return s;
    std::vector<std::vector<FrameInfo>> runs;
    for (int i = 0; i < 5; ++i) {
        std::vector<FrameInfo> r = scanReplay();
        if (r.size() == size_t(kFrames)) runs.push_back(std::move(r));
    }
    if (runs.empty()) return s;
    s.frames = kinds;
    for (size_t f = 0; f < s.frames.size(); ++f) {
        std::vector<double> t;
        for (const auto& r : runs) t.push_back(r[f].micros);
        s.frames[f].micros = median(t);
    }
    // VORNHOLD_BENCH_FRAMES=1 lists the slowest steady frames.
    if (std::getenv("VORNHOLD_BENCH_FRAMES")) {
        std::vector<int> order;
        for (size_t f = 0; f < s.frames.size(); ++f)
            if (steady(s.frames[f])) order.push_back(int(f));
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return s.frames[size_t(a)].micros > s.frames[size_t(b)].micros; });
        for (size_t i = 0; i < order.size() && i < 12; ++i)
            std::fprintf(stderr, "frame %d screen %d: %.1f us\n", order[i] + 1, s.frames[size_t(order[i])].screen,
                         s.frames[size_t(order[i])].micros);
    }
    double best = -1, worst = -1;
    for (size_t f = 0; f < s.frames.size(); ++f) {
        if (s.frames[f].micros > worst) {
            worst = s.frames[f].micros;
            s.worst = int(f) + 1;
        }
        if (steady(s.frames[f]) && s.frames[f].micros > best) {
            best = s.frames[f].micros;
            s.busiest = int(f) + 1;
        }
    }
    return s;
}

void BM_BusiestDemoFrame(benchmark::State& state)
{
    const Scan& s = scan();
    if (s.frames.empty()) {
        state.SkipWithError("the replay did not run");
        return;
    }
    const int target = s.busiest;
    for (auto _ : state) {
        const std::vector<FrameInfo> run = scanReplay();
        if (run.size() != size_t(kFrames)) {
            state.SkipWithError("the replay did not run");
            return;
        }
        state.SetIterationTime(run[size_t(target - 1)].micros / 1e6);
    }
    const FrameInfo& b = s.frames[size_t(target - 1)];
    const FrameInfo& w = s.frames[size_t(s.worst - 1)];
    std::vector<double> battle, dialogue;
    // The frames that are not steady, by kind: a text drawn for the first time on a screen
    // built before, and a frame that builds a screen (outside the loading screen).
    double newText = 0, built = 0;
    int newTextFrame = 0, newTexts = 0, builtFrame = 0;
    for (size_t i = 0; i < s.frames.size(); ++i) {
        const FrameInfo& f = s.frames[i];
        if (f.screen == TARN::GST_LOAD) continue;
        if (f.screenBuilt) {
            if (f.micros > built) built = f.micros, builtFrame = int(i) + 1;
        } else if (f.newText) {
            ++newTexts;
            if (f.micros > newText) newText = f.micros, newTextFrame = int(i) + 1;
        } else {
            if (f.screen == TARN::GST_RUN) battle.push_back(f.micros);
            if (f.screen == TARN::GST_SCRIPT_DLG) dialogue.push_back(f.micros);
        }
    }
    state.counters["frame"] = target;
    state.counters["screen"] = b.screen;
    state.counters["battle_median_us"] = median(battle);
    state.counters["dialogue_median_us"] = median(dialogue);
    state.counters["new_text_frames"] = newTexts;
    state.counters["new_text_worst_frame"] = newTextFrame;
    state.counters["new_text_worst_us"] = newText;
    state.counters["screen_built_worst_frame"] = builtFrame;
    state.counters["screen_built_worst_us"] = built;
    state.counters["worst_frame"] = s.worst;
    state.counters["worst_screen"] = w.screen;
    state.counters["worst_us"] = w.micros;
}
BENCHMARK(BM_BusiestDemoFrame)->UseManualTime()->Iterations(9)->Unit(benchmark::kMicrosecond);

// Replays to the frame before `target` with null frames, rasterizes that one so that every
// texture is on the renderer, then runs fn at `target`.
template <class Fn>
std::vector<double> atFrame(int target, Fn fn)
{
    return bench::inChild([target, fn] {
        GameRun r = replay();
        if (!r.ok() || target < 2) return std::vector<double>{};
        while (r.frame() < target - 2) r.step(false);
        r.step(true);
        return fn(r);
    });
}

// The part of a quad (a convex polygon, view pixels) inside the view.
double areaInView(const eng::Quad& q, float w, float h)
{
    std::vector<std::pair<double, double>> poly = {
        {q.tl.x, q.tl.y}, {q.tr.x, q.tr.y}, {q.br.x, q.br.y}, {q.bl.x, q.bl.y}};
    // Cut by each edge of the view in turn: keep what lies on the inner side.
    auto cut = [&poly](auto inside, auto cross) {
        std::vector<std::pair<double, double>> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            const auto& a = poly[i];
            const auto& b = poly[(i + 1) % poly.size()];
            if (inside(a)) out.push_back(a);
            if (inside(a) != inside(b)) out.push_back(cross(a, b));
        }
        poly.swap(out);
    };
    auto atX = [](double x) {
        return [x](const std::pair<double, double>& a, const std::pair<double, double>& b) {
            const double t = (x - a.first) / (b.first - a.first);
            return std::make_pair(x, a.second + (b.second - a.second) * t);
        };
    };
    auto atY = [](double y) {
        return [y](const std::pair<double, double>& a, const std::pair<double, double>& b) {
            const double t = (y - a.second) / (b.second - a.second);
            return std::make_pair(a.first + (b.first - a.first) * t, y);
        };
    };
    cut([](const auto& p) { return p.first >= 0; }, atX(0));
    cut([w](const auto& p) { return p.first <= w; }, atX(w));
    cut([](const auto& p) { return p.second >= 0; }, atY(0));
    cut([h](const auto& p) { return p.second <= h; }, atY(h));
    double a = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const auto& p = poly[i];
        const auto& n = poly[(i + 1) % poly.size()];
        a += p.first * n.second - n.first * p.second;
    }
    return std::fabs(a) / 2;
}

// The benchmark's own batch: n tinted squares of one 64 x 64 picture, together covering
// `area` pixels of the view, in one call straight to the backend.
double bareBatch(eng::Backend& b, int n, double area)
{
    if (n <= 0) return 0;
    eng::ImageData img;
    img.width = img.height = 64;
    img.rgba.resize(64 * 64 * 4);
    for (size_t i = 0; i < img.rgba.size(); ++i) img.rgba[i] = uint8_t((i * 37) % 251);
    const eng::TexturePtr tex = eng::makeTexture(std::move(img));
    const float side = float(std::sqrt(area / n));
    const float w = float(b.width()), h = float(b.height());
    std::vector<eng::Quad> quads(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Scattered over the view, each wholly inside it.
        const float x = std::fmod(float(i) * 97.0f, std::max(1.0f, w - side));
        const float y = std::fmod(float(i) * 61.0f, std::max(1.0f, h - side));
        const eng::Color4B c{uint8_t(128 + i % 128), 255, uint8_t(255 - i % 128), 255};
        eng::Quad& q = quads[size_t(i)];
        q.tl = {x, y + side, 0, c, 0, 0};
        q.bl = {x, y, 0, c, 0, 1};
        q.tr = {x + side, y + side, 0, c, 1, 0};
        q.br = {x + side, y, 0, c, 1, 1};
    }
    std::vector<double> times;
    for (int i = 0; i < 6; ++i) {
        const Clock::time_point t0 = Clock::now();
        b.beginFrame(true);
        b.drawQuads(*tex, quads.data(), n);
        b.endFrame();
        if (i > 0) times.push_back(microsSince(t0));  // the first one uploads the picture
    }
    return median(times);
}

// In each child: the game's frame, rasterized (and recorded, which costs little beside the
// rasterizing), then the benchmark's own batch of as many quads covering as much of the view.
void BM_DrawnFrameAgainstBareQuads(benchmark::State& state)
{
    const Scan& s = scan();
    if (s.frames.empty()) {
        state.SkipWithError("the replay did not run");
        return;
    }
    const int target = s.busiest;
    std::vector<double> drawn, bare, ratio;
    double quads = 0, area = 0, calls = 0;
    for (auto _ : state) {
        const std::vector<double> d = atFrame(target, [](GameRun& r) {
            r.backend->clearRecorded();
            r.backend->setRecording(true);
            const double game = r.step(true).micros;
            r.backend->setRecording(false);
            double n = 0, px = 0, c = 0;
            for (const eng::DrawCall& call : r.backend->recorded()) {
                if (call.kind != eng::DrawCall::Quads) continue;
                ++c;
                n += double(call.quads.size());
                for (const eng::Quad& q : call.quads)
                    px += areaInView(q, float(r.backend->width()), float(r.backend->height()));
            }
            return std::vector<double>{game, bareBatch(*r.backend, int(n), px), n, px, c};
        });
        if (d.size() != 5) {
            state.SkipWithError("the replay did not run");
            return;
        }
        drawn.push_back(d[0]);
        bare.push_back(d[1]);
        ratio.push_back(d[1] > 0 ? d[0] / d[1] : 0);
        quads = d[2];
        area = d[3];
        calls = d[4];
        state.SetIterationTime(d[0] / 1e6);
    }
    state.counters["frame"] = target;
    state.counters["drawn_us"] = median(drawn);
    state.counters["bare_us"] = median(bare);
    state.counters["ratio"] = median(ratio);
    state.counters["quads"] = quads;
    state.counters["quad_calls"] = calls;
    state.counters["area_views"] = area / (960.0 * 540.0);
}
BENCHMARK(BM_DrawnFrameAgainstBareQuads)->UseManualTime()->Iterations(9)->Unit(benchmark::kMicrosecond);

// Steps the level's data load to its end as the loading screen does, without its frames; the
// time of the calls and their number.
std::vector<double> timedLoad()
{
    TARN::CGame* g = TARN::CGame::getInstance();
    const Clock::time_point t0 = Clock::now();
    bool loading = true;
    int calls = 0;
    while (loading && calls < 10000) {
        g->sceneMgr->loadRes(g->getCurLevelId(), loading);
        ++calls;
    }
    return {microsSince(t0), double(calls)};
}

// The battle of level 0 running, then the level thrown away and loaded again step by step as
// the loading screen does it, without its frames: only the scene manager's load is timed.
void BM_LoadLevelData(benchmark::State& state)
{
    const int loads = 15;
    const std::vector<double> times = bench::inChild([loads] {
        std::vector<double> out;
        GameRun r = replay();
        if (!r.ok()) return out;
        TARN::CGame* g = TARN::CGame::getInstance();
        while (r.frame() < 400 && g->getCurStateFlag() != TARN::GST_RUN) r.step(false);
        if (g->getCurStateFlag() != TARN::GST_RUN) return out;
        for (int i = 0; i < loads; ++i) {
            // The loading screen's clearing steps, untimed.
            Singleton<TARN::GameEffect>::getInstance()->game_ClearAllScreenEffect();
            Singleton<TARN::GameEffect>::getInstance()->game_ClearEffect();
            Singleton<TARN::CParticleList>::getInstance()->clearList(TARN::PARTICLE_OWNER_ALL);
            Singleton<TARN::OrnamentList>::getInstance()->destoryAll();
            Singleton<TARN::CDropList>::getInstance()->clearAll();
            g->sceneMgr->freeRes();
            // As after a screen change: the level's pictures are decoded again.
            eng::TextureCache::shared().removeUnusedTextures();
            const std::vector<double> t = timedLoad();
            out.insert(out.end(), t.begin(), t.end());
        }
        return out;
    });
    if (times.size() != size_t(2 * loads)) {
        state.SkipWithError("the replay did not run");
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        state.SetIterationTime(times[(2 * i) % times.size()] / 1e6);
        ++i;
    }
    state.counters["loadRes_calls"] = times[1];
}
BENCHMARK(BM_LoadLevelData)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// The first load of a run: a fresh process whose loading screen has just been built, its
// pictures, sheets and files read for the first time.
void BM_LoadLevelDataFirst(benchmark::State& state)
{
    double calls = 0;
    for (auto _ : state) {
        const std::vector<double> t = bench::inChild([] {
            GameRun r = replay();
            if (!r.ok()) return std::vector<double>{};
            r.step(false);  // builds the loading screen
            if (TARN::CGame::getInstance()->getCurStateFlag() != TARN::GST_LOAD) return std::vector<double>{};
            return timedLoad();
        });
        if (t.size() != 2) {
            state.SkipWithError("the replay did not run");
            return;
        }
        calls = t[1];
        state.SetIterationTime(t[0] / 1e6);
    }
    state.counters["loadRes_calls"] = calls;
}
BENCHMARK(BM_LoadLevelDataFirst)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The loading screen from its first frame to its request of the battle: logic and
// null-renderer paint.
void BM_LoadingScreen(benchmark::State& state)
{
    auto run = [] {
        return bench::inChild([] {
            std::vector<double> out;
            GameRun r = replay();
            if (!r.ok()) return out;
            TARN::CGame* g = TARN::CGame::getInstance();
            double total = 0;
            int frames = 0;
            for (; r.frame() < 400 && g->getCurStateFlag() != TARN::GST_RUN; ++frames) total += r.step(false).micros;
            out.push_back(total);
            out.push_back(double(frames));
            return out;
        });
    };
    double frames = 0;
    for (auto _ : state) {
        const std::vector<double> t = run();
        if (t.size() != 2) {
            state.SkipWithError("the replay did not run");
            return;
        }
        frames = t[1];
        state.SetIterationTime(t[0] / 1e6);
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_LoadingScreen)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
