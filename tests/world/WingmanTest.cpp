/*
 * Drives the shared wingman object one frame at a time and checks its level, its position and the
 * shots it fires. The usual order is to make a flying craft, attach the wingman to it with
 * Wingman_Creat_Single, open fire, then step. Shots are recorded with the frame they came in and
 * looked up by particle row, so the tests compare lists of frames. The weapon kind and level
 * together pick the emitter row.
 */
#include <cmath>

#include "HeroFixture.h"

using namespace TARN;

class WingmanTest : public HeroWorldTest {
protected:
    Wingman* wing() { return Wingman::getInstance(); }
    // The frame counter moves on after logic() returns, so the first call after frame = 0 counts
    // as frame 0.
    void step(int frames)
    {
        for (int i = 0; i < frames; ++i, ++frame) wing()->logic();
    }
};

TEST_F(WingmanTest, LevelsRiseToTwoOnlyOnceSwitchedOn)
{
    CHero* hero = flyingHero();
    wing()->Wingman_Creat_Single(hero);
    g->wingmanOn = false;
    EXPECT_FALSE(wing()->Wingman_LevelUp_Single());  // only switches the wingman on
    EXPECT_TRUE(g->wingmanOn);
    EXPECT_EQ(wing()->m_wingLevel, 0);
    EXPECT_TRUE(wing()->Wingman_LevelUp_Single());
    EXPECT_TRUE(wing()->Wingman_LevelUp_Single());
    EXPECT_FALSE(wing()->Wingman_LevelUp_Single());
    EXPECT_EQ(wing()->m_wingLevel, 2);
    // Asking for level 0 does not take back a level already reached.
    wing()->Wingman_setLevel(0);
    EXPECT_EQ(wing()->m_wingLevel, 2);
}

TEST_F(WingmanTest, FiresTheRowOfItsSetAndLevelWithoutRest)
{
    struct Case {
        int set, level, row;
    };
    // The row is 16 + 3 * set + level: set 2 at level 1 gives 16 + 6 + 1 = 23.
    const Case cases[] = {{0, 0, 16}, {0, 2, 18}, {1, 2, 21}, {2, 1, 23}, {2, 2, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        CHero* hero = flyingHero();
        wing()->Wingman_Creat_Single(hero);
        wing()->Wingman_set_OpenParticle(true);
        g->wingmanWeaponKind = c.set;
        wing()->Wingman_setLevel(c.level);
        shots.clear();
        frame = 0;
        step(9);
        // Interval 3: every fourth frame.
        EXPECT_EQ(shotFrames(1000 + c.row), (std::vector<int>{0, 4, 8}));
        EXPECT_EQ(shots.size(), 3u);
        EXPECT_EQ(shots[0].source, EMIT_SRC_WINGMAN);
        EXPECT_EQ(shots[0].host, hero);
    }
}

TEST_F(WingmanTest, ANewActionMakesTheNextShotTakeTheCurrentRow)
{
    CHero* hero = flyingHero();
    wing()->Wingman_Creat_Single(hero);
    wing()->Wingman_set_OpenParticle(true);
    step(1);
    EXPECT_EQ(wing()->m_emitRow, 16);
    g->wingmanWeaponKind = 1;
    // Frames 1 to 4: the shot due at frame 4 still comes from row 16, although kind 1 now calls
    // for row 19.
    step(4);
    EXPECT_EQ(shotFrames(1019), std::vector<int>{});  // the row stays until it is recomputed
    wing()->Wingman_Set_ActionID(3);
    step(4);
    EXPECT_EQ(shotFrames(1019), (std::vector<int>{8}));
}

TEST_F(WingmanTest, NeverReadsPastTheRowItFires)
{
    pack::EntryTable t = defaultEmitters();
    // Row 16 has three entries and row 19 just one, so a loop bounded by the three countdowns
    // would run past the end of row 19.
    t[16] = {{600, 3, 0, 0}, {601, 3, 0, 0}, {602, 3, 0, 0}};
    t[19] = {{700, 3, 0, 0}};
    setEmitters(t);
    CHero* hero = flyingHero();
    wing()->Wingman_Creat_Single(hero);  // countdowns sized by row 16
    EXPECT_EQ(wing()->getCountdownCount(), 3);
    g->wingmanWeaponKind = 1;
    wing()->Wingman_set_OpenParticle(true);
    shots.clear();
    step(5);
    EXPECT_EQ(shotFrames(700), (std::vector<int>{0, 4}));
    EXPECT_EQ(shots.size(), 2u);
}

TEST_F(WingmanTest, HoldsFireWhileTheCraftEntersOrHasClearedAndRestsWhileItDies)
{
    CHero* hero = flyingHero(300, 300);
    wing()->Wingman_Creat_Single(hero);
    wing()->Wingman_set_OpenParticle(true);
    for (int s : {HERO_STATE_ENTER_LEFT, HERO_STATE_LEVEL_CLEAR}) {
        hero->m_state = s;
        // The craft moves so that the position check below fails if the wingman merely kept its
        // old place.
        hero->m_x += 10;
        shots.clear();
        step(3);
        EXPECT_TRUE(shots.empty());
        EXPECT_EQ(wing()->m_posX, int(hero->m_x));  // still follows
    }
    hero->m_state = HERO_STATE_DYING;
    hero->m_x += 10;
    // The craft is now at 330 while the wingman stays at 320, where the loop above left it.
    step(3);
    EXPECT_TRUE(shots.empty());
    EXPECT_NE(wing()->m_posX, int(hero->m_x));  // not stepped at all
}

TEST_F(WingmanTest, ShotsOutsideThePeriodicFireComeFromTheFirstEntry)
{
    CHero* hero = flyingHero();
    wing()->Wingman_Creat_Single(hero);
    wing()->Wingman_CreatLaser(nullptr, 17);
    wing()->Wingman_CreatParticle(nullptr, 21);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].particleRow, 1017);
    EXPECT_EQ(shots[1].particleRow, 1021);
    EXPECT_EQ(shots[1].host, hero);  // the followed craft, not the argument
}

TEST_F(WingmanTest, ARemovedCraftIsNoLongerFollowed)
{
    CHero* hero = flyingHero(300, 300);
    wing()->Wingman_Creat_Single(hero);
    // The wingman outlives the craft, so its pointer has to be dropped here; the steps below run
    // with fire open and no craft.
    g->objMgr->releaseHero();
    EXPECT_EQ(wing()->getFollow(), nullptr);
    wing()->Wingman_set_OpenParticle(true);
    step(2);
    EXPECT_TRUE(shots.empty());
    EXPECT_EQ(wing()->m_posX, 300);
}

// The craft's point is kept in 16 bits: one past their range (damaged level data) saturates.
TEST_F(WingmanTest, PositionsPastSixteenBitsSaturate)
{
    const struct {
        float x, y;
        int16_t wantX, wantY;
    } cases[] = {
        {120.75f, -40.5f, 120, -40},
        {34802.0f, -34802.0f, 32767, -32768},
        {1e30f, -1e30f, 32767, -32768},
        {std::nanf(""), 5.0f, 0, 5},
    };
    // Fractions are cut toward zero, so -40.5 gives -40. In C++ converting NaN or an out-of-range
    // float to an integer is undefined, hence the cases for both.
    for (const auto& c : cases) {
        wing()->Wingman_set_Pos(c.x, c.y);
        EXPECT_EQ(wing()->m_posX, c.wantX) << c.x;
        EXPECT_EQ(wing()->m_posY, c.wantY) << c.y;
    }
}
