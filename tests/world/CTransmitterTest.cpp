/*
 * Steps the craft's gun one frame at a time and compares the shots it gives out with the frames
 * and particle rows expected. create picks an emitter row and an owner, and logic then counts that
 * row's entries down, fires those that are due and rests after a shot. The gun is a single shared
 * instance, so settings such as the row or periodic fire last until something changes them. Tests
 * empty the recorded shots after create, so that only what follows is judged.
 */
#include "HeroFixture.h"

using namespace TARN;

class CTransmitterTest : public HeroWorldTest {
protected:
    // The frame counter moves on only after logic has run, so the first step is frame 0. It
    // carries on over later calls of step.
    void step(int frames)
    {
        CTransmitter* gun = CTransmitter::getInstance();
        for (int i = 0; i < frames; ++i, ++frame) gun->logic();
    }
};

TEST_F(CTransmitterTest, EntriesCountDownOnlyWhileScanningAndFireLaterEntriesFirst)
{
    pack::EntryTable t = defaultEmitters();
    t[0] = {{500, 4, 0, 0}, {501, 10, 0, 0}};
    setEmitters(t);
    CHero* hero = flyingHero();
    CTransmitter::create(0, hero);
    shots.clear();
    step(18);
    // A shot is followed by two frames of rest, so interval 4 gives a period of 7: fire at 0, rest
    // in 1 and 2, count in 3 to 6, fire at 7.
    EXPECT_EQ(shotFrames(500), (std::vector<int>{0, 7, 14}));
    // The second entry stands still during the first one's rests: 17, not 13.
    EXPECT_EQ(shotFrames(501), (std::vector<int>{0, 17}));
    ASSERT_GE(shots.size(), 2u);
    // Both entries are due in frame 0 and the later one, 501, comes out first.
    EXPECT_EQ(shots[0].particleRow, 501);
    EXPECT_EQ(shots[0].host, hero);
    EXPECT_EQ(shots[0].source, EMIT_SRC_HERO_GUN);
}

TEST_F(CTransmitterTest, IntervalZeroFiresEveryThirdFrame)
{
    pack::EntryTable t = defaultEmitters();
    t[0] = {{500, 0, 0, 0}};
    setEmitters(t);
    CTransmitter::create(0, flyingHero());
    shots.clear();
    step(10);
    // Even with nothing to count down, the two frames of rest remain, which makes 3 the shortest
    // period.
    EXPECT_EQ(shotFrames(500), (std::vector<int>{0, 3, 6, 9}));
}

TEST_F(CTransmitterTest, CreateWhileRestingScansAgainAndFiresTheNewRowAtOnce)
{
    CHero* hero = flyingHero();
    CTransmitter::create(0, hero);
    shots.clear();
    step(1);  // fires row 0, then rests
    CTransmitter* gun = CTransmitter::getInstance();
    // Fire state 1 is the rest after a shot and 0 is scanning. Had create left the state at 1, the
    // new row's first shot would come later than frame 1.
    EXPECT_EQ(gun->m_fireState, 1);
    CTransmitter::create(3, hero);
    EXPECT_EQ(gun->m_fireState, 0);
    EXPECT_EQ(gun->getCountdownCount(), 1);
    step(1);
    EXPECT_EQ(shotFrames(1003), (std::vector<int>{1}));
}

TEST_F(CTransmitterTest, LaserFiresTheFirstEntryWithoutTouchingTheFire)
{
    CHero* hero = flyingHero();
    CTransmitter::create(0, hero);
    step(1);
    CTransmitter* gun = CTransmitter::getInstance();
    // Saved after one frame of fire, while the gun rests, so a laser that restarted the scan or
    // the countdown would show up as a difference.
    int countdown = gun->m_countdown[0], state = gun->m_fireState, since = gun->m_sinceFire;
    shots.clear();
    gun->Transmitter_CreateLaser(26, hero);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].particleRow, 1026);
    EXPECT_EQ(gun->m_countdown[0], countdown);
    EXPECT_EQ(gun->m_fireState, state);
    EXPECT_EQ(gun->m_sinceFire, since);
    // A row outside the table fires nothing.
    gun->Transmitter_CreateLaser(900, hero);
    EXPECT_EQ(shots.size(), 1u);
}

