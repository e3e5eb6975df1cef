// The demo as the host plays it: the committed replay of level 0 to its end (loading, battle,
// the boss's talk, the result screen and level 1's start), headless, frame by frame.
//
// The game's singletons cannot be put back to their start, so every replay runs in a child
// process of its own that reports its times through a pipe; the parent never starts SDL.
//
//   BM_BusiestDemoFrame        the frame whose logic and null-renderer paint take longest,
//                              found by scanning whole replays (dialogue frames included)
//   BM_DrawnFrameAgainstBareQuads  that frame rasterized, beside the same quads submitted
//                              straight to the same renderer without the game (ratio)
//   BM_LoadLevelData           the level's data load (scene, scripts, map, animations, actors)
//                              without the loading screen's frames
//   BM_LoadingScreen           the loading screen's frames, painting included
#include <benchmark/benchmark.h>
#include <jni.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "CDropList.h"
#include "CGame.h"
#include "CParticleList.h"
#include "GameEffect.h"
#include "GameState.h"
#include "InputScript.h"
#include "OrnamentList.h"
#include "ST_LOAD.h"
#include "SceneMgr.h"
#include "builder/SaveFile.h"
#include "engine/Backend.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Texture.h"
#include "engine/Platform.h"

extern "C" {
void Java_com_wrenmoor_engine_EngineRenderer_nativeInit(JNIEnv* env, jobject thiz, jint w, jint h);
}

namespace {

using Clock = std::chrono::steady_clock;

const char* const kScript = VORNHOLD_SOURCE_DIR "/tests/e2e/data/level_end_level0.txt";
const int kFrames = 3400;
const int64_t kFrameMicros = 25000;

double microsSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// What one frame of a replay did.
struct FrameInfo {
    double micros = 0;
    int screen = 0;
    bool screenBuilt = false;   // a screen was made in this frame (pictures decoded)
    bool newText = false;       // a text not drawn in any earlier frame
};

// The host's game, started the host's way, fed the replay's touches.
class Replay {
public:
    Replay()
    {
        eng::Clock::useFixedClock(1577836800);  // the host's default seed
        char dir[] = "/tmp/vornhold-bench-XXXXXX";
        eng::Files::shared().setPackageRoot(VORNHOLD_PACK_DIR);
        if (mkdtemp(dir)) {
            m_saveDir = std::string(dir) + "/";
            eng::Files::shared().setWritablePath(m_saveDir);
            writeSave();
        }
        std::string error;
        host::loadInputScript(kScript, m_script, error);
        eng::BackendOptions o;
        o.mode = eng::BackendMode::Headless;
        backend = eng::Backend::create(o);
        eng::Director::shared().setDeltaTime(float(kFrameMicros) / 1e6f);
        JNI_OnLoad(nullptr, nullptr);
        Java_com_wrenmoor_engine_EngineRenderer_nativeInit(nullptr, nullptr, 960, 540);
        TARN::ST_LOAD::requestLevel(0);
    }

    bool ok() const { return backend != nullptr && !m_script.empty(); }
    int frame() const { return m_frame; }

    // One frame as the host runs it; the returned time covers the frame's drawing only.
    FrameInfo step(bool rasterize)
    {
        ++m_frame;
        for (; m_next < m_script.size() && m_script[m_next].frame <= m_frame; ++m_next) deliver(m_script[m_next]);
        const unsigned built = eng::HostPlatform::shared().screensBuilt;
        FrameInfo f;
        const Clock::time_point t0 = Clock::now();
        backend->beginFrame(rasterize);
        eng::Director::shared().drawScene();
        backend->endFrame();
        f.micros = microsSince(t0);
        f.screen = eng::HostPlatform::shared().currentScreen;
        f.screenBuilt = eng::HostPlatform::shared().screensBuilt != built;
        eng::Clock::advanceMicros(kFrameMicros);
        eng::Director::shared().setDeltaTime(float(kFrameMicros) / 1e6f);
        return f;
    }

