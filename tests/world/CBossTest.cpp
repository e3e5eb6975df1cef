#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "BossWingman.h"
#include "CBoss.h"
#include "CEnemyFixture.h"
#include "CHero.h"
#include "G_FloatTipMgr.h"
#include "Map.h"

using namespace TARN;
using namespace combat_test;

class CBossTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        G_FloatTipMgr::getShared()->clear();
    }
    void TearDown() override
    {
        G_FloatTipMgr::getShared()->clear();
        CombatTest::TearDown();
    }

    // A boss whose hit points are its level; paths of slots 0-3.
    CBoss* boss(int actor, int level, int role, int p0, int p1, int p2, int p3)
    {
        std::vector<int16_t>& r = combatRecord(CLASS_ID_BOSS, actor, 480, 270);
        r[COBJ_DAT_BOSS_LEVEL] = int16_t(level);
        r[COBJ_DAT_BOSS_ROLE] = int16_t(role);
        r[21] = int16_t(p0);
        r[22] = int16_t(p1);
        r[23] = int16_t(p2);
        r[24] = int16_t(p3);
        r[COBJ_DAT_MOTION] = 1;
        return make<CBoss>(r, CLASS_ID_BOSS);
    }
};

TEST_F(CBossTest, SwitchesAtHitPointsBelowThreeQuartersNotAtThem)
{
    CBoss* b = boss(10, 1000, 1, PATH_EMPTY, PATH_EIGHT_RIGHT, PATH_TWO_DOWN, PATH_FOUR_RIGHT);
    ASSERT_EQ(b->m_pro[1], 1000);
    step(b);  // the empty entry path ends at once
    EXPECT_EQ(b->m_path[4], 1);
    EXPECT_EQ(b->m_path[0], PATH_EIGHT_RIGHT);
    b->m_pro[0] = 750;
    step(b);
    EXPECT_EQ(b->m_path[4], 1);
    EXPECT_EQ(b->m_phaseDelay, 0);
    b->m_pro[0] = 749;
    step(b);
    EXPECT_EQ(b->m_path[4], 2);
    EXPECT_EQ(b->m_phaseDelay, 1);              // armed: the attacks pause
    EXPECT_EQ(b->m_path[0], PATH_EIGHT_RIGHT);  // and path [22] goes on
}

// Path [21] once, [22] until three quarters, then [22] to its end without attacks, then [24]
// for good with attacks; path [23] is never walked.
TEST_F(CBossTest, TheFightWalksItsPathsAndPausesItsAttacksBetweenThem)
{
    CBoss* b = boss(20, 1000, 1, PATH_TWO_DOWN, PATH_EIGHT_RIGHT, PATH_FOUR_RIGHT, PATH_TWO_DOWN);
    std::map<int, int> pathFrames;
    bool paused = false;
    for (int s = 0; s < 400; ++s) {
        if (s == 100) b->m_pro[0] = 700;
        int shots = particles()->getEnemyCount();
        step(b);
        ++pathFrames[b->m_path[0] * 10 + b->m_path[4]];
        if (b->m_phaseDelay > 0) {
            EXPECT_EQ(particles()->getEnemyCount(), shots) << "a shot while paused, step " << s;
            paused = true;
        }
    }
    EXPECT_TRUE(paused);
    EXPECT_EQ(b->m_path[4], 3);
    EXPECT_EQ(b->m_path[0], PATH_TWO_DOWN);
    EXPECT_EQ(b->m_phaseDelay, 0);
    EXPECT_EQ(pathFrames.count(PATH_FOUR_RIGHT * 10 + 2), 0u);
    EXPECT_GT(pathFrames[PATH_EIGHT_RIGHT * 10 + 2], 0);
    EXPECT_GT(pathFrames[PATH_TWO_DOWN * 10 + 3], 100);
    EXPECT_GT(particles()->getEnemyCount(), 0);  // the key frames fire again on the last path
}

// A negative slot 3: the pause is armed and never ends; path [22] goes on.
TEST_F(CBossTest, ANegativeSlotThreeStopsTheAttacksForGood)
{
    CBoss* b = boss(30, 1000, 1, PATH_EMPTY, PATH_FOUR_RIGHT, PATH_TWO_DOWN, -1);
    step(b);
    b->m_pro[0] = 10;
    step(b);
    int shots = particles()->getEnemyCount();
    step(b, 300);
    EXPECT_EQ(b->m_phaseDelay, 1);
    EXPECT_EQ(b->m_path[0], PATH_FOUR_RIGHT);
    EXPECT_EQ(particles()->getEnemyCount(), shots);
}

