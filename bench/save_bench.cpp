// The frame that saves the progress: the roulette's stop frame on the main menu, which gives the
// prize and saves in the same frame, over a save folder that already holds the file and its
// backup (a warm cache), headless as the host runs it.
//
//   BM_SavingFrame   the stop frame (logic and null-renderer paint, the save included) and
//                    the slowest of them; save_us is a save alone, syncs the syncs a save makes
#include <benchmark/benchmark.h>
#include <jni.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "CGame.h"
#include "Popup_RouletteLottery.h"
#include "Recorder.h"
#include "engine/Backend.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Files.h"

extern "C" {
void Java_com_wrenmoor_engine_EngineRenderer_nativeInit(JNIEnv* env, jobject thiz, jint w, jint h);
}

namespace {

using Clock = std::chrono::steady_clock;

const int64_t kFrameMicros = 25000;

double microsSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// The game on its main menu, headless, saving into a folder of its own.
class MainMenu {
public:
    MainMenu()
    {
        eng::Clock::useFixedClock(1577836800);
        eng::Files::shared().setPackageRoot(VORNHOLD_PACK_DIR);
        char dir[] = "/tmp/vornhold-bench-XXXXXX";
        if (!mkdtemp(dir)) return;
        eng::Files::shared().setWritablePath(std::string(dir) + "/");
        eng::BackendOptions o;
        o.mode = eng::BackendMode::Headless;
        m_backend = eng::Backend::create(o);
        if (!m_backend) return;
        eng::Director::shared().setDeltaTime(float(kFrameMicros) / 1e6f);
        JNI_OnLoad(nullptr, nullptr);
        Java_com_wrenmoor_engine_EngineRenderer_nativeInit(nullptr, nullptr, 960, 540);
        for (int i = 0; i < 10; ++i) frame();
        // The file and its backup are there, as after any earlier save.
        TARN::Recorder::saveGameData();
        TARN::Recorder::saveGameData();
    }

    bool ok() const
    {
        return m_backend != nullptr && TARN::CGame::getInstance()->getCurStateFlag() == TARN::GST_MAIN_MENU;
    }

    double frame()
    {
        const Clock::time_point t0 = Clock::now();
        m_backend->beginFrame(false);
        eng::Director::shared().drawScene();
        m_backend->endFrame();
        const double us = microsSince(t0);
        eng::Clock::advanceMicros(kFrameMicros);
        return us;
    }

private:
    std::unique_ptr<eng::Backend> m_backend;
};

void BM_SavingFrame(benchmark::State& state)
{
    static MainMenu menu;
    if (!menu.ok()) {
        state.SkipWithError("the main menu did not start");
        return;
    }
    TARN::Popup_RouletteLottery* wheel = TARN::Popup_RouletteLottery::getShared();
    wheel->setPopup(true);
    int syncs = 0;
    eng::Files::shared().setStepHook([&syncs](eng::Files::Step s, const std::string&) {
        if (s == eng::Files::Step::Sync || s == eng::Files::Step::SyncFolder) ++syncs;
        return 0;
    });
    double saveMicros = 0, slowest = 0;
    int saves = 0;
    for (auto _ : state) {
        wheel->doLottery();
        // The frames of the spin; the last one stops the wheel, gives the prize and saves.
        double us = 0;
        while (wheel->isTurning()) us = menu.frame();
        state.SetIterationTime(us / 1e6);
        slowest = std::max(slowest, us);
        const Clock::time_point t0 = Clock::now();
        TARN::Recorder::saveGameData();
        saveMicros += microsSince(t0);
        ++saves;
    }
    eng::Files::shared().setStepHook({});
    wheel->setPopup(false);
    state.counters["slowest_us"] = slowest;
    state.counters["save_us"] = saves ? saveMicros / saves : 0;
    state.counters["syncs"] = saves ? double(syncs) / (2 * saves) : 0;
}
BENCHMARK(BM_SavingFrame)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