    std::unique_ptr<eng::Backend> backend;

private:
    // The player of the end-to-end level run: past the tutorial, level 0 open.
    void writeSave()
    {
        pack::SaveFile s;
        s.teachingStep = 28;
        s.itemStock[0] = 3;
        s.levels[0].open = true;
        s.planeOwned = {1, 1};
        for (int32_t& u : s.secondSkillUnlocked) u = 1;
        const std::vector<uint8_t> bytes = pack::buildSaveFile(s);
        if (FILE* f = std::fopen((m_saveDir + "vornhold").c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
    }

    // The host's touch delivery: view pixels, the previous location is the touch's last one.
    void deliver(const host::InputEvent& e)
    {
        int phase = 0;
        switch (e.kind) {
        case host::InputEvent::Down: phase = 0; break;
        case host::InputEvent::Move: phase = 1; break;
        case host::InputEvent::Up: phase = 2; break;
        case host::InputEvent::Back: eng::Director::shared().dispatchBackKey(); return;
        default: return;  // the demo script neither leaves nor returns
        }
        eng::Touch t;
        t.id = e.id;
        t.x = e.x;
        t.y = e.y;
        auto it = m_last.find(e.id);
        t.prevX = phase == 0 || it == m_last.end() ? e.x : it->second.first;
        t.prevY = phase == 0 || it == m_last.end() ? e.y : it->second.second;
        if (phase == 2)
            m_last.erase(e.id);
        else
            m_last[e.id] = {e.x, e.y};
        eng::TouchSet set{t};
        eng::Director::shared().dispatchTouches(phase, set);
    }

    std::string m_saveDir;
    std::vector<host::InputEvent> m_script;
    size_t m_next = 0;
    int m_frame = 0;
    std::map<int, std::pair<float, float>> m_last;
};

// Runs fn in a child process; fn fills the doubles the parent gets back. Empty on failure.
template <class Fn>
std::vector<double> inChild(Fn fn)
{
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid < 0) return {};
    if (pid == 0) {
        close(fds[0]);
        std::vector<double> out = fn();
        const char* p = reinterpret_cast<const char*>(out.data());
        size_t left = out.size() * sizeof(double);
        while (left > 0) {
            const ssize_t n = write(fds[1], p, left);
            if (n <= 0) break;
            p += n;
            left -= size_t(n);
        }
        _exit(0);  // the game's statics are never destroyed, as on the phone
    }
    close(fds[1]);
    std::vector<char> bytes;
    char buf[65536];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) bytes.insert(bytes.end(), buf, buf + n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    std::vector<double> out(bytes.size() / sizeof(double));
    std::copy(bytes.begin(), bytes.begin() + long(out.size() * sizeof(double)), reinterpret_cast<char*>(out.data()));
    return out;
}

// One whole replay with null frames: per frame its time, screen and flags. With `classify`
// the frames are recorded (slower, so not for timing) to find the frames that draw a text
// for the first time.
std::vector<FrameInfo> scanReplay(bool classify = false)
{
    const std::vector<double> raw = inChild([classify] {
        std::vector<double> out;
        Replay r;
        if (!r.ok()) return out;
        std::set<std::string> texts;
        r.backend->setRecording(classify);
        for (int f = 1; f <= kFrames; ++f) {
            r.backend->clearRecorded();
            FrameInfo i = r.step(false);
            for (const eng::DrawCall& c : r.backend->recorded())
                if (c.kind == eng::DrawCall::Label && texts.insert(c.text).second) i.newText = true;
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
bool steady(const FrameInfo& f)
{
    return f.screen != TARN::GST_LOAD && !f.screenBuilt && !f.newText;
}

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
        std::sort(order.begin(), order.end(), [&](int a, int b) { return s.frames[size_t(a)].micros > s.frames[size_t(b)].micros; });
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
    for (const FrameInfo& f : s.frames) {
        if (!steady(f)) continue;
        if (f.screen == TARN::GST_RUN) battle.push_back(f.micros);
        if (f.screen == TARN::GST_SCRIPT_DLG) dialogue.push_back(f.micros);
    }
    state.counters["frame"] = target;
    state.counters["screen"] = b.screen;
    state.counters["battle_median_us"] = median(battle);
    state.counters["dialogue_median_us"] = median(dialogue);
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
    return inChild([target, fn] {
        Replay r;
        if (!r.ok() || target < 2) return std::vector<double>{};
        while (r.frame() < target - 2) r.step(false);
        r.step(true);
        return fn(r);
    });
}

// Submits one recorded frame again, straight to the backend: the renderer's own cost.
void submit(eng::Backend& b, const std::vector<eng::DrawCall>& calls, const std::vector<eng::TexturePtr>& textures)
{
    b.beginFrame(true);
    for (size_t i = 0; i < calls.size(); ++i) {
        const eng::DrawCall& d = calls[i];
        switch (d.kind) {
        case eng::DrawCall::Quads:
            if (textures[i]) b.drawQuads(*textures[i], d.quads.data(), int(d.quads.size()));
            break;
        case eng::DrawCall::SolidRect: b.fillRect(d.x0, d.y0, d.x1, d.y1, d.color); break;
        case eng::DrawCall::Poly: b.outline(d.points.data(), int(d.points.size() / 2), d.closed, d.color); break;
        case eng::DrawCall::Clear: b.clear(d.color); break;
        case eng::DrawCall::Label: break;  // a marker: its quads follow as a Quads call
        case eng::DrawCall::RectOutline: break;  // not recorded by this backend
        }
    }
    b.endFrame();
}

// In each child: the game's frame, rasterized (and recorded, which costs little beside the
// rasterizing), then at once the same calls submitted again straight to the backend.
void BM_DrawnFrameAgainstBareQuads(benchmark::State& state)
{
    const Scan& s = scan();
    if (s.frames.empty()) {
        state.SkipWithError("the replay did not run");
        return;
    }
    const int target = s.busiest;
    std::vector<double> drawn, bare, ratio;
    double quads = 0, missing = 0;
    for (auto _ : state) {
        const std::vector<double> d = atFrame(target, [](Replay& r) {
            r.backend->clearRecorded();
            r.backend->setRecording(true);
            const double game = r.step(true).micros;
            r.backend->setRecording(false);
            const std::vector<eng::DrawCall> calls = r.backend->recorded();
            std::vector<eng::TexturePtr> textures;
            double n = 0, lost = 0;
            for (const eng::DrawCall& c : calls) {
                textures.push_back(std::const_pointer_cast<eng::Texture>(c.texture.lock()));
                if (c.kind != eng::DrawCall::Quads) continue;
                n += double(c.quads.size());
                if (!textures.back()) lost += double(c.quads.size());
            }
            std::vector<double> times;
            for (int i = 0; i < 5; ++i) {
                const Clock::time_point t0 = Clock::now();
                submit(*r.backend, calls, textures);
                times.push_back(microsSince(t0));
            }
            return std::vector<double>{game, median(times), n, lost};
        });
        if (d.size() != 4) {
            state.SkipWithError("the replay did not run");
            return;
        }
        drawn.push_back(d[0]);
        bare.push_back(d[1]);
        ratio.push_back(d[1] > 0 ? d[0] / d[1] : 0);
        quads = d[2];
        missing = d[3];
        state.SetIterationTime(d[0] / 1e6);
    }
    state.counters["frame"] = target;
    state.counters["drawn_us"] = median(drawn);
    state.counters["bare_us"] = median(bare);
    state.counters["ratio"] = median(ratio);
    state.counters["quads"] = quads;
    // Quads whose texture was already gone when the frame ended (labels made and dropped).
    state.counters["quads_unreplayed"] = missing;
}
BENCHMARK(BM_DrawnFrameAgainstBareQuads)->UseManualTime()->Iterations(9)->Unit(benchmark::kMicrosecond);

// The battle of level 0 running, then the level thrown away and loaded again step by step as
// the loading screen does it, without its frames: only the scene manager's load is timed.
void BM_LoadLevelData(benchmark::State& state)
{
    const int loads = 15;
    const std::vector<double> times = inChild([loads] {
        std::vector<double> out;
        Replay r;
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
            const Clock::time_point t0 = Clock::now();
            bool loading = true;
            int calls = 0;
            while (loading && calls < 10000) {
                g->sceneMgr->loadRes(g->getCurLevelId(), loading);
                ++calls;
            }
            out.push_back(microsSince(t0));
            out.push_back(double(calls));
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

// The loading screen from its first frame to its request of the battle, painting included.
void BM_LoadingScreen(benchmark::State& state)
{
    const std::vector<double> times = inChild([] {
        std::vector<double> out;
        Replay r;
        if (!r.ok()) return out;
        TARN::CGame* g = TARN::CGame::getInstance();
        double total = 0;
        int frames = 0;
        for (; r.frame() < 400 && g->getCurStateFlag() != TARN::GST_RUN; ++frames) total += r.step(false).micros;
        out.push_back(total);
        out.push_back(double(frames));
        return out;
    });
    if (times.size() != 2) {
        state.SkipWithError("the replay did not run");
        return;
    }
    for (auto _ : state) {
        const std::vector<double> again = inChild([] {
            std::vector<double> out;
            Replay r;
            if (!r.ok()) return out;
            TARN::CGame* g = TARN::CGame::getInstance();
            double total = 0;
            while (r.frame() < 400 && g->getCurStateFlag() != TARN::GST_RUN) total += r.step(false).micros;
            out.push_back(total);
            return out;
        });
        state.SetIterationTime((again.empty() ? times[0] : again[0]) / 1e6);
    }
    state.counters["frames"] = times[1];
}
BENCHMARK(BM_LoadingScreen)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