// A negative slot 2: no pause at three quarters; the first request for slot 3 arms it and the
// next path end makes the switch.
TEST_F(CBossTest, ANegativeSlotTwoArmsTheLastPathAtTheEndOfTheNextPass)
{
    CBoss* b = boss(35, 1000, 1, PATH_EMPTY, PATH_FOUR_RIGHT, -1, PATH_TWO_DOWN);
    step(b);
    b->m_pro[0] = 10;
    step(b);
    EXPECT_EQ(b->m_path[4], 2);
    EXPECT_EQ(b->m_phaseDelay, 0);
    // Path 0 ends every 5 steps; the first end arms, the second switches.
    int armedAt = -1, switchedAt = -1;
    for (int s = 0; s < 20 && switchedAt < 0; ++s) {
        step(b);
        if (armedAt < 0 && b->m_phaseDelay == 1) armedAt = s;
        if (b->m_path[4] == 3) switchedAt = s;
    }
    ASSERT_GE(armedAt, 0);
    EXPECT_EQ(switchedAt - armedAt, 5);
    EXPECT_EQ(b->m_path[0], PATH_TWO_DOWN);
}

TEST_F(CBossTest, DamageIsQuarteredTowardMinusInfinityAndEveryHitShowsMinus35)
{
    struct Case {
        int hit, cost;
    } cases[] = {{-1, 1}, {-4, 1}, {-5, 2}, {-7, 2}, {-80, 20}, {0, 0}};
    CBoss* b = boss(40, 1000, 1, -1, -1, -1, -1);
    for (const Case& c : cases) {
        b->m_pro[0] = 500;
        b->addHp(c.hit);
        EXPECT_EQ(500 - b->m_pro[0], c.cost) << c.hit;
    }
    b->addHp(+5000);
    EXPECT_EQ(b->m_pro[0], 1000);
    const std::vector<G_FloatTip*>& tips = G_FloatTipMgr::getShared()->tips();
    ASSERT_EQ(tips.size(), 7u);
    for (G_FloatTip* t : tips) {
        EXPECT_EQ(t->getTipValue(), -35);
        EXPECT_EQ(t->getTipKind(), 1);
    }
    // -3 on 1 hit point kills: -3 >> 2 is -1.
    b->m_pro[0] = 1;
    b->addHp(-3);
    EXPECT_EQ(b->m_pro[0], 0);
    EXPECT_EQ(b->m_state, XOBJ_STATE_DYING);
    size_t count = tips.size();
    b->addHp(-100);  // ignored while dying
    EXPECT_EQ(tips.size(), count);
}

TEST_F(CBossTest, DeathClearsEnemyShotsDropsThreeRingsAndPaysOnce)
{
    struct Case {
        int role;
        int rings[3];
        float endX;
    } cases[] = {{5, {31, 41, 51}, 480}, {1, {16, 21, 31}, -1}};
    int actor = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        game->levelEndX = -1;
        game->score = game->levelScore = game->levelKills = 0;
        drops()->clearAll();
        CBoss* b = boss(actor++, 100, c.role, -1, -1, -1, -1);
        EXPECT_FLOAT_EQ(game->levelEndX, c.endX);
        // Another enemy's shot in flight goes too.
        CBoss* other = boss(actor++, 100, 1, -1, -1, -1, -1);
        particles()->creat(other, ROW_SHOT, EMIT_SRC_KEYFRAME);
        ASSERT_EQ(particles()->getEnemyCount(), 1);
        int sounds = effectsPlayed();
        b->addHp(-1000);
        EXPECT_EQ(particles()->getEnemyCount(), 0);
        EXPECT_EQ(effectsPlayed() - sounds, 1);
        b->setState(XOBJ_STATE_DYING);
        EXPECT_EQ(effectsPlayed() - sounds, 1);
        step(b);
        ASSERT_EQ(drops()->getCount(), c.rings[0] + c.rings[1] + c.rings[2]);
        EXPECT_EQ(dropsOf(LEVUP_COIN_1, DROP_TYPE_BOSS), drops()->getCount());
        // Ring by ring: speeds 2, 3, 4; angles i x floor(360 / n).
        auto it = drops()->m_dropList.begin();
        for (int ring = 0; ring < 3; ++ring) {
            int n = c.rings[ring] - 1;
            for (int i = 0; i <= n; ++i, ++it) {
                EXPECT_FLOAT_EQ((*it)->m_speed, float(ring + 2));
                EXPECT_FLOAT_EQ((*it)->m_angle, 360.0f - float(i * (360 / n)));
            }
        }
        ASSERT_TRUE(stepUntilActionOver(b));
        EXPECT_TRUE(game->score == 1000 || game->score == 1500) << game->score;
        EXPECT_EQ(game->levelScore, game->score);
        EXPECT_TRUE(b->cobj_checkFlag(COBJ_FLAG_DEAD));
        EXPECT_EQ(game->levelKills, 1);  // one kill of the level, as the boss was one of its made objects
    }
}

TEST_F(CBossTest, ContactCostsThreePerFrameUnlessTheSecondShieldIsUp)
{
    CraftDouble* craft = craftAt(480, 270);
    CBoss* b = boss(60, 100, 1, -1, -1, -1, -1);
    step(b, 2);
    EXPECT_EQ(craft->hits, (std::vector<int>{-3, -3}));
    EXPECT_EQ(b->m_pro[0], 100);
    craft->m_shieldScendsTime = 10;
    step(b);
    EXPECT_EQ(craft->hits.size(), 2u);
}

