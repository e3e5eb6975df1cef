// Combat objects on tables of their own: roles whose hit points equal their level, a few short
// paths, and two emitter rows (143 and 144, the ones the enemy looks fire) that shoot one
// unplaced enemy projectile each; the demo pack's enemy looks (animations 40-43) and class
// records; a stand-in craft with a collision box that records the damage it takes.
#pragma once

#include <cmath>
#include <vector>

#include "AnimMgr.h"
#include "CDropGoods.h"
#include "CDropList.h"
#include "CParticleList.h"
#include "DArray.h"
#include "FileBin.h"
#include "LoopFac.h"
#include "ObjFac.h"
#include "WorldGame.h"
#include "builder/GameTables.h"
#include "builder/ParticleTables.h"
#include "engine/Audio.h"
#include "engine/Clock.h"

namespace combat_test {

// Path ids of the test tables.
enum {
    PATH_FOUR_RIGHT = 0,   // 4 steps of (+1, 0) per pass
    PATH_TWO_DOWN = 1,     // 2 steps of (0, +1)
    PATH_EIGHT_RIGHT = 2,  // 8 steps of (+1, 0)
    PATH_EMPTY = 3,        // a segment without pairs: ends at once
};

// Particle rows: 0 the shot of emitter rows 143 and 144; 1 and 2 the path-change shots.
enum { ROW_SHOT = 0, ROW_PHASE_A = 1, ROW_PHASE_B = 2 };

// Damage the stand-in craft took, one entry per call.
struct CraftDouble : TARN::XOBJ {
    std::vector<int> hits;
    void addHp(int delta) override { hits.push_back(delta); }
};

}  // namespace combat_test

class CombatTest : public WorldGame {
protected:
    void SetUp() override
    {
        WorldGame::SetUp();
        installTables();
        TARN::AnimMgr* anims = Singleton<TARN::AnimMgr>::getInstance();
        for (int id = 40; id <= 44; ++id) anims->LoadByID(id);
        ASSERT_NE(anims->getAnim(40), nullptr) << "the demo pack's enemy looks are missing";
        game->difficulty = 0;
        game->effectsOn = true;
        game->crystalBonus = false;
        game->score = game->levelScore = 0;
        game->levelKills = game->comboKills = game->comboTimer = 0;
        game->killsType30 = game->killsType35 = 0;
        game->heroScore = 0;
        game->sdkSwitches[3] = 1;
        game->anim44Gate = 0;
    }

    static TARN::CDropList* drops() { return Singleton<TARN::CDropList>::getInstance(); }
    static TARN::CParticleList* particles() { return Singleton<TARN::CParticleList>::getInstance(); }

    // The class record index of a class id whose contact hurts the craft.
    int16_t classIndex(int aiType) const
    {
        const TARN::GlobalData* g = game->globalData;
        for (size_t i = 0; i < g->m_classAiType.size(); ++i)
            if (g->m_classAiType[i] == aiType && (g->m_classFlag[i] & 1)) return int16_t(i);
        ADD_FAILURE() << "no class record for " << aiType;
        return 0;
    }

    // A record of the class with the enemy look of the class; flag CREATE | ENABLE | ALIVE.
    std::vector<int16_t>& combatRecord(int aiType, int actor, int x, int y)
    {
        std::vector<int16_t>& r = record(classIndex(aiType), actor, 0x1a, x, y);
        int ani = aiType == TARN::CLASS_ID_BOMBER         ? 41
                  : aiType == TARN::CLASS_ID_BOSS         ? 42
                  : aiType == TARN::CLASS_ID_BOSS_WINGMAN ? 43
                                                          : 40;
        r[TARN::COBJ_DAT_ANIID] = int16_t(ani);
        r[TARN::COBJ_DAT_ACTION] = 0;
        for (int i = 21; i <= 24; ++i) r[size_t(i)] = -1;
        r[TARN::COBJ_DAT_DROP] = -1;
        return r;
    }

