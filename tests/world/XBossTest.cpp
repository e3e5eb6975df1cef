/*
 * Builds bosses from hand-filled level records and steps them to check how lost hit points choose
 * the phase, what a phase change fires, and how death and contact work. A phase is chosen when the
 * current path ends, so the tests set hit points first and then step to that end. In m_path, [0]
 * is the path, [1] the segment, [2] the step and [4] the phase.
 */
#include <gtest/gtest.h>

#include "CEnemyFixture.h"
#include "CHero.h"
#include "XBoss.h"

using namespace TARN;
using namespace combat_test;

class XBossTest : public CombatTest {
protected:
    // Hit points = level; phases 0-3 on the given paths. The bomber look has no key frames, so
    // every enemy shot comes from a phase change.
    XBoss* xboss(int level, int p0, int p1, int p2, int p3)
    {
        std::vector<int16_t>& r = combatRecord(CLASS_ID_BOSS, m_actor, 480, 270);
        r[COBJ_DAT_ANIID] = 41;
        r[COBJ_DAT_MOTION] = 1;
        r[COBJ_DAT_BOSS_LEVEL] = int16_t(level);
        r[COBJ_DAT_BOSS_ROLE] = 1;
        // Entries 21 to 24 hold the paths of phases 0 to 3; the entries from 25 on hold the rows
        // fired on leaving them, in the same order.
        r[21] = int16_t(p0);
        r[22] = int16_t(p1);
        r[23] = int16_t(p2);
        r[24] = int16_t(p3);
        r[25] = ROW_PHASE_A;
        r[26] = ROW_PHASE_B;
        r[27] = 0;
        r[28] = -1;
        // Kept so that a test can still edit the record after the boss is built; m_dat points into
        // the same storage, which must therefore not be resized.
        m_last = &r;
        auto* b = new XBoss();
        b->m_dat = r.data();
        b->m_flag = r[COBJ_DAT_FLAG] | COBJ_FLAG_ACTIVE;
        b->m_x = 480;
        b->m_y = 270;
        b->m_aiid = CLASS_ID_BOSS;
        LoopFac fac;
        b->m_player = fac.CreatePlayer(41, 0, false);
        b->initialize();
        // The record was made under this same number, which moves on only now, so a second boss
        // gets its own.
        game->objMgr->add2ObjList(int16_t(m_actor++), b);
        return b;
    }
    // Steps until the current path ends (the phase may change); false when it never does.
    static bool untilPathEnd(XBoss* b)
    {
        for (int i = 0; i < 50; ++i) {
            int segment = b->m_path[1], step = b->m_path[2], phase = b->m_path[4];
            CombatTest::step(b);
            // A path that repeats in the same phase shows up as a jump back to its start: segment
            // 0, step 5 followed by step 1 counts, while 0 followed by 1 is just the path
            // beginning.
            if (b->m_path[4] != phase || (b->m_path[1] == 0 && b->m_path[2] <= 1 && (segment || step > 1))) return true;
        }
        return false;
    }
    int m_actor = 100;
    std::vector<int16_t>* m_last = nullptr;
};

TEST_F(XBossTest, PhaseFollowsTheShareOfHitPointsLost)
{
    struct Case {
        int hp, phase, path;
    } cases[] = {
        {300, 1, PATH_TWO_DOWN},                                // nothing lost: phase 1 again
        {201, 1, PATH_TWO_DOWN},   {200, 2, PATH_FOUR_RIGHT},   // exactly a third
        {101, 2, PATH_FOUR_RIGHT}, {100, 3, PATH_EIGHT_RIGHT},  // two thirds
        {1, 3, PATH_EIGHT_RIGHT},
    };
    for (const Case& c : cases) {
        XBoss* b = xboss(300, PATH_EMPTY, PATH_TWO_DOWN, PATH_FOUR_RIGHT, PATH_EIGHT_RIGHT);
        step(b);  // the empty entry path ends: phase 1
        ASSERT_EQ(b->m_path[4], 1);
        // Of 300 points, 201 left means 99 lost, under a third, so phase 1; 200 left means 100
        // lost, so phase 2. phaseForLoss() gives the new phase at once, but m_path[4] follows at
        // the path's end.
        b->m_pro[0] = c.hp;
        EXPECT_EQ(b->phaseForLoss(), c.phase) << c.hp;
        ASSERT_TRUE(untilPathEnd(b)) << c.hp;
        EXPECT_EQ(b->m_path[4], c.phase) << c.hp;
        EXPECT_EQ(b->m_path[0], c.path) << c.hp;
    }
}