// The demo level's boss fight, stepped in the battle screen's order with the pack's own tables:
// the boss of role 5 enters, its escorts ride on it, and hits like the craft's shots end all
// three. The craft's own gun is left out, so the hits are made here.
class CBossDemoLevelTest : public WorldGame {
protected:
    void SetUp() override
    {
        WorldGame::SetUp();
        // The level's scripts test system values, which Init_Game would have made.
        if (!game->scriptVars) {
            game->scriptVars = new int16_t[100]();
            m_ownVars = true;
        }
    }
    void TearDown() override
    {
        WorldGame::TearDown();
        if (m_ownVars) {
            delete[] game->scriptVars;
            game->scriptVars = nullptr;
        }
    }
    bool m_ownVars = false;
};

TEST_F(CBossDemoLevelTest, TheBossAndItsEscortsFightAndDie)
{
    game->score = game->levelScore = game->levelKills = 0;
    game->difficulty = 0;
    game->levelEndX = 0;
    bool loading = true;
    while (loading) game->sceneMgr->loadRes(0, loading);
    ObjMgr* objs = game->objMgr;
    auto* boss = dynamic_cast<CBoss*>(objs->getObject(200));
    auto* top = dynamic_cast<BossWingman*>(objs->getObject(201));
    auto* bottom = dynamic_cast<BossWingman*>(objs->getObject(202));
    ASSERT_TRUE(boss && top && bottom);
    EXPECT_FLOAT_EQ(game->levelEndX, 6400);
    // Hit points of the pack's role row at the record's level, whatever the tuning gives them.
    const int16_t* grow = game->gameData->getRoleGrow(boss->dat(COBJ_DAT_BOSS_ROLE), 1);
    ASSERT_NE(grow, nullptr);
    const int L = boss->dat(COBJ_DAT_BOSS_LEVEL);
    const int packHp = (L * (L * (L * grow[0] + grow[1]) + grow[2]) + grow[3]) / 100;
    EXPECT_GT(packHp, 0);
    EXPECT_EQ(boss->m_pro[1], packHp);
    EXPECT_EQ(boss->m_pro[0], packHp);
    EXPECT_FLOAT_EQ(top->m_offsetY, -90);
    EXPECT_FLOAT_EQ(bottom->m_offsetY, 90);
    Map* map = game->sceneMgr->getMap();
    ASSERT_NE(map, nullptr);
    int fightingAt = -1, deadAt = -1;
    for (int frame = 0; frame < 3000 && deadAt < 0; ++frame) {
        cam->update();
        map->Logic();
        objs->updateContainer();
        objs->Logic();
        Singleton<CDropList>::getInstance()->Logic();
        Singleton<CParticleList>::getInstance()->Logic();
        if (fightingAt < 0 && boss->m_path[4] > 0) fightingAt = frame;
        if (fightingAt >= 0) {
            // The escorts first, then the boss, one heavy shot a frame.
            XOBJ* target = boss;
            if (bottom->m_state == XOBJ_STATE_LIVE) target = bottom;
            if (top->m_state == XOBJ_STATE_LIVE) target = top;
            if (target->m_state == XOBJ_STATE_LIVE) target->addHp(-80);
            // An escort stepped before its boss in the frame lags it by the boss's own step.
            for (BossWingman* w : {top, bottom}) {
                if (w->cobj_checkFlag(COBJ_FLAG_DEAD)) continue;
                EXPECT_NEAR(w->m_x, boss->m_x + w->m_offsetX, 6) << frame;
                EXPECT_NEAR(w->m_y, boss->m_y + w->m_offsetY, 6) << frame;
            }
        }
        if (boss->cobj_checkFlag(COBJ_FLAG_DEAD) && top->cobj_checkFlag(COBJ_FLAG_DEAD) &&
            bottom->cobj_checkFlag(COBJ_FLAG_DEAD))
            deadAt = frame;
    }
    ASSERT_GE(fightingAt, 0) << "the boss never reached its fighting path";
    ASSERT_GE(deadAt, 0) << "the fight never ended";
    // Boss 1000 or 1500, escorts 500 or 600 each, plus whatever the level's enemies paid.
    EXPECT_GE(game->score, 2000);
    EXPECT_EQ(game->levelScore, game->score);
    const std::string dump = game->dumpRecord();
    EXPECT_NE(dump.find("score " + std::to_string(game->score)), std::string::npos);
    EXPECT_NE(dump.find("levelKills " + std::to_string(game->levelKills)), std::string::npos);
    if (const char* keep = std::getenv("VORNHOLD_KEEP_SHOTS")) {
        std::FILE* f = std::fopen((std::string(keep) + "/boss_fight_record.txt").c_str(), "w");
        if (f) {
            std::fputs(dump.c_str(), f);
            std::fclose(f);
        }
    }
    RecordProperty("fightingAt", fightingAt);
    RecordProperty("overAt", deadAt);
    RecordProperty("score", game->score);
    RecordProperty("levelKills", game->levelKills);
}
