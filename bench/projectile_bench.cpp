// Projectile frames: the list's step and null-renderer paint with N live shots, half of them the
// craft's flying right and half the enemies' flying left (some of those cancellable), against 60
// enemies and the craft. Shots strike, cancel each other, play their death and leave the view;
// after each frame, untimed, new shots are fired at random places to bring the count back to N.
// The sizes run from 500 to 8,000: how the time grows with N is part of the result.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "AnimMgr.h"
#include "Animation.h"
#include "CGame.h"
#include "CParticleList.h"
#include "Camera.h"
#include "FileBin.h"
#include "LoopFac.h"
#include "ObjMgr.h"
#include "OrnamentList.h"
#include "Particle.h"
#include "ParticleData.h"
#include "XOBJ.h"
#include "builder/ParticleTables.h"
#include "engine/Backend.h"
#include "engine/Clock.h"
#include "engine/Files.h"

namespace {

using namespace TARN;

// Takes its hits and stays.
class Dummy : public XOBJ {
public:
    void addHp(int delta) override { taken -= delta; }
    long taken = 0;
};

enum Rows { ROW_HERO, ROW_HERO_CANCEL, ROW_ENEMY, ROW_ENEMY_CANCEL, ROWS };

// Motion 0 of animation 29 at speed 6; angle in world degrees (clockwise), death action 1.
std::vector<int16_t> record(int action, int angle, int flag)
{
    const int fileAngle = angle == 0 ? 0 : 360 - angle;  // the file turns the other way
    return {0, 29, int16_t(action), 5, int16_t(fileAngle), 6, 1, 0, 0, 0, 0, int16_t(flag), 0, 0};
}

struct Stage {
    std::unique_ptr<eng::Backend> backend;
    Dummy* hero = nullptr;
    ObjMgr* mgr = nullptr;
    bool ok = false;

    Stage()
    {
        eng::Files::shared().setPackageRoot(VORNHOLD_PACK_DIR);
        eng::BackendOptions o;
        o.mode = eng::BackendMode::Headless;
        o.audio = false;
        backend = eng::Backend::create(o);
        if (!backend) return;
        CGame* game = CGame::getInstance();
        game->drawScaleX = game->drawScaleY = 1.0f;
        game->effectsOn = false;
        AnimMgr* anims = AnimMgr::getInstance();
        anims->resetAnimArrSize(128);
        anims->resetAnimMlgSize(128);
        Animation::setAniMLGs(anims->getMLGs(), anims->getMLGCount());
        anims->LoadByID(29);
        if (!anims->getAnim(29)) return;
        Camera* cam = Singleton<Camera>::getInstance();
        cam->setPosition(480, 270);
        cam->setSpeedX(0);

        // Enemy shots fan out a little; a quarter of the craft's and half the enemies' cancel.
        pack::ParticleTables t;
        t.particles.resize(ROWS);
        t.particles[ROW_HERO] = {record(0, 0, PARTICLE_FLAG_KEEP)};
        t.particles[ROW_HERO_CANCEL] = {record(0, 0, PARTICLE_FLAG_KEEP | PARTICLE_FLAG_CANCEL)};
        t.particles[ROW_ENEMY] = {record(2, 170, PARTICLE_FLAG_KEEP), record(2, 190, PARTICLE_FLAG_KEEP)};
        t.particles[ROW_ENEMY_CANCEL] = {record(2, 180, PARTICLE_FLAG_KEEP | PARTICLE_FLAG_CANCEL),
                                         record(2, 175, PARTICLE_FLAG_KEEP | PARTICLE_FLAG_CANCEL)};
        FileBin file(pack::writeParticleTables(t));
        game->particleData = new ParticleData(&file);

        mgr = new ObjMgr();
        game->objMgr = mgr;
        LoopFac fac;
        hero = new Dummy();
        hero->m_aiid = CLASS_ID_HERO;
        hero->m_x = 80;
        hero->m_y = 270;
        hero->cobj_setFlag(COBJ_FLAG_ALIVE);
        hero->m_player = fac.CreatePlayer(29, 6, true);
        mgr->m_hero = hero;
        for (int i = 0; i < 60; ++i) {
            auto* e = new Dummy();
            e->m_aiid = i % 10 == 0 ? CLASS_ID_BOMBER : CLASS_ID_ENEMY;
            e->m_x = float(400 + (i % 10) * 50);
            e->m_y = float(40 + (i / 10) * 90);
            e->cobj_setFlag(COBJ_FLAG_ALIVE | COBJ_FLAG_ACTIVE);
            e->m_player = fac.CreatePlayer(29, 6, false);
            mgr->m_objList.push_back({100 + i, e});
            mgr->m_paintList.push_back(i);
            mgr->m_paintLevel.push_back(OBJ_LEVEL_ACTOR);
        }
        // Obstacles on, none flying: every bullet still looks for them.
        OrnamentList::getInstance()->init(ORN_TYPE_TRAP);
        ok = true;
    }