TEST_F(XBossTest, AnEmptyPhaseKeepsTheCurrentOne)
{
    XBoss* b = xboss(300, PATH_EMPTY, PATH_TWO_DOWN, -1, PATH_EIGHT_RIGHT);
    step(b);
    // Half the points lost calls for phase 2, whose path is -1; the boss repeats phase 1 instead
    // of skipping ahead to phase 3.
    b->m_pro[0] = 150;
    ASSERT_TRUE(untilPathEnd(b));
    EXPECT_EQ(b->m_path[4], 1);
    EXPECT_EQ(b->m_path[0], PATH_TWO_DOWN);
}

TEST_F(XBossTest, LeavingAPhaseFiresItsRowOnceAndEnteringFiresNothing)
{
    XBoss* b = xboss(300, PATH_EMPTY, PATH_TWO_DOWN, PATH_FOUR_RIGHT, PATH_EIGHT_RIGHT);
    step(b);
    EXPECT_EQ(particles()->getEnemyCount(), 1);  // row [25]: one shot
    step(b, 10);                                 // phase 1 again and again: nothing
    EXPECT_EQ(particles()->getEnemyCount(), 1);
    b->m_pro[0] = 150;
    ASSERT_TRUE(untilPathEnd(b));
    EXPECT_EQ(b->m_path[4], 2);
    EXPECT_EQ(particles()->getEnemyCount(), 3);  // row [26] on leaving phase 1: two shots
    b->m_pro[0] = 1;
    // The change to phase 3 waits for a path end; the limit of three tries keeps a boss stuck in
    // phase 2 from looping forever.
    for (int i = 0; i < 3 && b->m_path[4] == 2; ++i) untilPathEnd(b);
    EXPECT_EQ(b->m_path[4], 3);
    EXPECT_EQ(particles()->getEnemyCount(), 3);  // row [27] is 0: none
}

TEST_F(XBossTest, AScriptedBossScoresOnceAndDyingClearsEnemyShots)
{
    auto* hero = new CHero();
    hero->m_dat = record(0, 1, 0, 480, 270).data();
    hero->m_x = 480;
    hero->m_y = 270;
    game->objMgr->m_hero = hero;
    XBoss* b = xboss(300, -1, -1, -1, -1);
    (*m_last)[COBJ_DAT_SCRIPT] = 0;
    // Effects are counted from here, so that sounds played earlier do not matter.
    int sounds = effectsPlayed();
    particles()->creat(b, ROW_SHOT, EMIT_SRC_KEYFRAME);
    b->addHp(-1000);
    EXPECT_EQ(b->m_state, XOBJ_STATE_DYING);
    EXPECT_EQ(particles()->getEnemyCount(), 0);
    // A new shot after death gives the second setState something to clear.
    particles()->creat(b, ROW_SHOT, EMIT_SRC_KEYFRAME);
    b->setState(XOBJ_STATE_DYING);  // clears again, sounds once
    EXPECT_EQ(particles()->getEnemyCount(), 0);
    EXPECT_EQ(effectsPlayed() - sounds, 1);
    // The score is due when the dying action ends, with the DYING flag; the next step sets DEAD
    // and must not add the 1000 again.
    ASSERT_TRUE(stepUntilActionOver(b));
    EXPECT_EQ(game->heroScore, 1000);
    EXPECT_TRUE(b->cobj_checkFlag(COBJ_FLAG_DYING));
    step(b);
    EXPECT_TRUE(b->cobj_checkFlag(COBJ_FLAG_DEAD));
    EXPECT_EQ(game->heroScore, 1000);
    EXPECT_EQ(game->score, 0);
}

TEST_F(XBossTest, ContactCostsTheCraftThreePerFrameOnlyWhileFlying)
{
    CraftDouble* craft = craftAt(480, 270);
    // Without paths the boss stays on the craft's own spot, so they touch in all three frames.
    XBoss* b = xboss(300, -1, -1, -1, -1);
    step(b, 3);
    EXPECT_EQ(craft->hits, (std::vector<int>{-3, -3, -3}));
    b->addHp(-1000);
    step(b, 3);
    EXPECT_EQ(craft->hits.size(), 3u);
    // Healing never passes the maximum; a dying boss ignores it.
    XBoss* c = xboss(300, -1, -1, -1, -1);
    c->addHp(-100);
    // 300 - 100 + 1000 would be 1200; it is held at 300.
    c->addHp(+1000);
    EXPECT_EQ(c->m_pro[0], 300);
    EXPECT_EQ(c->m_pro[11], 11);
    EXPECT_EQ(c->m_pro[4], 7);
}
