#include <gtest/gtest.h>

#include <memory>

#include <algorithm>

#include "AnimPlayer.h"
#include "CDecorate.h"
#include "DArray.h"
#include "FileBin.h"
#include "LoopFac.h"
#include "ObjFac.h"
#include "Particle.h"
#include "SceneData.h"
#include "WorldGame.h"
#include "builder/AnimationSet.h"
#include "builder/ParticleTables.h"
#include "engine/Files.h"

using namespace TARN;

class XOBJTest : public WorldGame {};

TEST_F(XOBJTest, ActivationRules)
{
    struct Case {
        int rule, y, rectRight, flag;
        bool active;
    } cases[] = {
        {1, 270, 0, 0, false},  {1, 271, 0, 0, true},  // strictly below the middle line
        {3, 134, 0, 0, false},  {3, 135, 0, 0, true},  // on the quarter line
        {4, 404, 0, 0, false},  {4, 405, 0, 0, true},
        {2, 0, 0, 0, false},    {2, 0, -1, 0, true},  // the view has passed the rectangle
        {9, 900, -1, 0, false}, {9, 900, 0, COBJ_FLAG_FIXED, true},
    };
    for (const Case& c : cases) {
        XOBJ o;
        std::vector<int16_t>& r = record(30, 5, c.flag, 100, c.y);
        r[12] = int16_t(c.rectRight);
        o.m_dat = r.data();
        o.m_flag = c.flag;
        o.m_y = float(c.y);
        o.m_activeRule = c.rule;
        EXPECT_EQ(o.cobj_tryActive(&o), c.active) << "rule " << c.rule << " y " << c.y;
        EXPECT_EQ(o.cobj_checkFlag(COBJ_FLAG_ACTIVE), c.active);
    }
}

TEST_F(XOBJTest, RuleZeroUsesTheDataRectangleWithinFifty)
{
    struct Case {
        int left, right;
        bool active;
    } cases[] = {{1010, 1100, true}, {1011, 1100, false}, {-100, -50, true}, {-100, -51, false}};
    for (const Case& c : cases) {
        XOBJ o;
        std::vector<int16_t>& r = record(30, 5, 0, 0, 0);
        r[10] = int16_t(c.left);
        r[11] = 100;
        r[12] = int16_t(c.right);
        r[13] = 200;
        o.m_dat = r.data();
        EXPECT_EQ(o.cobj_tryActive(&o), c.active) << c.left << " " << c.right;
    }
}

TEST_F(XOBJTest, LeadersActivateFromTheHeadAndLoopsEnd)
{
    ObjMgr* mgr = game->objMgr;
    auto make = [&](int actor, int link) {
        XOBJ* o = new XOBJ();
        o->m_dat = record(32, actor, 0, 0, 0).data();
        o->m_linkId = link;
        o->m_activeRule = 1;
        o->m_y = 500;
        mgr->add2ObjList(short(actor), o);
        return o;
    };
    XOBJ* a = make(1, 2);
    XOBJ* b = make(2, 3);
    XOBJ* c = make(3, 0);
    XOBJ* loopA = make(10, 11);
    XOBJ* loopB = make(11, 10);
    XOBJ* orphan = make(20, 99);
    ASSERT_TRUE(a->cobj_tryActive(a));
    EXPECT_TRUE(b->cobj_checkFlag(COBJ_FLAG_ACTIVE));
    EXPECT_TRUE(c->cobj_checkFlag(COBJ_FLAG_ACTIVE));
    ASSERT_TRUE(loopA->cobj_tryActive(loopA));
    EXPECT_TRUE(loopB->cobj_checkFlag(COBJ_FLAG_ACTIVE));
    EXPECT_TRUE(orphan->cobj_tryActive(orphan));
}

TEST_F(XOBJTest, WarningEnemyAndTutorialBoss)
{
    XOBJ warn;
    warn.m_dat = record(35, 1, 0, 0, 0).data();
    warn.m_aiid = CLASS_ID_ENEMY_WARN;
    warn.cobj_active(&warn);
    EXPECT_EQ(game->warningFrames, 60);
    XOBJ boss;
    boss.m_dat = record(90, 2, 0, 0, 0).data();
    boss.m_aiid = CLASS_ID_BOSS;
    boss.m_roleId = 5;
    boss.m_flag = COBJ_FLAG_ALIVE;
    game->teachingStep = 26;
    boss.cobj_active(&boss);
    EXPECT_EQ(game->teachingStep, 27);
}

