// The battle of the demo level, headless: one whole frame (logic and paint) around the level's
// busiest moment, and the loading screen's whole load of the level.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "CGame.h"
#include "CParticleList.h"
#include "GameState.h"
#include "ObjMgr.h"
#include "ST_LOAD.h"
#include "engine/Backend.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Files.h"

namespace {

struct Battle {
    std::unique_ptr<eng::Backend> backend;
    TARN::CGame* game = nullptr;

    Battle()
    {
        eng::Clock::useFixedClock(1577836800);
        char dir[] = "/tmp/vornhold-bench-XXXXXX";
        eng::Files::shared().setPackageRoot(VORNHOLD_PACK_DIR);
        if (mkdtemp(dir)) eng::Files::shared().setWritablePath(std::string(dir) + "/");
        eng::BackendOptions o;
        o.mode = eng::BackendMode::Headless;
        o.audio = false;
        backend = eng::Backend::create(o);
        eng::Director::shared().setFrameSize(960, 540);
        eng::Director::shared().setDeltaTime(0.025f);
        game = TARN::CGame::getInstance();
        game->Init_Game();
        game->teachingStep = 28;  // past the tutorial, as a returning player
    }

    void frame()
    {
        backend->beginFrame(false);
        game->drawFrame();
        backend->endFrame();
        eng::Clock::advanceMicros(25000);
    }

    // Loads level 0 through its loading screen; the battle runs from the next frame.
    void startLevel()
    {
        TARN::ST_LOAD::requestLevel(0);
        for (int i = 0; i < 5000 && game->getCurStateFlag() != TARN::GST_RUN; ++i) frame();
        game->skillOn = true;
    }

    int load() const
    {
        TARN::CParticleList* shots = Singleton<TARN::CParticleList>::getInstance();
        return (game->objMgr ? game->objMgr->getPaintObjCount() : 0) + shots->getHeroCount() + shots->getEnemyCount();
    }
};

Battle& battle()
{
    static Battle b;
    return b;
}

// The battle frame, counted from the battle's start, with the most objects and projectiles.
int busiestFrame()
{
    static int busiest = -1;
    if (busiest >= 0) return busiest;
    Battle& b = battle();
    b.startLevel();
    int most = -1;
    for (int f = 0; f < 2000 && b.game->getCurStateFlag() == TARN::GST_RUN; ++f) {
        b.frame();
        if (b.load() > most) {
            most = b.load();
            busiest = f;
        }
    }
    return busiest < 0 ? 0 : busiest;
}

void BM_BattleFrameAtBusiestMoment(benchmark::State& state)
{
    Battle& b = battle();
    const int busiest = busiestFrame();
    const int window = 60;
    int since = window;
    for (auto _ : state) {
        if (since >= window || b.game->getCurStateFlag() != TARN::GST_RUN) {
            state.PauseTiming();
            b.startLevel();
            for (int f = 0; f < busiest - window / 2; ++f) b.frame();
            since = 0;
            state.ResumeTiming();
        }
        b.frame();
        ++since;
    }
    state.counters["objects+shots"] = b.load();
}
BENCHMARK(BM_BattleFrameAtBusiestMoment)->Unit(benchmark::kMicrosecond);

// From the loading screen's first frame to its request of the battle.
void BM_LoadDemoLevel(benchmark::State& state)
{
    Battle& b = battle();
    int frames = 0;
    for (auto _ : state) {
        TARN::ST_LOAD::requestLevel(0);
        b.frame();  // builds the loading screen and runs its first step
        frames = 1;
        while (b.game->getCurStateFlag() == TARN::GST_LOAD && frames < 5000) {
            b.frame();
            ++frames;
        }
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_LoadDemoLevel)->Unit(benchmark::kMillisecond);

}  // namespace
