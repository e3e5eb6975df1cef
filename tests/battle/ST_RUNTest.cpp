/*
 * Runs the battle screen frame by frame and checks what a frame changes in the shared game object,
 * the craft and the camera. Most tests write counters or states directly, call logicFrame() and
 * compare; it returns false when the frame was stopped before the world moved. They cover held
 * fingers, the rush, timers, popups, death with and without a spare life, the view limits, the
 * turret angle and endless spawning. The game object and the popups outlive the screen, so some
 * tests put back what they changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "BattleFixture.h"
#include "Recorder.h"
#include "ST_RUN.h"
#include "Wingman.h"
#include "engine/Files.h"

using namespace TARN;

class ST_RUNTest : public BattleRunFixture {
protected:
    // The craft died: its death animation has ended.
    void die() { scene()->m_bSceneEnd = 1; }
};

// The battle screen is built anew after every dialogue or scripted sequence: fingers held
// meanwhile go on steering and aiming; a move finger lifted meanwhile (the root layer clears
// its id) no longer steers the craft.
TEST_F(ST_RUNTest, FingersHeldThroughAnotherScreenGoOnSteeringAndAiming)
{
    struct Case {
        const char* name;
        bool moveLifted, aimLifted;
    };
    const Case cases[] = {
        {"both held", false, false},
        {"move finger lifted", true, false},
        {"aim finger lifted", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->touchIds[0] = 3;
        g->touchIds[1] = 4;
        hero()->m_vx = 8;
        // The old screen is destroyed before the ids change, so the lift falls between two screens
        // and only the new constructor can react to it.
        run.reset();
        if (c.moveLifted) g->touchIds[0] = -1;
        if (c.aimLifted) g->touchIds[1] = -1;
        run = std::make_unique<ST_RUN>(GST_RUN);
        EXPECT_EQ(g->touchIds[0], c.moveLifted ? -1 : 3);
        EXPECT_EQ(g->touchIds[1], c.aimLifted ? -1 : 4);
        // With no move finger left, the constructor sets the horizontal speed to 0; the aim finger
        // has no say in it, so 8 remains in the other two cases.
        EXPECT_EQ(hero()->m_vx, c.moveLifted ? 0 : 8);
    }
}

TEST_F(ST_RUNTest, RushEndsRestoresTheScrollAndFadesTheOverlay)
{
    // One frame left means that the next call is the last of the rush: it restores the saved
    // scroll speed and leaves the overlay at 170.
    g->rushFrames = 1;
    g->energy = 0;
    g->savedCameraSpeedX = 3;
    cam->setSpeedX(0);
    const float line0 = g->whileLineX[0];
    EXPECT_TRUE(run->logicFrame());
    EXPECT_EQ(g->rushFrames, 0);
    EXPECT_EQ(g->energy, 0);
    EXPECT_FLOAT_EQ(cam->getSpeedX(), 3);
    EXPECT_EQ(g->overlayAlpha, 170);
    EXPECT_FLOAT_EQ(g->whileLineX[0], line0 - 16);  // the lines still move in the last frame
    int frames = 0;
    // The limit of 100 ends the loop with a failed count if the overlay does not fade. From 170, a
    // loss of 10 per frame takes 17 frames.
    while (g->overlayAlpha > 0 && frames < 100) {
        run->logicFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 17);
    EXPECT_FLOAT_EQ(g->whileLineX[0], line0 - 16);  // and no longer once the rush is over
}

TEST_F(ST_RUNTest, RushCountsEnergyDownButNotBelowZero)
{
    g->rushFrames = 10;
    g->energy = 1;
    run->logicFrame();
    // The second frame finds the energy already at 0 and must leave it there, while the rush goes
    // on from 9 to 8.
    run->logicFrame();
    EXPECT_EQ(g->rushFrames, 8);
    EXPECT_EQ(g->energy, 0);
}

TEST_F(ST_RUNTest, OpenPopupsAndTheRefillDialogStopTheWholeFrame)
{
    enum Stop { LOTTERY, CRAZY, DIALOG };
    // Each round sets a single cause, which shows that any one of the three is enough to stop the
    // frame.
    for (Stop stop : {LOTTERY, CRAZY, DIALOG}) {
        SCOPED_TRACE(int(stop));
        g->rushFrames = 5;
        g->comboTimer = 5;
        g->itemCooldown[2] = 5;
        g->skillCooldown = 5;
        g->battleTimeCounter = 7;
        // With a speed of 2 a running frame would move the camera, so an unchanged left edge shows
        // that the world step was skipped.
        cam->setSpeedX(2);
        const float left = cam->getCameraLeft();
        if (stop == LOTTERY) Popup_Lottery::getShared()->setPopup(true);
        if (stop == CRAZY) Popup_CrazyClick::getShared()->setPopup(true);
        if (stop == DIALOG) g->dialogPending = true;
        EXPECT_FALSE(run->logicFrame());
        EXPECT_EQ(g->rushFrames, 5);
        EXPECT_EQ(g->comboTimer, 5);
        EXPECT_EQ(g->itemCooldown[2], 5);
        EXPECT_EQ(g->skillCooldown, 5);
        EXPECT_EQ(g->battleTimeCounter, 7);
        EXPECT_FLOAT_EQ(cam->getCameraLeft(), left);
        // The popups are shared objects; one left open would stop the frames of the next round as
        // well.
        Popup_Lottery::getShared()->setPopup(false);
        Popup_CrazyClick::getShared()->setPopup(false);
        g->dialogPending = false;
        // The paint still draws everything over a stopped frame.
        backend().clearRecorded();
        backend().beginFrame(false);
        run->paint();
        backend().endFrame();
        EXPECT_FALSE(backend().recorded().empty());
    }
}

TEST_F(ST_RUNTest, TimersCountDownAndAnEndedComboResets)
{
    // A timer that stands at 0 while kills are still counted marks an ended combo, and the next
    // frame clears both numbers.
    g->comboTimer = 0;
    g->comboKills = 4;
    g->comboShown = 4;
    g->itemCooldown[0] = 25;
    g->itemCooldown[3] = 0;
    g->skillCooldown = 1;
    run->logicFrame();
    EXPECT_EQ(g->comboKills, 0);
    EXPECT_EQ(g->comboShown, 0);
    EXPECT_EQ(g->itemCooldown[0], 24);
    EXPECT_EQ(g->itemCooldown[3], 0);
    EXPECT_EQ(g->skillCooldown, 0);
    // One more frame at 0 shows that the cooldown does not turn negative.
    run->logicFrame();
    EXPECT_EQ(g->skillCooldown, 0);
}

TEST_F(ST_RUNTest, TimeRewardAfter3500FramesOnlyWhileNoneIsHeld)
{
    // This frame makes it 3500: the reward is given and the counter starts again at 0. In the next
    // frame the held reward keeps the counter from moving.
    g->battleTimeCounter = 3499;
    run->logicFrame();
    EXPECT_EQ(g->timeReward, 1);
    EXPECT_EQ(g->battleTimeCounter, 0);
    run->logicFrame();
    EXPECT_EQ(g->battleTimeCounter, 0);
    EXPECT_EQ(g->timeReward, 1);
}

TEST_F(ST_RUNTest, ReviveWithASpareLifePlacesTheCraftAndStopsTheWorld)
{
    // The revived craft gets its shield back in full, and the number of hits it takes depends on
    // the upgrade level: 5 at level 0 up to 10 at level 3.
    const int shieldHits[4] = {5, 6, 8, 10};
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        XOBJ* h = hero();
        h->m_pro[HERO_PRO_HP] = 0;
        h->m_bDeathPending = 0;
        // Any place away from the left edge will do; it shows that the revival moves the craft.
        h->m_x = 700;
        g->lifeCount = 1;
        g->shieldUpgradeLevel = level;
        g->skillOn = g->skillSwitchLatch = true;
        cam->setSpeedX(2);
        const float left = cam->getCameraLeft();
        die();
        // The revival uses up the frame. The craft is put at the left edge of the view, 105 above
        // its bottom, in the fly-in state and with the wingman at the same x.
        EXPECT_FALSE(run->logicFrame());
        EXPECT_EQ(scene()->m_bSceneEnd, 0);
        EXPECT_EQ(h->m_pro[HERO_PRO_HP], h->m_pro[HERO_PRO_HP_MAX]);
        // Without this check a maximum of 0 would let the line above pass with a dead craft.
        EXPECT_GT(h->m_pro[HERO_PRO_HP], 0);
        EXPECT_EQ(h->m_state, HERO_STATE_ENTER_LEFT);
        EXPECT_EQ(h->m_bDeathPending, 1);
        EXPECT_FLOAT_EQ(h->m_x, left);
        EXPECT_FLOAT_EQ(h->m_y, cam->getCameraBottom() - 105);
        EXPECT_FLOAT_EQ(Wingman::getInstance()->m_x, h->m_x);
        EXPECT_EQ(g->lifeCount, 0);
        EXPECT_FLOAT_EQ(g->aimPoint.x, 0);
        // The old aim and skill switches belong to the lost life; both are cleared, so nothing
        // goes on firing at the former target.
        EXPECT_FLOAT_EQ(g->aimPoint.y, 0);
        EXPECT_FALSE(g->skillOn);
        EXPECT_FALSE(g->skillSwitchLatch);
        EXPECT_EQ(g->shieldHits, shieldHits[level]);
        EXPECT_FLOAT_EQ(cam->getCameraLeft(), left);  // no world step in that frame
        EXPECT_EQ(g->pendingStateFlag, GST_NONE);
    }
}

TEST_F(ST_RUNTest, DeathWithoutASpareLifeEndsTheBattleInTheShop)
{
    XOBJ* h = hero();
    h->m_pro[HERO_PRO_HP] = 0;
    g->lifeCount = 0;
    g->bombRequest = true;
    g->coins = 1234;
    const float left = cam->getCameraLeft();
    cam->setSpeedX(2);
    die();
    EXPECT_FALSE(run->logicFrame());
    EXPECT_EQ(scene()->m_bSceneEnd, 0);
    // The hit points are refilled even though the battle is over, and the open bomb request is
    // dropped.
    EXPECT_EQ(h->m_pro[HERO_PRO_HP], h->m_pro[HERO_PRO_HP_MAX]);
    EXPECT_FALSE(g->bombRequest);
    EXPECT_EQ(g->pendingStateFlag, GST_SHOP);
    EXPECT_EQ(g->lifeCount, 0);
    EXPECT_FLOAT_EQ(cam->getCameraLeft(), left);
    EXPECT_EQ(Singleton<CParticleList>::getInstance()->getHeroCount(), 0);
    // The progress was saved: a fresh read gives the coins back.
    g->coins = 0;
    Recorder::readGameData();
    EXPECT_EQ(g->coins, 1234);
}

TEST_F(ST_RUNTest, CraftIsKeptFiftyUnitsInsideTheView)
{
    struct Case {
        float x;
        int state;
        uint8_t sceneEnd;
        float expected;  // offset from the camera's left edge
    };
    // The offset is held between 50 and 910 in the normal and dying states. A craft flying in is
    // left alone, because it starts at offset 0 and would jump to 50 otherwise; so is one whose
    // scene has ended.
    const Case cases[] = {
        {10, HERO_STATE_NORMAL, 0, 50},     {49, HERO_STATE_NORMAL, 0, 50},         {50, HERO_STATE_NORMAL, 0, 50},
        {500, HERO_STATE_NORMAL, 0, 500},   {911, HERO_STATE_NORMAL, 0, 910},       {2000, HERO_STATE_DYING, 0, 910},
        {10, HERO_STATE_ENTER_LEFT, 0, 10}, {2000, HERO_STATE_ENTER_LEFT, 0, 2000}, {10, HERO_STATE_NORMAL, 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        XOBJ* h = hero();
        const float left = cam->getCameraLeft();
        h->m_x = left + c.x;
        h->m_state = c.state;
        scene()->m_bSceneEnd = c.sceneEnd;
        run->logicTime();
        EXPECT_FLOAT_EQ(h->m_x, left + c.expected);
    }
    // The last row leaves this flag at 1, which logicFrame() would take for a finished death
    // animation.
    scene()->m_bSceneEnd = 0;
}

TEST_F(ST_RUNTest, BackKeyAsksForThePause)
{
    run->backKeyPressed();
    EXPECT_EQ(g->pendingStateFlag, GST_PAUSE);
}

TEST_F(ST_RUNTest, TurretAngleNeverPointsDown)
{
    hero()->m_state = HERO_STATE_NORMAL;
    const float pi2 = 1.5707963f;
    struct Case {
        float dx, dy;  // target minus craft, y down
        float lo, hi;
        bool facing;
    };
    // Angles are measured from straight up, positive to the right. A target below the craft is
    // held at the horizontal of its side, so (100, 100) gives pi/2 and (-100, 100) gives -pi/2. A
    // dx of 0 counts as right.
    const Case cases[] = {
        {0, -100, 0, 0, true},         // straight above
        {100, 0, pi2, pi2, true},      // right
        {-100, 0, -pi2, -pi2, false},  // left
        {100, -100, 0.01f, pi2 - 0.01f, true},
        {-100, -100, -pi2 + 0.01f, -0.01f, false},
        {0, 100, pi2, pi2, true},  // straight below: faces right
        {-100, 100, -pi2, -pi2, false},
        {100, 100, pi2, pi2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        const float a = ST_RUN::get_moveAngle(300, 300, 300 + c.dx, 300 + c.dy);
        EXPECT_GE(a, c.lo - 1e-6f);
        EXPECT_LE(a, c.hi + 1e-6f);
        EXPECT_EQ(g->heroFacing, c.facing);
    }
    hero()->m_state = HERO_STATE_ENTER_LEFT;
    g->heroFacing = true;
    // The target at (0, 0) lies up and to the left, so a normal call would give a negative angle
    // and turn the craft round.
    EXPECT_EQ(ST_RUN::get_moveAngle(300, 300, 0, 0), 0.0f);
    EXPECT_TRUE(g->heroFacing);  // nothing else happens while flying in
}

TEST_F(ST_RUNTest, EndlessLevelWithoutCopyableRecordsSpawnsNothing)
{
    // The spawn list is filled in the constructor, so the old screen goes first and the mode is
    // set before the new one is built.
    run.reset();
    g->foreverMode = true;
    // Level 0's enemies all carry actor ids above 59, so none may be copied.
    run = std::make_unique<ST_RUN>(GST_RUN);
    EXPECT_TRUE(run->foreverSpawnList.empty());
    const int before = g->objMgr->getObjCount();
    for (int i = 0; i < 500; ++i) run->createEnemy(0);
    EXPECT_EQ(g->objMgr->getObjCount(), before);
    // Each call moves the spawn id on by one even when it creates nothing, so 500 calls leave it
    // at 500.
    EXPECT_EQ(run->m_nextSpawnId, 500);
    g->foreverMode = false;
}