TEST_F(XOBJTest, PathWalkerRestartsAtStepOne)
{
    // The demo path 0: atom 0 (4 steps of -2, 0) four times, then atom 1 (4 steps) twice.
    XOBJ o;
    o.m_x = 100;
    o.m_y = 50;
    int state[5] = {0, 0, 1, 0, 0};
    int steps = 0;
    while (!o.cobj_logicPath(state, false)) {
        ++steps;
        ASSERT_LT(steps, 100);
    }
    // Three of the four steps per pass: 4 x 3 + 2 x 3.
    EXPECT_EQ(steps, 18);
    EXPECT_FLOAT_EQ(o.m_x, 100 - 2 * 18);
    EXPECT_FLOAT_EQ(o.m_pathX, -36);
    EXPECT_EQ(state[1], 0);
    EXPECT_EQ(state[2], 1);
    // The wingman's walk keeps the position.
    XOBJ w;
    int ws[5] = {0, 0, 1, 0, 0};
    int wsteps = 0;
    while (!w.cobj_logicWingmanPath(ws, false)) ++wsteps;
    EXPECT_EQ(wsteps, 18);
    EXPECT_FLOAT_EQ(w.m_x, 0);
    // No path, or a path id the table lacks.
    int none[5] = {-1, 0, 0, 0, 0};
    EXPECT_FALSE(o.cobj_logicPath(none, false));
    int missing[5] = {42, 3, 1, 0, 0};
    EXPECT_TRUE(o.cobj_logicPath(missing, false));
}

TEST_F(XOBJTest, GrowthPolynomial)
{
    // Demo role 0: column 0 (0, 0, 50, 100), column 1 (0, 0, 10, 20), column 2 (0, 1, 0, 300).
    struct Case {
        int row, column, level, value;
    } cases[] = {{0, 0, 3, 2}, {0, 0, 0, 1}, {0, 1, 1, 0}, {0, 2, 10, 4}, {0, 5, 9, 0}, {7, 0, 3, 0}, {-1, 0, 3, 0}};
    XOBJ o;
    for (const Case& c : cases)
        EXPECT_EQ(o.cobj_GetPro(short(c.row), c.column, c.level), c.value) << c.row << " " << c.column;
    // Huge levels wrap in 32 bits instead of overflowing.
    EXPECT_NO_FATAL_FAILURE(o.cobj_GetPro(0, 2, 2000000000));
}

TEST_F(XOBJTest, DeathWaitsForTheScriptAndCountsOnce)
{
    bool loading = true;
    while (loading) game->sceneMgr->loadRes(0, loading);
    SceneData* scene = game->sceneMgr->getSceneData();
    scene->m_enemyKilled = 0;
    XOBJ o;
    std::vector<int16_t>& r = record(30, 1, 0, 0, 0);
    r[COBJ_DAT_SCRIPT] = 0;
    o.m_dat = r.data();
    o.m_aiid = CLASS_ID_ENEMY;
    o.m_flag = COBJ_FLAG_ALIVE | COBJ_FLAG_ENABLE;
    o.cobj_die();
    EXPECT_FALSE(o.cobj_checkFlag(COBJ_FLAG_DEAD));
    EXPECT_TRUE(o.cobj_checkFlag(COBJ_FLAG_DYING));
    EXPECT_EQ(scene->m_enemyKilled, 0);
    o.cobj_die();
    EXPECT_TRUE(o.cobj_checkFlag(COBJ_FLAG_DEAD));
    EXPECT_FALSE(o.cobj_checkFlag(COBJ_FLAG_DYING | COBJ_FLAG_ENABLE | COBJ_FLAG_ALIVE));
    EXPECT_EQ(scene->m_enemyKilled, 1);
    // Endless mode also removes dead combat objects.
    game->foreverMode = true;
    XOBJ e;
    e.m_dat = record(30, 2, 0, 0, 0).data();
    e.m_aiid = CLASS_ID_ENEMY;
    e.cobj_die();
    EXPECT_EQ(e.m_bRemove, 1);
    EXPECT_EQ(scene->m_enemyKilled, 2);
}