TEST_F(CTransmitterTest, BombsFireTheirItemsRowEvenWithPeriodicFireOff)
{
    // Expected rows are 1000 plus the emitter row, so item 0 fires row 140 and item 1 row 12.
    // Items 4 and -1 have no row, yet their request is still cleared and counted as used.
    struct Case {
        int item;
        int particleRow;  // -1: no shot
    };
    const Case cases[] = {{0, 1140}, {1, 1012}, {2, 1142}, {3, 1141}, {4, -1}, {-1, -1}};
    CHero* hero = flyingHero();
    CTransmitter::create(0, hero);
    CTransmitter* gun = CTransmitter::getInstance();
    gun->Transmitter_SetOpenParticle(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        shots.clear();
        g->bombItem = int16_t(c.item);
        g->bombRequest = true;
        int used = g->bombsUsed;
        step(1);
        EXPECT_FALSE(g->bombRequest);
        EXPECT_EQ(g->bombsUsed, used + 1);
        if (c.particleRow < 0) {
            EXPECT_TRUE(shots.empty());
        } else {
            ASSERT_EQ(shots.size(), 1u);  // no periodic shot with fire off
            EXPECT_EQ(shots[0].particleRow, c.particleRow);
            EXPECT_EQ(shots[0].source, EMIT_SRC_BOMB);
        }
    }
}

TEST_F(CTransmitterTest, RefreshReArmsEachCraft)
{
    // The starting values differ from the results, so a changed field can be told from an
    // untouched one: row 40, weapon level 0 and missile level 7.
    struct Case {
        int plane;
        int gunRow;        // -1: the row stays
        int laserRow;      // particle row of the laser, -1 for none
        int missileLevel;  // -1: unchanged
    };
    const Case cases[] = {{5, 3, -1, 0}, {6, 7, 1026, -1}, {7, -1, 1011, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plane);
        g->curPlaneId = int16_t(c.plane);
        CHero* hero = flyingHero();
        hero->m_pro[HERO_PRO_WEAPON_LEVEL] = 0;
        hero->m_pro[HERO_PRO_MISSILE_LEVEL] = 7;
        CTransmitter::create(40, hero);
        g->emitterRefresh = true;
        g->heroFireReady = false;
        clears.clear();
        shots.clear();
        // With periodic fire off, a recorded shot can only be the laser.
        CTransmitter::getInstance()->Transmitter_SetOpenParticle(false);
        CTransmitter::getInstance()->logic();
        EXPECT_FALSE(g->emitterRefresh);
        EXPECT_EQ(hero->m_pro[HERO_PRO_WEAPON_LEVEL], 3);
        ASSERT_FALSE(clears.empty());
        // Old lasers are cleared as the first step, before the craft's new one is fired.
        EXPECT_EQ(clears[0], CTransmitter::CLEAR_LASERS);
        EXPECT_EQ(CTransmitter::getInstance()->m_emitRow, c.gunRow < 0 ? 40 : c.gunRow);
        if (c.laserRow < 0) {
            EXPECT_TRUE(shots.empty());
        } else {
            ASSERT_EQ(shots.size(), 1u);
            EXPECT_EQ(shots[0].particleRow, c.laserRow);
        }
        EXPECT_EQ(hero->m_pro[HERO_PRO_MISSILE_LEVEL], c.missileLevel < 0 ? 7 : c.missileLevel);
        EXPECT_EQ(g->heroFireReady, c.plane == 5);
    }
}

// The gun holds a pointer to its owner, so removing the craft has to reset it. Otherwise the next
// logic call would work on an object that is gone.
TEST_F(CTransmitterTest, ARemovedOwnerIsForgotten)
{
    CHero* hero = flyingHero();
    CTransmitter::create(0, hero);
    EXPECT_EQ(CTransmitter::getInstance()->getOwner(), hero);
    g->objMgr->releaseHero();
    EXPECT_EQ(CTransmitter::getInstance()->getOwner(), nullptr);
    shots.clear();
    step(5);
    EXPECT_TRUE(shots.empty());
}