    // Fires shots at random places until each side has half of n.
    void fill(int n)
    {
        CParticleList* list = CParticleList::getInstance();
        while (list->getHeroCount() < n / 2) {
            list->creat(hero, eng::lrand48() % 4 == 0 ? ROW_HERO_CANCEL : ROW_HERO, EMIT_SRC_KEYFRAME);
            Particle* p = list->m_heroList.back();
            p->m_x = float(eng::lrand48() % 960);
            p->m_y = float(eng::lrand48() % 540);
        }
        while (list->getEnemyCount() < n - n / 2) {
            XOBJ* host = mgr->m_objList[size_t(eng::lrand48() % 60)].second;
            list->creat(host, eng::lrand48() % 2 == 0 ? ROW_ENEMY_CANCEL : ROW_ENEMY, EMIT_SRC_KEYFRAME);
            // A volley of two: both placed at random.
            for (size_t k = list->m_enemyList.size() - 2; k < list->m_enemyList.size(); ++k) {
                list->m_enemyList[k]->m_x = float(eng::lrand48() % 960);
                list->m_enemyList[k]->m_y = float(eng::lrand48() % 540);
            }
        }
    }

    void frame()
    {
        for (auto& e : mgr->m_objList) e.second->cobj_setBox(COBJ_BOX_NONE);
        hero->cobj_setBox(COBJ_BOX_NONE);
        CParticleList* list = CParticleList::getInstance();
        list->Logic();
        backend->beginFrame(false);
        list->PaintHeroBullet();
        list->PaintEnemyBullet();
        backend->endFrame();
    }
};

Stage& stage()
{
    static Stage s;
    return s;
}

void BM_ProjectileFrame(benchmark::State& state)
{
    Stage& s = stage();
    if (!s.ok) {
        state.SkipWithError("no headless backend or the pack's projectile art is missing");
        return;
    }
    const int n = int(state.range(0));
    CParticleList* list = CParticleList::getInstance();
    list->clearList(PARTICLE_OWNER_ALL);
    eng::srand48(7);
    s.fill(n);
    // Into the steady state of flying, dying and refilled shots.
    for (int i = 0; i < 60; ++i) {
        s.frame();
        s.fill(n);
    }
    long dying = 0, frames = 0;
    for (auto _ : state) {
        s.frame();
        state.PauseTiming();
        for (const Particle* p : list->m_heroList) dying += p && p->m_state == 1;
        for (const Particle* p : list->m_enemyList) dying += p && p->m_state == 1;
        ++frames;
        s.fill(n);
        state.ResumeTiming();
    }
    state.counters["live"] = n;
    state.counters["dying"] = frames ? double(dying) / double(frames) : 0;
    state.counters["per_shot"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    list->clearList(PARTICLE_OWNER_ALL);
}
BENCHMARK(BM_ProjectileFrame)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

// How the frame grows from 2,000 to 8,000 shots, both measured under the same load: each
// iteration steps a block of frames at each size, one right after the other, and "ratio" is the
// median over the iterations of one block's time per frame over the other's. A shared machine's
// load drifts between separate runs of the two sizes; within an iteration it is the same.
void BM_ProjectileGrowth(benchmark::State& state)
{
    Stage& s = stage();
    if (!s.ok) {
        state.SkipWithError("no headless backend or the pack's projectile art is missing");
        return;
    }
    using Clock = std::chrono::steady_clock;
    constexpr int kSizes[2] = {2000, 8000};
    constexpr int kWarm = 4, kTimed = 16;
    CParticleList* list = CParticleList::getInstance();
    // Each size keeps its own shots; a block swaps them into the list.
    struct Population {
        std::vector<Particle*> hero, enemy;
    } pop[2];
    auto swapIn = [&](Population& p) {
        std::swap(list->m_heroList, p.hero);
        std::swap(list->m_enemyList, p.enemy);
    };
    eng::srand48(7);
    for (int k = 0; k < 2; ++k) {
        swapIn(pop[k]);
        s.fill(kSizes[k]);
        for (int i = 0; i < 60; ++i) {
            s.frame();
            s.fill(kSizes[k]);
        }
        swapIn(pop[k]);
    }
    std::vector<double> perFrame[2], ratios;
    for (auto _ : state) {
        double blockMs[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            swapIn(pop[k]);
            for (int i = 0; i < kWarm + kTimed; ++i) {
                const auto t0 = Clock::now();
                s.frame();
                const auto t1 = Clock::now();
                if (i >= kWarm) blockMs[k] += std::chrono::duration<double, std::milli>(t1 - t0).count();
                s.fill(kSizes[k]);
            }
            swapIn(pop[k]);
            perFrame[k].push_back(blockMs[k] / kTimed);
        }
        ratios.push_back(blockMs[1] / blockMs[0]);
        state.SetIterationTime((blockMs[0] + blockMs[1]) / 1000.0);
    }
    auto median = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    state.counters["ms_2000"] = median(perFrame[0]);
    state.counters["ms_8000"] = median(perFrame[1]);
    state.counters["ratio"] = median(ratios);
    for (Population& p : pop) {
        swapIn(p);
        list->clearList(PARTICLE_OWNER_ALL);
        swapIn(p);
    }
}
BENCHMARK(BM_ProjectileGrowth)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