TEST_F(XOBJTest, NearnessByDistanceOrRectangle)
{
    XOBJ hero;
    game->objMgr->m_hero = &hero;
    XOBJ plain;
    plain.m_dat = record(32, 1, 0, 100, 100).data();
    plain.m_aiid = CLASS_ID_SCENERY;
    plain.m_x = plain.m_y = 100;
    hero.m_x = 130;
    hero.m_y = 117;
    EXPECT_TRUE(plain.cobj_isNearHero(&plain));
    hero.m_y = 118;
    EXPECT_FALSE(plain.cobj_isNearHero(&plain));
    for (int cls : {CLASS_ID_AREA, CLASS_ID_AREA_B, CLASS_ID_TRIGGER}) {
        XOBJ area;
        std::vector<int16_t>& r = record(cls, 2, 0, 0, 0);
        r[10] = 200, r[11] = 50, r[12] = 100, r[13] = 150;  // corners in either order
        area.m_dat = r.data();
        area.m_aiid = cls;
        hero.m_x = 100.9f;
        hero.m_y = 150;
        EXPECT_TRUE(area.cobj_isNearHero(&area)) << cls;
        hero.m_x = 99.5f;
        EXPECT_FALSE(area.cobj_isNearHero(&area)) << cls;
    }
    game->objMgr->m_hero = nullptr;
}

TEST_F(XOBJTest, BoxesAreCachedByKindAndPinnedAt16Bits)
{
    XOBJ o;
    std::vector<int16_t>& r = record(32, 1, 0, 0, 0);
    r[10] = 1, r[11] = 2, r[12] = 3, r[13] = 4;
    o.m_dat = r.data();
    short box[4];
    o.cobj_getBox(COBJ_BOX_RECT, box);
    EXPECT_EQ(box[2], 3);
    r[12] = 30;  // the cached box stays until the kind changes
    o.cobj_getBox(COBJ_BOX_RECT, box);
    EXPECT_EQ(box[2], 3);
    o.cobj_setBox(COBJ_BOX_NONE);
    o.cobj_getBox(COBJ_BOX_RECT, box);
    EXPECT_EQ(box[2], 30);
    // No player: an empty collision box at the position, never colliding or centred.
    o.m_x = 40000;
    o.m_y = -40000;
    o.cobj_getBox(COBJ_BOX_COLLIDE, box);
    EXPECT_EQ(box[0], 32767);
    EXPECT_EQ(box[1], -32768);
    EXPECT_EQ(o.cobj_getBoxCenter(COBJ_BOX_COLLIDE), nullptr);
    EXPECT_FALSE(XOBJ::cobj_bCollide(&o, &o));
}

TEST_F(XOBJTest, HandlesForgetDeletedObjects)
{
    XOBJ* o = new XOBJ();
    uint32_t h = o->getHandle();
    EXPECT_EQ(XOBJ::fromHandle(h), o);
    delete o;
    EXPECT_EQ(XOBJ::fromHandle(h), nullptr);
    XOBJ other;
    EXPECT_NE(other.getHandle(), h);
}