    // Made by the factory and listed in the object manager, as the level loader does.
    template <class T>
    T* make(std::vector<int16_t>& r, int classId)
    {
        TARN::XOBJ* o = TARN::ObjFac::createByDat(r.data(), classId);
        EXPECT_NE(o, nullptr);
        game->objMgr->add2ObjList(r[TARN::COBJ_DAT_ACTORID], o);
        T* t = dynamic_cast<T*>(o);
        EXPECT_NE(t, nullptr);
        if (t) t->cobj_setFlag(TARN::COBJ_FLAG_ACTIVE);
        return t;
    }

    // The stand-in craft at (x, y), with the enemy look's collision box (-16, -8, 16, 8).
    combat_test::CraftDouble* craftAt(float x, float y)
    {
        auto* c = dynamic_cast<combat_test::CraftDouble*>(game->objMgr->m_hero);
        if (c) {
            c->m_x = x;
            c->m_y = y;
            c->hits.clear();
            return c;
        }
        c = new combat_test::CraftDouble();
        c->m_dat = record(0, 1, 0x1a, int(x), int(y)).data();
        c->m_x = x;
        c->m_y = y;
        TARN::LoopFac fac;
        c->m_player = fac.CreatePlayer(40, 0, false);
        game->objMgr->m_hero = c;
        return c;
    }

    // Steps o with its box recomputed each frame, as the object manager does.
    static void step(TARN::XOBJ* o, int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            o->cobj_setBox(TARN::COBJ_BOX_NONE);
            if (TARN::XOBJ* h = CEnemyHero()) h->cobj_setBox(TARN::COBJ_BOX_NONE);
            o->logic();
        }
    }
    // Steps until the death action is over; false when it never ends.
    static bool stepUntilActionOver(TARN::XOBJ* o, int limit = 200)
    {
        for (int i = 0; i < limit && !o->cobj_bActionOver(); ++i) step(o);
        return o->cobj_bActionOver();
    }
    static TARN::XOBJ* CEnemyHero()
    {
        TARN::ObjMgr* m = TARN::CGame::getInstance()->objMgr;
        return m ? m->m_hero : nullptr;
    }

    int dropsOf(int goods, int type) const
    {
        int n = 0;
        for (TARN::CDropGoods* d : drops()->m_dropList)
            if (d->m_goodsID == goods && d->m_dropType == type) ++n;
        return n;
    }

    int effectsPlayed() const { return eng::AudioEngine::shared().effectsPlayed(); }

private:
    void installTables()
    {
        pack::GameTables t;
        for (int a = 0; a <= 16; ++a) {
            pack::GameGoods g;
            g.texts = {"goods", "", ""};
            g.values = {int16_t(a)};
            t.goods.push_back(g);
        }
        // Hit points = level, attack 7, column 11 = 11, for every role row 0-6.
        for (int r = 0; r <= 6; ++r) {
            pack::GameRole role;
            role.texts = {"role", ""};
            role.growth.assign(12, {0, 0, 0, 0});
            role.growth[1] = {0, 0, 100, 0};
            role.growth[4] = {0, 0, 0, 700};
            role.growth[11] = {0, 0, 0, 1100};
            t.roles.push_back(role);
        }
        TARN::FileBin tables(pack::writeGameTables(t));
        delete game->gameData;
        game->gameData = new TARN::GameData(&tables);

        pack::ParticleTables p;
        p.emitters.assign(145, {});
        p.emitters[143] = {{ROW_SHOT_ROW, 0, 0, 0}};
        p.emitters[144] = {{ROW_SHOT_ROW, 0, 0, 0}};
        // Motion 3: made and kept, never placed or moved by the test.
        std::vector<int16_t> shot = {3, 29, 2, 5, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0};
        p.particles = {{shot}, {shot}, {shot, shot}};
        p.atoms = {{1, 0, 1, 0, 1, 0, 1, 0, 1, 0}, {0, 1, 0, 1, 0, 1}, {}};
        p.paths = {{{0, 1, 0}}, {{1, 1, 0}}, {{0, 2, 0}}, {{2, 1, 0}}};
        TARN::FileBin parts(pack::writeParticleTables(p));
        delete game->particleData;
        game->particleData = new TARN::ParticleData(&parts);
    }
    static constexpr int16_t ROW_SHOT_ROW = combat_test::ROW_SHOT;
};
