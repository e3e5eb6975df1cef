// A battle stage for the projectile tests: the demo pack's projectile art loaded, the camera at
// the world's start, an object manager with a stand-in craft and targets that record their
// hits, and particle tables built from rows given by the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "AnimMgr.h"
#include "Animation.h"
#include "CDropList.h"
#include "CGame.h"
#include "COrnament.h"
#include "CParticleList.h"
#include "Camera.h"
#include "FileBin.h"
#include "GameEffect.h"
#include "GameReset.h"
#include "HeadlessEngine.h"
#include "LoopFac.h"
#include "ObjMgr.h"
#include "OrnamentList.h"
#include "Particle.h"
#include "ParticleData.h"
#include "XOBJ.h"
#include "builder/ParticleTables.h"
#include "engine/Clock.h"

namespace projtest {

using namespace TARN;

// Animation ids of the pack's projectile art.
enum { ANIM_ORNAMENT = 27, ANIM_MISSILE = 28, ANIM_SHOTS = 29 };
// Actions of the shots' set.
enum {
    SHOT_HERO = 0,
    SHOT_SPARK = 1,
    SHOT_ENEMY = 2,
    SHOT_ENEMY_DIE = 3,
    SHOT_TIP = 4,
    BODY_LARGE = 6,  // a 36 x 36 box centred on the position
    BODY_SMALL = 7,  // 24 x 24
    BODY_WIDE = 8,   // 100 x 16
};

// An object that keeps the hits it takes.
class Target : public XOBJ {
public:
    void addHp(int delta) override
    {
        hits.push_back(delta);
        taken -= delta;
    }
    std::vector<int> hits;
    int taken = 0;
};

// One particle record with readable names; angle in world degrees (clockwise, y down).
struct Rec {
    int motion = 0, anim = ANIM_SHOTS, action = SHOT_HERO, damage = 10, angle = 0, speed = 10;
    int dieAction = SHOT_SPARK, ax = 0, offx = 0, offy = 0, flag = 0, delay = 0, image = 0;

    std::vector<int16_t> values() const
    {
        // The file keeps counter-clockwise degrees; the loader turns them back.
        const int fileAngle = angle == 0 ? 0 : 360 - angle;
        return {int16_t(motion),    int16_t(anim),      int16_t(action),
                int16_t(damage),    int16_t(fileAngle), int16_t(speed),
                int16_t(dieAction), int16_t(ax),        0,
                int16_t(offx),      int16_t(offy),      int16_t(flag),
                int16_t(delay),     int16_t(image)};
    }
};

class ProjectileWorld : public testsupport::HeadlessEngine {
protected:
    void SetUp() override
    {
        HeadlessEngine::SetUp();
        game = CGame::getInstance();
        saved.objMgr = game->objMgr;
        saved.particleData = game->particleData;
        game->drawScaleX = game->drawScaleY = 1.0f;
        game->effectsOn = false;
        game->weaponUpgradeLevel = 0;
        game->aimRotate = rotateParam(0, 0, 0);
        game->bombItem = 0;
        game->comboKills = 0;
        game->comboTimer = 0;
        game->resetLevelCounters();

        AnimMgr* anims = AnimMgr::getInstance();
        anims->freeRes();
        anims->resetAnimArrSize(128);
        anims->resetAnimMlgSize(128);
        Animation::setAniMLGs(anims->getMLGs(), anims->getMLGCount());
        for (int id : {int(ANIM_ORNAMENT), int(ANIM_MISSILE), int(ANIM_SHOTS)}) anims->LoadByID(id);
        ASSERT_NE(anims->getAnim(ANIM_SHOTS), nullptr) << "the pack's shots";

        cam = Singleton<Camera>::getInstance();
        cam->setSpeedX(0);
        cam->setPosition(480, 270);

        mgr = new ObjMgr();
        game->objMgr = mgr;
        game->particleData = nullptr;
        setRows({});

        list = CParticleList::getInstance();
        orn = OrnamentList::getInstance();
        testsupport::clearSharedLists();
        for (int32_t& c : orn->m_spawnCounters) c = 0;
        COrnament::resetVariants();
        eng::srand48(1);
    }