// Key frames on an animation set of the test's own: action i is one entry of two game frames
// whose key word is case i's. Particle rows 0-19 hold one unplaced record each; emitter row n
// names particle row 10 + n, and m_pro[3] names row 7.
TEST_F(XOBJTest, KeyFrameCommands)
{
    struct Case {
        uint16_t word;
        int state, cooldown;
        std::vector<int> rows;  // particle rows emitted, in order
        bool clearsNoDamage;
    } cases[] = {
        {0x0003, 0, 0, {13}, false},  // 0: the emitter row's first entry
        {0x1304, 0, 0, {14}, false},  // 1; bits 8-11 are not part of n
        {0x2005, 0, 0, {}, false},      {0x3005, 0, 0, {}, false},
        {0x4005, 0, 0, {}, false},      {0x5000, 0, 0, {}, true},  // clears the no-damage byte
        {0x9000, 0, 0, {7}, false},                                // the row in m_pro[3]
        {0xB002, 0, 0, {2, 12}, false},                            // 11: row n, then emitter row n
        {0xF001, 0, 0, {1}, true},                                 // 15: row n, then command 5
        {0xE003, 0, 0, {3}, false},                                // 14: row n, then nothing
        {0x0003, 0, 5, {}, false},                                 // lost while the item cooldown runs
        {0x0003, 1, 5, {13}, false},                               // ... unless the object is dying
        {0x6001, 0, 0, {}, false},                                 // a data error: nothing happens
        {0x0000, 0, 0, {}, false},
    };
    const int caseCount = int(sizeof(cases) / sizeof(cases[0]));

    // Step 0 of a load makes the scene data, whose no-damage byte command 5 clears; it also
    // frees every animation, so the set is loaded after it.
    bool loading = true;
    game->sceneMgr->loadRes(0, loading);
    SceneData* scene = game->sceneMgr->getSceneData();
    ASSERT_NE(scene, nullptr);

    pack::AnimationSet set;
    set.frames.push_back(pack::AnimFrame{});
    set.motions.push_back({});
    for (const Case& c : cases) {
        pack::AnimAction a;
        a.entries.push_back({0, 2, c.word});
        set.actions.push_back(a);
    }
    AnimMgr* anims = Singleton<AnimMgr>::getInstance();
    const int animId = anims->getAnimCount() - 1;
    ASSERT_GT(animId, 0);
    ASSERT_EQ(anims->getAnim(animId), nullptr);
    const std::vector<uint8_t> bytes = pack::encodeAnimation(set);
    const std::vector<uint8_t> xy = pack::encodePositions(set);
    const std::string name = "keys/GameRes/" + std::to_string(animId);
    ASSERT_TRUE(temp().write(name + ".gifac", std::vector<unsigned char>(bytes.begin(), bytes.end())));
    ASSERT_TRUE(temp().write(name + ".xy", std::vector<unsigned char>(xy.begin(), xy.end())));
    const std::string oldRoot = eng::Files::shared().packageRoot();
    eng::Files::shared().setPackageRoot(temp().path() + "keys");
    anims->LoadByID(animId);
    eng::Files::shared().setPackageRoot(oldRoot);
    ASSERT_NE(anims->getAnim(animId), nullptr);

    pack::ParticleTables t;
    const std::vector<int16_t> unplaced = {3, -1, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0};
    for (int r = 0; r < 20; ++r) t.particles.push_back({unplaced});
    for (int n = 0; n < 10; ++n) t.emitters.push_back({{int16_t(10 + n), 5, 0, 0}});
    FileBin file(pack::writeParticleTables(t));
    delete game->particleData;
    game->particleData = new ParticleData(&file);

    CParticleList* shots = Singleton<CParticleList>::getInstance();
    auto emitted = [&] {
        std::vector<int> rows;
        for (Particle* p : shots->m_enemyList)
            if (p) rows.push_back(p->m_particleId);
        shots->clearList(PARTICLE_OWNER_ALL);
        return rows;
    };

    for (int i = 0; i < caseCount; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "word 0x" << std::hex << c.word << std::dec << " state " << c.state);
        XOBJ o;
        o.m_dat = record(30, 1, 0, 400, 300).data();
        o.m_aiid = CLASS_ID_ENEMY;
        o.m_x = 400;
        o.m_y = 300;
        o.m_state = c.state;
        o.m_pro = DArray::array_new<int32_t>(15);
        o.m_pro[3] = 7;
        LoopFac fac;
        o.m_player = fac.CreatePlayer(animId, i, false);
        ASSERT_NE(o.m_player, nullptr);
        game->itemCooldown[0] = c.cooldown;
        scene->m_bNoDamage = 1;
        o.cobj_doKeyFrame();
        EXPECT_EQ(emitted(), c.rows);
        EXPECT_EQ(scene->m_bNoDamage, c.clearsNoDamage ? 0 : 1);
        // The frame's second game frame does not fire again; the next pass of the loop does.
        o.cobj_updateAnimation();
        o.cobj_doKeyFrame();
        EXPECT_TRUE(emitted().empty());
        o.cobj_updateAnimation();
        o.cobj_doKeyFrame();
        EXPECT_EQ(emitted(), c.rows);
    }
    game->itemCooldown[0] = 0;
}
