// One logic-and-paint step of 2,000 live projectiles against 60 enemies and the craft, per frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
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

std::vector<int16_t> record(int action, int flag) {
    // motion 0, animation 29, damage 5, angle 0, speed 0, death action 1, no offsets.
    return {0, 29, int16_t(action), 5, 0, 0, 1, 0, 0, 0, 0, int16_t(flag), 0, 0};
}

void BM_ProjectileFrame(benchmark::State& state) {
    eng::Files::shared().setPackageRoot(VORNHOLD_PACK_DIR);
    eng::BackendOptions o;
    o.mode = eng::BackendMode::Headless;
    o.audio = false;
    std::unique_ptr<eng::Backend> backend = eng::Backend::create(o);
    if (!backend) {
        state.SkipWithError("no headless backend");
        return;
    }
    CGame* game = CGame::getInstance();
    game->drawScaleX = game->drawScaleY = 1.0f;
    AnimMgr* anims = AnimMgr::getInstance();
    anims->resetAnimArrSize(128);
    anims->resetAnimMlgSize(128);
    Animation::setAniMLGs(anims->getMLGs(), anims->getMLGCount());
    anims->LoadByID(29);
    if (!anims->getAnim(29)) {
        state.SkipWithError("the pack's projectile art is missing");
        return;
    }
    Camera* cam = Singleton<Camera>::getInstance();
    cam->setPosition(480, 270);
    cam->setSpeedX(0);

    // Piercing, kept shots stay alive however often they strike.
    const int keep = PARTICLE_FLAG_KEEP | PARTICLE_FLAG_PIERCE;
    pack::ParticleTables t;
    t.particles.push_back({record(0, keep)});
    t.particles.push_back({record(2, keep)});
    FileBin file(pack::writeParticleTables(t));
    game->particleData = new ParticleData(&file);

    auto* mgr = new ObjMgr();
    game->objMgr = mgr;
    LoopFac fac;
    auto* hero = new Dummy();
    hero->m_aiid = CLASS_ID_HERO;
    hero->m_x = 480;
    hero->m_y = 440;
    hero->cobj_setFlag(COBJ_FLAG_ALIVE);
    hero->m_player = fac.CreatePlayer(29, 6, true);
    mgr->m_hero = hero;
    for (int i = 0; i < 60; ++i) {
        auto* e = new Dummy();
        e->m_aiid = i % 10 == 0 ? CLASS_ID_BOMBER : CLASS_ID_ENEMY;
        e->m_x = float(40 + (i % 12) * 80);
        e->m_y = float(40 + (i / 12) * 80);
        e->cobj_setFlag(COBJ_FLAG_ALIVE | COBJ_FLAG_ACTIVE);
        e->m_player = fac.CreatePlayer(29, 6, false);
        mgr->m_objList.push_back({100 + i, e});
        mgr->m_paintList.push_back(i);
        mgr->m_paintLevel.push_back(OBJ_LEVEL_ACTOR);
    }
    OrnamentList::getInstance()->init(ORN_TYPE_TRAP);

    CParticleList* list = CParticleList::getInstance();
    list->clearList(PARTICLE_OWNER_ALL);
    eng::srand48(7);
    for (int i = 0; i < 2000; ++i) {
        const bool heroSide = i % 2 == 0;
        XOBJ* host = heroSide ? static_cast<XOBJ*>(hero) : mgr->m_objList[size_t(i % 60)].second;
        list->creat(host, heroSide ? 0 : 1, EMIT_SRC_KEYFRAME);
        Particle* p = heroSide ? list->m_heroList.back() : list->m_enemyList.back();
        p->m_x = float(eng::lrand48() % 960);
        p->m_y = float(eng::lrand48() % 540);
    }

    for (auto _ : state) {
        for (auto& e : mgr->m_objList) e.second->cobj_setBox(COBJ_BOX_NONE);
        hero->cobj_setBox(COBJ_BOX_NONE);
        list->Logic();
        backend->beginFrame(false);
        list->PaintHeroBullet();
        list->PaintEnemyBullet();
        backend->endFrame();
    }
    state.counters["live"] = double(list->getHeroCount() + list->getEnemyCount());

    list->clearList(PARTICLE_OWNER_ALL);
    game->objMgr = nullptr;
    delete mgr;
    delete game->particleData;
    game->particleData = nullptr;
    anims->freeRes();
}

BENCHMARK(BM_ProjectileFrame)->Unit(benchmark::kMillisecond);

}  // namespace