    void TearDown() override
    {
        list->clearList(PARTICLE_OWNER_ALL);
        orn->destoryAll();
        CDropList::getInstance()->clearAll();
        game->objMgr = saved.objMgr;
        delete mgr;
        delete game->particleData;
        game->particleData = saved.particleData;
        AnimMgr::getInstance()->freeRes();
        HeadlessEngine::TearDown();
    }

    // Replaces the particle tables with these rows (emitters, atoms and paths empty).
    // Live projectiles point into the old tables, so they go first.
    void setRows(const std::vector<std::vector<Rec>>& rows)
    {
        if (list) list->clearList(PARTICLE_OWNER_ALL);
        pack::ParticleTables t;
        for (const auto& row : rows) {
            std::vector<std::vector<int16_t>> entries;
            for (const Rec& r : row) entries.push_back(r.values());
            t.particles.push_back(entries);
        }
        FileBin file(pack::writeParticleTables(t));
        delete game->particleData;
        game->particleData = new ParticleData(&file);
    }

    // The stand-in craft: class 0, a large body, record [20] = missile damage.
    Target* makeHero(float x, float y)
    {
        auto* h = new Target();
        h->m_aiid = CLASS_ID_HERO;
        h->m_x = x;
        h->m_y = y;
        h->m_dat = heroRecord;
        h->cobj_setFlag(COBJ_FLAG_ALIVE | COBJ_FLAG_ENABLE);
        LoopFac fac;
        h->m_player = fac.CreatePlayer(ANIM_SHOTS, BODY_LARGE, true);
        mgr->m_hero = h;
        return h;
    }

    // t listed, alive and active at (x, y), and in this frame's paint list.
    template <class T>
    T* listObject(T* t, int aiid, float x, float y, int body)
    {
        t->m_aiid = aiid;
        t->m_x = x;
        t->m_y = y;
        t->cobj_setFlag(COBJ_FLAG_ALIVE | COBJ_FLAG_ACTIVE);
        LoopFac fac;
        t->m_player = fac.CreatePlayer(ANIM_SHOTS, body, false);
        mgr->m_objList.push_back({int32_t(mgr->m_objList.size() + 10), t});
        mgr->m_paintList.push_back(int32_t(mgr->m_objList.size() - 1));
        mgr->m_paintLevel.push_back(OBJ_LEVEL_ACTOR);
        return t;
    }

    // A target listed and in this frame's paint list.
    Target* addObject(int aiid, float x, float y, int body = BODY_LARGE)
    {
        return listObject(new Target(), aiid, x, y, body);
    }

    // A host without a player, so that its position is the launch point.
    Target* bareHost(int aiid, float x, float y)
    {
        Target* t = aiid == CLASS_ID_HERO ? makeHero(x, y) : addObject(aiid, x, y);
        delete t->m_player;
        t->m_player = nullptr;
        return t;
    }

    // Boxes are cached per frame; the object manager resets them each frame.
    void newFrame()
    {
        for (auto& e : mgr->m_objList)
            if (e.second) e.second->cobj_setBox(COBJ_BOX_NONE);
        if (mgr->m_hero) mgr->m_hero->cobj_setBox(COBJ_BOX_NONE);
    }

    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            newFrame();
            list->Logic();
        }
    }

    Particle* hero(int i) const { return i < int(list->m_heroList.size()) ? list->m_heroList[size_t(i)] : nullptr; }
    Particle* enemy(int i) const { return i < int(list->m_enemyList.size()) ? list->m_enemyList[size_t(i)] : nullptr; }

    struct Saved {
        ObjMgr* objMgr = nullptr;
        ParticleData* particleData = nullptr;
    } saved;
    CGame* game = nullptr;
    Camera* cam = nullptr;
    ObjMgr* mgr = nullptr;
    CParticleList* list = nullptr;
    OrnamentList* orn = nullptr;
    int16_t heroRecord[40] = {};
};

}  // namespace projtest
