/*
 * Checks the player's craft by setting the world's fields by hand, making one call or stepping
 * some frames, and reading the results back. The fixture supplies the game record g, the camera
 * cam and the makers makeHero and flyingHero, while its lists shots and clears collect the
 * particle shots and removals that the hero's code asks for. Gun, wingman, drop list and popups
 * are singletons that outlive a single hero, so a test first sets the parts it depends on. Many
 * tests walk a table of cases, where SCOPED_TRACE names the row that failed.
 */
#include "CMissile.h"
#include "HeroFixture.h"

using namespace TARN;

class CHeroTest : public HeroWorldTest {
protected:
    // Steps the hero alone and advances the fixture's frame number with it. Camera, map, drops and
    // shots stand still meanwhile, so a change of position comes from the hero's own logic and the
    // camera speed that a test has set.
    void run(CHero* h, int frames)
    {
        for (int i = 0; i < frames; ++i, ++frame) h->logic();
    }
};

// The armour level is read while the hero is being made, so it has to be in the record before
// makeHero runs.
TEST_F(CHeroTest, SetUpFromTheLevelRecord)
{
    // Each armour level adds 200 to a base of 120: level 2 gives 120 + 2 * 200 = 520.
    const int maxHp[] = {120, 320, 520, 720};
    for (int armour = 0; armour < 4; ++armour) {
        g->armourUpgradeLevel = armour;
        CHero* h = makeHero(77);
        EXPECT_EQ(h->m_pro[HERO_PRO_HP_MAX], maxHp[armour]);
        EXPECT_EQ(h->m_pro[HERO_PRO_HP], maxHp[armour]);
    }
    // The manager holds the hero made last, here the one with armour level 3, so the checks below
    // also show that making a hero registers it there and hands it the gun.
    CHero* h = g->objMgr->m_hero ? static_cast<CHero*>(g->objMgr->m_hero) : nullptr;
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->m_state, HERO_STATE_ENTER_LEFT);
    EXPECT_EQ(h->m_missileInterval, 77);
    EXPECT_EQ(h->m_pro[HERO_PRO_SPECIAL_COUNT], 2);
    EXPECT_EQ(h->m_pro[HERO_PRO_SHIELD_BUFF_LEVEL], -1);
    EXPECT_EQ(h->m_pro[HERO_PRO_12], 10);
    EXPECT_EQ(h->m_pro[14], 60);
    EXPECT_FLOAT_EQ(h->m_rotate.angle, 90.0f);  // 90 radians, as the game draws it
    EXPECT_EQ(h->m_linkId, -1);
    EXPECT_EQ(CTransmitter::getInstance()->getOwner(), h);
    EXPECT_EQ(CTransmitter::getInstance()->m_emitRow, 0);
}

// Entering SPECIAL loads the timer with 150 and entering DYING clears it, even when the hero is
// already in that state. Previous state, age and action change only when the state really differs.
TEST_F(CHeroTest, SetStateTimersRunEvenForTheCurrentState)
{
    struct Case {
        int from, to, timer, state, prevState, age;
    };
    // The values 9, 33 and 42 are marks that setState would not produce itself. Where a mark is
    // still there afterwards, the field was left alone: NORMAL to NORMAL keeps all three, while
    // NORMAL to POSE_A keeps just the timer's 42.
    const Case cases[] = {
        {HERO_STATE_NORMAL, HERO_STATE_SPECIAL, 150, HERO_STATE_SPECIAL, HERO_STATE_NORMAL, -1},
        {HERO_STATE_SPECIAL, HERO_STATE_SPECIAL, 150, HERO_STATE_SPECIAL, 9, 33},
        {HERO_STATE_NORMAL, HERO_STATE_DYING, 0, HERO_STATE_DYING, HERO_STATE_NORMAL, -1},
        {HERO_STATE_DYING, HERO_STATE_DYING, 0, HERO_STATE_DYING, 9, 33},
        {HERO_STATE_NORMAL, HERO_STATE_NORMAL, 42, HERO_STATE_NORMAL, 9, 33},
        {HERO_STATE_NORMAL, HERO_STATE_POSE_A, 42, HERO_STATE_POSE_A, HERO_STATE_NORMAL, -1},
    };
    CHero* h = flyingHero();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        h->m_state = c.from;
        h->m_prevState = 9;
        h->m_age = 33;
        h->m_timer = 42;
        h->setState(c.to);
        EXPECT_EQ(h->m_timer, c.timer);
        EXPECT_EQ(h->m_state, c.state);
        EXPECT_EQ(h->m_prevState, c.prevState);
        EXPECT_EQ(h->m_age, c.age);
        // Only a real change of state is compared with stateAction, the mapping from a state to
        // the action that is drawn for it.
        EXPECT_EQ(h->m_action, c.state == c.from ? h->m_action : CHero::stateAction(c.to));
    }
}

// The rows fix the order in which addHp asks its questions, by setting up two reasons at once and
// showing which one wins. Moving one of these checks in addHp changes who may be hurt and when the
// tutorial advances.
TEST_F(CHeroTest, DamageOrder)
{
    struct Case {
        const char* what;
        int level, step, rush, tutorial, scends, state, noDamage, shields, hp, d;
        int hpAfter, shieldsAfter, stepAfter, flash, stateAfter;
    };
    // A rush comes first, as step 13 stays 13. Then the level 0 hook moves step 13 to 14, even for
    // a craft that is entering. Tutorial run, second shield, dying and level clear refuse the hit
    // without a flash. Past those the flash starts, and the no-damage flag is asked before the
    // shield charges, which is why 2 charges stay 2. Last, the change is limited to -5 and the
    // result held between 0 and the maximum: -80 turns 100 into 95, and +50 gives 120, not 150.
    const Case cases[] = {
        {"rush ignores all", 0, 13, 5, 0, 0, 0, 0, 0, 100, -3, 100, 0, 13, 0, 0},
        {"tutorial hook, then tutorial run", 0, 13, 0, 1, 0, 0, 0, 0, 100, -3, 100, 0, 14, 0, 0},
        {"hook even while entering", 0, 13, 0, 0, 0, 6, 0, 0, 100, -3, 100, 0, 14, 0, 6},
        {"second shield", 1, 28, 0, 0, 5, 0, 0, 0, 100, -3, 100, 0, 28, 0, 0},
        {"dying", 1, 28, 0, 0, 0, 1, 0, 0, 100, -3, 100, 0, 28, 0, 1},
        {"level clear", 1, 28, 0, 0, 0, 7, 0, 0, 100, -3, 100, 0, 28, 0, 7},
        {"capped at -5", 1, 28, 0, 0, 0, 0, 0, 0, 100, -80, 95, 0, 28, 3, 0},
        {"small hit", 1, 28, 0, 0, 0, 0, 0, 0, 100, -3, 97, 0, 28, 3, 0},
        {"no-damage flag flashes only", 1, 28, 0, 0, 0, 0, 1, 2, 100, -3, 100, 2, 28, 3, 0},
        {"shield charge", 1, 28, 0, 0, 0, 0, 0, 2, 100, -3, 100, 1, 28, 3, 0},
        {"healing flashes too", 1, 28, 0, 0, 0, 0, 0, 0, 100, 50, 120, 0, 28, 3, 0},
        {"death at 0", 1, 28, 0, 0, 0, 0, 0, 0, 5, -5, 0, 0, 28, 3, 1},
        {"never below 0", 1, 28, 0, 0, 0, 0, 0, 0, 2, -5, 0, 0, 28, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CHero* h = flyingHero();
        g->setCurLevelId(int16_t(c.level));
        g->teachingStep = c.step;
        g->rushFrames = c.rush;
        g->tutorialRun = c.tutorial != 0;
        g->shieldHits = c.shields;
        scene()->m_bNoDamage = uint8_t(c.noDamage);
        h->m_shieldScendsTime = c.scends;
        h->m_state = c.state;
        h->m_pro[HERO_PRO_HP] = c.hp;
        // A speed other than 0 is needed to tell a saved camera speed from one that was just
        // stopped.
        cam->setSpeedX(2);
        h->addHp(c.d);
        EXPECT_EQ(h->m_pro[HERO_PRO_HP], c.hpAfter);
        EXPECT_EQ(g->shieldHits, c.shieldsAfter);
        EXPECT_EQ(g->teachingStep, c.stepAfter);
        EXPECT_EQ(h->m_hurtFlash, c.flash);
        EXPECT_EQ(h->m_state, c.stateAfter);
        // The hook stops the camera for the lesson and keeps its speed in the record, from where
        // teachingLogic puts it back when the lesson ends.
        if (c.stepAfter == 14) {
            EXPECT_EQ(g->savedCameraSpeedX, 2);
            EXPECT_EQ(cam->getSpeedX(), 0);
        }
        // The next row makes its hero before it sets this flag again, so the flag is dropped here
        // to keep it off that hero's set-up.
        scene()->m_bNoDamage = 0;
    }
}

// A charge absorbs a whole hit, whatever its size. The first two hits use up the charges, and the
// third takes 3 from the full 120, leaving 117.
TEST_F(CHeroTest, TwoShieldChargesTakeTwoHits)
{
    CHero* h = flyingHero();
    g->shieldHits = 2;
    for (int i = 0; i < 3; ++i) {
        h->addHp(-3);
        // The flash is ended by hand because no frames run between the hits, so each hit meets a
        // hero that is not flashing.
        h->m_hurtFlash = 0;
    }
    EXPECT_EQ(g->shieldHits, 0);
    EXPECT_EQ(h->m_pro[HERO_PRO_HP], 117);
}

// The flash counts down by one in each call of logic, so after two frames 3 has become 1.
TEST_F(CHeroTest, HurtFlashLastsThreeFrames)
{
    CHero* h = flyingHero();
    h->addHp(-1);
    EXPECT_EQ(h->m_hurtFlash, 3);
    h->addHp(-1);  // a flash is not restarted
    run(h, 2);
    EXPECT_EQ(h->m_hurtFlash, 1);
    run(h, 1);
    EXPECT_EQ(h->m_hurtFlash, 0);
}

// While the craft flies in, the world is kept running behind the script dialogue. On arrival this
// ends, the aim point is set, and on level 0 the tutorial starts.
TEST_F(CHeroTest, FliesInThenAimsAndStartsTheTutorialOnLevelZero)
{
    struct Case {
        int level, step, stepAfter;
    };
    // On level 0 any step but the finished 28 shown here goes back to 0, including -1. Level 1
    // leaves the step as it was.
    const Case cases[] = {{0, 12, 0}, {0, -1, 0}, {0, 28, 28}, {1, 12, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        g->setCurLevelId(int16_t(c.level));
        g->teachingStep = c.step;
        cam->setSpeedX(2);
        CHero* h = makeHero();
        h->m_x = 0;
        int frames = 0;
        // The limit of 100 keeps a hero that fails to arrive from hanging the test; the frame
        // count below then fails instead.
        while (h->m_state == HERO_STATE_ENTER_LEFT && frames < 100) {
            h->logic();
            ++frames;
            if (h->m_state == HERO_STATE_ENTER_LEFT) {
                EXPECT_TRUE(g->scriptDlgWorldRuns);
            }
        }
        // 8 units a frame until x reaches left + 200 (the camera itself does not move here).
        EXPECT_EQ(frames, 26);
        EXPECT_EQ(h->m_state, HERO_STATE_NORMAL);
        EXPECT_FLOAT_EQ(g->aimPoint.x, 810);
        EXPECT_FLOAT_EQ(g->aimPoint.y, 400);
        EXPECT_FALSE(g->scriptDlgWorldRuns);
        EXPECT_EQ(g->teachingStep, c.stepAfter);
    }
}

// The camera's speed is added to the craft's own, so a craft that is not steered keeps its place
// on the screen. Afterwards x is held between 15 and 945 and y between 25 and 515, with the bottom
// corners closed off as well.
TEST_F(CHeroTest, MovesWithTheCameraInsideItsMarginsAndKeepsOutOfTheCorners)
{
    struct Case {
        float x, y, vx, vy, scroll, xAfter, yAfter;
    };
    // In the first row 400 + 8 + 2 gives 410. In the bottom-left row the free move would end at 30
    // - 8 + 2 = 24, still inside the margin of 15, so it is the corner rule that gives 32: the
    // start plus the scroll.
    const Case cases[] = {
        {400, 300, 8, 0, 2, 410, 300},
        {20, 300, -8, 0, 0, 15, 300},
        {950, 300, 8, 0, 0, 945, 300},
        {400, 10, 0, -8, 0, 400, 25},
        {400, 530, 0, 8, 0, 400, 515},
        {30, 500, -8, 0, 2, 32, 500},   // bottom-left corner: the move is undone, the scroll stays
        {930, 500, 8, 0, 0, 930, 500},  // bottom-right corner
    };
    CHero* h = flyingHero();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        h->m_x = c.x;
        h->m_y = c.y;
        h->m_vx = c.vx;
        h->m_vy = c.vy;
        cam->setSpeedX(c.scroll);
        h->updatePosition();
        EXPECT_FLOAT_EQ(h->m_x, c.xAfter);
        EXPECT_FLOAT_EQ(h->m_y, c.yAfter);
    }
}

// Runs the whole ending: a wait of 51 frames, a flight to the right, then the level marked as
// cleared and the next screen requested. The level number decides which screen: 3 leads to the
// result, 23 to the pass screen.
TEST_F(CHeroTest, LevelClearWaitsFlyesRightAndRequestsTheNextScreen)
{
    struct Case {
        int level;
        GST_FLAG next;
    };
    for (const Case& c : {Case{3, GST_RESULT}, Case{23, GST_PASS}}) {
        SCOPED_TRACE(c.level);
        g->setCurLevelId(int16_t(c.level));
        // The first row leaves its request behind, and it has to go before the second row can show
        // its own.
        g->pendingStateFlag = 0;
        CHero* h = flyingHero(800, 300);
        h->setState(HERO_STATE_LEVEL_CLEAR);
        run(h, 51);
        EXPECT_FLOAT_EQ(h->m_x, 800);  // 51 frames of waiting
        run(h, 1);
        EXPECT_FLOAT_EQ(h->m_x, 815);
        run(h, 7);  // 15 a frame until past right - 50
        // From 815, seven more frames of 15 give 920, the first position beyond 910. The level is
        // not yet marked here, because the position is judged at the start of the following frame.
        EXPECT_FLOAT_EQ(h->m_x, 920);
        EXPECT_EQ(g->levelCleared[c.level], 0);
        run(h, 1);
        EXPECT_EQ(g->levelCleared[c.level], 1);
        EXPECT_EQ(g->pendingStateFlag, c.next);
    }
}

// A pending bonus takes the place of the screen request. The popup opens, the pending mark is used
// up and the wait returns to 0 while the hero stays in the level clear state, so the ending runs
// through a second time.
TEST_F(CHeroTest, LevelClearWithAPendingBonusOpensThePopupFirst)
{
    g->setCurLevelId(2);
    g->crazyClickPending = 1;
    // At 950 the craft is already past the point where the flight ends, so the 52nd frame decides
    // at once and no flight frames have to be counted.
    CHero* h = flyingHero(950, 300);
    h->setState(HERO_STATE_LEVEL_CLEAR);
    run(h, 52);
    EXPECT_TRUE(Popup_CrazyClick::getShared()->isPopup());
    EXPECT_EQ(g->crazyClickPending, 0);
    EXPECT_EQ(g->pendingStateFlag, 0);
    EXPECT_EQ(h->m_state, HERO_STATE_LEVEL_CLEAR);
    EXPECT_EQ(h->getLevelClearWait(), 0);
    // The battle screen runs only the popup until it closes; then a second wait follows.
    Popup_CrazyClick::getShared()->setPopup(false);
    run(h, 51);
    EXPECT_EQ(g->pendingStateFlag, 0);
    run(h, 1);
    EXPECT_EQ(g->pendingStateFlag, GST_RESULT);
}

// If the 30 frames already waited were carried over to the next hero, its request would come after
// 22 frames instead of 52.
TEST_F(CHeroTest, LeavingDuringTheWaitDoesNotShortenTheNextWait)
{
    g->setCurLevelId(2);
    CHero* h = flyingHero(950, 300);
    h->setState(HERO_STATE_LEVEL_CLEAR);
    run(h, 30);
    h->setState(HERO_STATE_NORMAL);
    CHero* next = flyingHero(950, 300);
    next->setState(HERO_STATE_LEVEL_CLEAR);
    run(next, 51);
    EXPECT_EQ(g->pendingStateFlag, 0);
    run(next, 1);
    EXPECT_EQ(g->pendingStateFlag, GST_RESULT);
}

// On level 36 the level clear state has no effect: 200 frames are far more than the wait of 51,
// yet the craft neither flies off nor requests a screen.
TEST_F(CHeroTest, EndlessModeNeverEndsTheLevel)
{
    g->setCurLevelId(36);
    CHero* h = flyingHero(950, 300);
    h->setState(HERO_STATE_LEVEL_CLEAR);
    run(h, 200);
    EXPECT_EQ(g->pendingStateFlag, 0);
    EXPECT_FLOAT_EQ(h->m_x, 950);
}

// The missile count goes up in the NORMAL state and only while heroFireReady is set. With an
// interval of 100 the count may reach 100 itself, and the launch falls on the frame after.
TEST_F(CHeroTest, MissileTimerCountsOnlyInFightingStates)
{
    CHero* h = flyingHero();
    h->m_missileInterval = 100;
    g->heroFireReady = true;
    CTransmitter::getInstance()->Transmitter_SetOpenParticle(false);
    run(h, 100);
    EXPECT_EQ(h->m_fireCount, 100);
    run(h, 1);  // the 101st frame launches (no template here) and restarts the count
    EXPECT_EQ(h->m_fireCount, 0);
    for (int s : {HERO_STATE_SPECIAL, HERO_STATE_ENTER_LEFT, HERO_STATE_LEVEL_CLEAR, HERO_STATE_DYING}) {
        // Written directly instead of through setState, so that the timer and the action are not
        // changed along with the state.
        h->m_state = s;
        h->m_x = 0;  // far enough left to stay entering
        run(h, 5);
        EXPECT_EQ(h->m_state, s);
        EXPECT_EQ(h->m_fireCount, 0);
    }
    h->m_state = HERO_STATE_NORMAL;
    g->heroFireReady = false;
    run(h, 5);
    EXPECT_EQ(h->m_fireCount, 0);
}

// A volley is made whole or not at all, and its missiles are added at the end of the object list.
// Missile i is therefore found at the old count plus i.
TEST_F(CHeroTest, VolleysLaunchWholeFromTheLevelsMissileTemplate)
{
    struct Shot {
        int state;
        float vx, vy;
    };
    struct Case {
        int count;
        std::vector<Shot> shots;
    };
    // A single missile leaves straight up, and larger volleys leave in mirrored pairs. Each size
    // contains the one before it: four is the pair plus two long launches to the sides, and six
    // adds a pair going down.
    const Case cases[] = {
        {1, {{MISSILE_LAUNCH, 0, -6}}},
        {2, {{MISSILE_LAUNCH, -2, -3}, {MISSILE_LAUNCH, 2, -3}}},
        {4,
         {{MISSILE_LAUNCH, -2, -3},
          {MISSILE_LAUNCH, 2, -3},
          {MISSILE_LAUNCH_LONG, -3, -2},
          {MISSILE_LAUNCH_LONG, 3, -2}}},
        {6,
         {{MISSILE_LAUNCH, -2, -3},
          {MISSILE_LAUNCH, 2, -3},
          {MISSILE_LAUNCH_LONG, -3, -2},
          {MISSILE_LAUNCH_LONG, 3, -2},
          {MISSILE_LAUNCH, -2, 3},
          {MISSILE_LAUNCH, 2, 3}}},
    };
    CHero* h = flyingHero(400, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        int before = g->objMgr->getObjCount();
        EXPECT_TRUE(h->creatMissile(c.count));
        ASSERT_EQ(g->objMgr->getObjCount(), before + c.count);
        for (int i = 0; i < c.count; ++i) {
            auto* m = dynamic_cast<CMissile*>(g->objMgr->getObjectByListID(unsigned(before + i)));
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->m_state, c.shots[size_t(i)].state);
            EXPECT_FLOAT_EQ(m->m_moveVX, c.shots[size_t(i)].vx);
            EXPECT_FLOAT_EQ(m->m_moveVY, c.shots[size_t(i)].vy);
            EXPECT_EQ(m->m_bFriendly, 1);
            EXPECT_FLOAT_EQ(m->m_x, 400);
            // Missiles start 40 units above the craft, 300 - 40 = 260, also those that are sent
            // downward.
            EXPECT_FLOAT_EQ(m->m_y, 260);
        }
    }
    int before = g->objMgr->getObjCount();
    // Only 1, 2, 4 and 6 have a pattern here. For 3 or 0 the call returns false before the object
    // list has grown.
    EXPECT_FALSE(h->creatMissile(3));
    EXPECT_FALSE(h->creatMissile(0));
    EXPECT_EQ(g->objMgr->getObjCount(), before);
}

// Missiles are copied from a template in the level's records. Without one the volley returns false
// and leaves no half-made missile; the count of 0 also shows that the hero is not counted among
// the manager's objects.
TEST_F(CHeroTest, VolleysWithoutAMissileTemplateLeaveNothing)
{
    bool loading = true;
    g->sceneMgr->resetLoad();
    g->sceneMgr->loadRes(99, loading);  // a level without records
    CHero* h = flyingHero();
    for (int n : {1, 2, 4, 6}) EXPECT_FALSE(h->creatMissile(n));
    EXPECT_EQ(g->objMgr->getObjCount(), 0);
}

// The gun row is four rows per craft, counted from craft 5, plus the weapon level up to 3. Craft 6
// with weapon 4 gives 4 * 1 + 3 = 7, and an unknown craft such as 9 falls back to the rows of
// craft 5.
TEST_F(CHeroTest, GunRowFollowsCraftAndWeaponLevel)
{
    struct Case {
        int plane, weapon, row, wingAction;
    };
    const Case cases[] = {{5, 0, 0, 0}, {5, 3, 3, 0}, {6, 4, 7, 3}, {7, 0, 8, 6}, {7, 2, 10, 6}, {9, 1, 1, 0}};
    CHero* h = flyingHero();
    // updateBullet passes the craft's action on to the wingman as well, so the wingman is attached
    // before the rows are run.
    Wingman::getInstance()->Wingman_Creat_Single(h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        g->curPlaneId = int16_t(c.plane);
        h->m_pro[HERO_PRO_WEAPON_LEVEL] = c.weapon;
        h->updateBullet();
        EXPECT_EQ(h->m_pro[HERO_PRO_GUN_ROW], c.row);
        EXPECT_EQ(CTransmitter::getInstance()->m_emitRow, c.row);
        EXPECT_EQ(Wingman::getInstance()->m_wingActionId, c.wingAction);
    }
    // In the special state the row changes but the gun keeps its row.
    h->m_state = HERO_STATE_SPECIAL;
    g->curPlaneId = 6;
    h->m_pro[HERO_PRO_WEAPON_LEVEL] = 1;
    h->updateBullet();
    // Craft 6 with weapon 1 gives 4 + 1 = 5 for the hero, while the gun still has row 1 from the
    // last case. Another call of updateBullet after the special state is what brings the two
    // together.
    EXPECT_EQ(h->m_pro[HERO_PRO_GUN_ROW], 5);
    EXPECT_EQ(CTransmitter::getInstance()->m_emitRow, 1);
}

// One call of switchingParticle spends one charge and fires one shot, chosen by craft and by first
// or second skill. Free skills fire without spending, and an empty slot does nothing at all.
TEST_F(CHeroTest, SkillStepsSpendChargesByCraft)
{
    struct Case {
        const char* what;
        int plane;
        bool second;
        int charge;
        bool freeSkills;
        int chargeAfter;
        int shotRow;  // particle row of the one shot, -1 for none
        int kind;     // wingmanWeaponKind afterwards, -1 unchanged
    };
    const Case cases[] = {
        {"5 first", 5, false, 3, false, 2, 1016, 0},        {"5 second arms the laser", 5, true, 3, false, 2, 1017, -1},
        {"6 first laser", 6, false, 3, false, 2, 1017, -1}, {"6 second", 6, true, 3, false, 2, 1019, 1},
        {"7 first", 7, false, 3, false, 2, 1021, 2},        {"7 second", 7, true, 3, false, 2, 1020, 2},
        {"free skills", 7, true, 3, true, 3, 1020, 2},      {"empty", 6, true, 0, false, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CHero* h = flyingHero();
        Wingman::getInstance()->Wingman_Creat_Single(h);
        g->curPlaneId = int16_t(c.plane);
        g->secondSkillOn = c.second;
        g->freeSkills = c.freeSkills;
        // The second skill of craft 5 sets this latch and then no longer fires, so a latch left by
        // an earlier row would silence a later one.
        g->skillSwitchLatch = false;
        g->wingmanWeaponKind = 9;
        // Each craft has two slots side by side: the second skill of craft 7 uses 2 * (7 - 5) + 1
        // = 5.
        int slot = 2 * (c.plane - 5) + (c.second ? 1 : 0);
        g->skillCharge[slot] = c.charge;
        shots.clear();
        h->switchingParticle();
        EXPECT_EQ(g->skillCharge[slot], c.chargeAfter);
        if (c.shotRow < 0) {
            EXPECT_TRUE(shots.empty());
        } else {
            ASSERT_EQ(shots.size(), 1u);
            EXPECT_EQ(shots[0].particleRow, c.shotRow);
        }
        // The 9 set above is no real kind, so finding it again means that the step left the
        // wingman's weapon alone.
        EXPECT_EQ(g->wingmanWeaponKind, c.kind < 0 ? 9 : c.kind);
        if (c.kind >= 0) {
            EXPECT_EQ(g->wingmanActionId, 3 * c.kind);
        }
    }
}

// This static variant finds the hero by itself and has no latch, so the second skill of craft 5
// fires again for each charge. Some shots differ from those of switchingParticle: craft 6 uses
// 1005 where the other uses 1019, and the two rows of craft 7 are exchanged.
TEST_F(CHeroTest, EarlierSkillStepVariant)
{
    struct Case {
        const char* what;
        int plane;
        bool second;
        int shotRow;  // particle row of the one shot
        int kind;     // wingmanWeaponKind afterwards, -1 unchanged
        bool cleared;
    };
    // The two rows that fire 1017 also remove something first, so the laser of the step before
    // does not stay beside the new one.
    const Case cases[] = {
        {"5 first", 5, false, 1016, 0, false}, {"5 second, no latch", 5, true, 1017, -1, true},
        {"6 first", 6, false, 1017, -1, true}, {"6 second", 6, true, 1005, 1, false},
        {"7 first", 7, false, 1020, 2, false}, {"7 second", 7, true, 1021, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CHero* h = flyingHero();
        Wingman::getInstance()->Wingman_Creat_Single(h);
        g->curPlaneId = int16_t(c.plane);
        g->secondSkillOn = c.second;
        g->wingmanWeaponKind = 9;
        int slot = 2 * (c.plane - 5) + (c.second ? 1 : 0);
        g->skillCharge[slot] = 2;
        for (int step = 0; step < 2; ++step) {
            shots.clear();
            clears.clear();
            CHero::fireBulletParticle();
            ASSERT_EQ(shots.size(), 1u);
            EXPECT_EQ(shots[0].particleRow, c.shotRow);
            EXPECT_EQ(shots[0].host, h);
            EXPECT_EQ(clears.empty(), !c.cleared);
        }
        EXPECT_EQ(g->skillCharge[slot], 0);
        EXPECT_EQ(g->wingmanWeaponKind, c.kind < 0 ? 9 : c.kind);
        shots.clear();
        CHero::fireBulletParticle();  // no charge left: no shot
        EXPECT_TRUE(shots.empty());
    }
}

// setLevelParticle has to run after the craft, the hero and the wingman are in place, because it
// chooses the guns by craft, sends their first shots and makes the hero their host.
TEST_F(CHeroTest, LevelSetUpArmsGunAndWingmanByCraft)
{
    pack::EntryTable t = defaultEmitters();
    t[17] = {{1017, 3, 0, 0}, {2017, 3, 0, 0}};
    t[20] = {{1020, 3, 0, 0}, {2020, 3, 0, 0}, {3020, 3, 0, 0}};
    setEmitters(t);
    struct Shot {
        int particleRow, source;
    };
    struct Case {
        int plane;
        bool gunFire, wingFire, fireReady;
        int kind, actionId, wingAction, countdowns;
        std::vector<Shot> shots;
        bool lasersCleared;
    };
    // wingmanLaserLevel 2 gives L = 1; weaponUpgradeLevel 3.
    const Case cases[] = {
        {5, true, true, true, 0, 0, 1, 2, {}, false},  // the gun is left as it was
        {6, true, true, false, 1, 3, 4, 3, {{1026, EMIT_SRC_HERO_GUN}, {1013, EMIT_SRC_WINGMAN}}, false},
        {7, false, false, true, 2, 6, 7, 1, {{1011, EMIT_SRC_HERO_GUN}, {1022, EMIT_SRC_WINGMAN}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plane);
        g->curPlaneId = int16_t(c.plane);
        g->wingmanLaserLevel = 2;
        g->weaponUpgradeLevel = 3;
        g->heroFireReady = false;
        CHero* h = flyingHero();
        h->m_pro[HERO_PRO_MISSILE_LEVEL] = 1;
        Wingman* w = Wingman::getInstance();
        w->Wingman_Creat_Single(h);
        w->Wingman_set_OpenParticle(c.plane != 7);
        // The gun starts switched off for craft 6 and on for craft 7, the reverse of what is
        // expected, so the right result can only come from setLevelParticle.
        CTransmitter::getInstance()->Transmitter_SetOpenParticle(c.plane != 6);
        shots.clear();
        clears.clear();
        CHero::setLevelParticle();
        EXPECT_EQ(CTransmitter::getInstance()->m_bFire != 0, c.gunFire);
        EXPECT_EQ(w->m_bFire != 0, c.wingFire);
        EXPECT_EQ(g->heroFireReady, c.fireReady);
        EXPECT_EQ(g->wingmanWeaponKind, c.kind);
        EXPECT_EQ(g->wingmanActionId, c.actionId);
        EXPECT_EQ(w->m_wingActionId, c.wingAction);
        EXPECT_EQ(w->getCountdownCount(), c.countdowns);
        ASSERT_EQ(shots.size(), c.shots.size());
        for (size_t i = 0; i < shots.size(); ++i) {
            EXPECT_EQ(shots[i].particleRow, c.shots[i].particleRow);
            EXPECT_EQ(shots[i].source, c.shots[i].source);
            EXPECT_EQ(shots[i].host, h);
        }
        EXPECT_EQ(!clears.empty(), c.lasersCleared);
        // Craft 7 loses its missile level on set-up although heroFireReady becomes true; the other
        // two keep theirs.
        EXPECT_EQ(h->m_pro[HERO_PRO_MISSILE_LEVEL], c.plane == 7 ? 0 : 1);
    }
}

// With the latch set, a further step spends a charge but fires nothing, since the laser is still
// there. Spending the last charge removes the laser and opens the latch, and steps with an empty
// slot go on asking for the removal.
TEST_F(CHeroTest, CraftFiveSecondSkillLatchesItsLaser)
{
    CHero* h = flyingHero();
    Wingman::getInstance()->Wingman_Creat_Single(h);
    g->curPlaneId = 5;
    g->secondSkillOn = true;
    g->skillCharge[1] = 2;
    h->switchingParticle();
    EXPECT_EQ(g->skillCharge[1], 1);
    EXPECT_TRUE(g->skillSwitchLatch);
    EXPECT_EQ(shots.size(), 1u);
    clears.clear();
    h->switchingParticle();  // the last charge removes the laser and the latch
    EXPECT_EQ(g->skillCharge[1], 0);
    EXPECT_FALSE(g->skillSwitchLatch);
    EXPECT_EQ(clears, std::vector<int>{CTransmitter::CLEAR_LASERS});
    EXPECT_EQ(shots.size(), 1u);
    clears.clear();
    h->switchingParticle();
    EXPECT_EQ(clears, std::vector<int>{CTransmitter::CLEAR_LASERS});
    EXPECT_EQ(shots.size(), 1u);
}

// The hero sets the cooldown but does not count it down, so the loop must do this or a second step
// would not come. Steps fall on frames 0, 10 and 20, which takes 60 charges to 57.
TEST_F(CHeroTest, SkillButtonStepsEveryTenFramesOrClearsLasers)
{
    CHero* h = flyingHero();
    Wingman::getInstance()->Wingman_Creat_Single(h);
    CTransmitter::getInstance()->Transmitter_SetOpenParticle(false);
    g->curPlaneId = 7;
    g->skillCharge[4] = 60;
    g->skillOn = true;
    for (int i = 0; i < 30; ++i) {
        if (g->skillCooldown > 0) --g->skillCooldown;  // the battle screen's count
        h->logic();
    }
    EXPECT_EQ(g->skillCharge[4], 57);
    g->skillOn = false;
    g->skillCooldown = 0;
    clears.clear();
    // With the button off, a single frame of logic asks for the lasers to be removed, so a held
    // laser ends with the skill.
    h->logic();
    EXPECT_EQ(clears, std::vector<int>{CTransmitter::CLEAR_LASERS});
}

TEST_F(CHeroTest, DyingEndsTheSceneOnceTheActionHasPlayed)
{
    // The art is needed because the dying state lasts as long as the action played by m_player.
    loadHeroArt();
    CHero* h = flyingHero();
    ASSERT_NE(h->m_player, nullptr);
    h->m_bDeathPending = 1;
    h->m_pro[HERO_PRO_HP] = 1;
    h->addHp(-5);
    EXPECT_EQ(h->m_state, HERO_STATE_DYING);
    EXPECT_EQ(h->m_action, 6);
    int frames = 0;
    while (!scene()->m_bSceneEnd && frames < 100) {
        run(h, 1);
        ++frames;
    }
    EXPECT_EQ(frames, 8 * 3);  // eight frames of three game frames each
    EXPECT_EQ(h->m_bDeathPending, 0);
    EXPECT_EQ(clears, std::vector<int>{PARTICLE_OWNER_HERO});
}

// setLoadLevelData takes the weapon from the craft's own upgrade entry, index 1 for craft 6, which
// gives gun row 4 + 2 = 6. DoReLiveLogic then fills the health, gives 100 frames of shield and
// lets the craft enter again from below.
TEST_F(CHeroTest, RevivalReArmsFromTheShop)
{
    g->curPlaneId = 6;
    g->planeUpgradeLevel[1] = 2;
    g->wingmanLaserLevel = 5;
    CHero* h = flyingHero();
    Wingman::getInstance()->Wingman_Creat_Single(h);
    h->setLoadLevelData();
    EXPECT_EQ(h->m_pro[HERO_PRO_WEAPON_LEVEL], 2);
    EXPECT_EQ(h->m_pro[HERO_PRO_GUN_ROW], 6);
    EXPECT_EQ(Wingman::getInstance()->m_wingLevel, 2);
    h->m_pro[HERO_PRO_HP] = 3;
    h->DoReLiveLogic();
    EXPECT_EQ(h->m_pro[HERO_PRO_HP], h->m_pro[HERO_PRO_HP_MAX]);
    EXPECT_EQ(h->m_shieldTime, 100);
    EXPECT_EQ(h->m_state, HERO_STATE_ENTER_UP);
}

// Dying puts the weapon back to the level bought in the shop and scatters two weapon goods. Their
// places are drawn at random, so only the limits are checked, with the upper ones excluded.
TEST_F(CHeroTest, DeathDropGivesTwoWeaponsInTheView)
{
    CHero* h = flyingHero();
    g->weaponUpgradeLevel = 1;
    g->planeChoice = 2;
    h->m_pro[HERO_PRO_WEAPON_LEVEL] = 3;
    h->dieToDrop();
    EXPECT_EQ(h->m_pro[HERO_PRO_WEAPON_LEVEL], 1);
    EXPECT_EQ(g->planeChoice, 0);
    EXPECT_EQ(h->m_pro[HERO_PRO_GUN_ROW], 1);
    CDropList* drops = Singleton<CDropList>::getInstance();
    ASSERT_EQ(drops->getCount(), 2);
    for (CDropGoods* d : drops->m_dropList) {
        EXPECT_EQ(d->m_goodsID, LEVUP_WEAPON);
        EXPECT_GE(d->m_x, 120);
        EXPECT_LT(d->m_x, 840);
        EXPECT_GE(d->m_y, 180);
        EXPECT_LT(d->m_y, 360);
    }
}

// A movement lesson ends once the craft has gone far enough in the right direction, and the craft
// is then stopped. Finishing step 5 leaves the camera standing because step 6 follows with the way
// back; steps 6 and 14 give back the saved speeds.
TEST_F(CHeroTest, TutorialMovementLessons)
{
    struct Case {
        int step;
        float x, vx;
        int stepAfter;
        bool restored;
    };
    const Case cases[] = {{5, 505, 8, 6, false},
                          {5, 490, 8, 5, false},
                          {6, 375, -8, 7, true},
                          {14, 575, 8, 15, true},
                          {13, 575, 8, 13, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        CHero* h = flyingHero(c.x, 300);
        h->m_vx = c.vx;
        g->setCurLevelId(0);
        g->teachingStep = c.step;
        g->savedCameraSpeedX = 2;
        g->savedMapSpeedX = 1;
        cam->setSpeedX(0);
        cam->setMapSpeedX(0);
        shots.clear();
        h->teachingLogic();
        EXPECT_EQ(g->teachingStep, c.stepAfter);
        EXPECT_FLOAT_EQ(h->m_vx, c.stepAfter != c.step ? 0.0f : c.vx);
        EXPECT_FLOAT_EQ(cam->getSpeedX(), c.restored ? 2.0f : 0.0f);
        EXPECT_FLOAT_EQ(cam->getMapSpeedX(), c.restored ? 1.0f : 0.0f);
        EXPECT_TRUE(shots.empty());  // the gun rests during the lessons
    }
}

// The preview has no level behind it, so it makes a data record of its own, long enough for code
// that reads a level record.
TEST_F(CHeroTest, HangarPreviewOwnsAFullRecord)
{
    CHero::Hero_CG_Init();
    auto* p = static_cast<CHero*>(g->objMgr->m_hero);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->m_dat, nullptr);
    EXPECT_EQ(DArray::getLenght(p->m_dat), int(SceneData::MIN_RECORD_VALUES));
    EXPECT_EQ(p->m_dat[COBJ_DAT_ANIID], 5);
    EXPECT_EQ(p->m_dat[COBJ_DAT_PATH], 0);
    EXPECT_EQ(p->m_pro[HERO_PRO_KEY_PARTICLE], 12);
    EXPECT_FLOAT_EQ(p->m_x, 480);
    EXPECT_FLOAT_EQ(p->m_y, 230);
    EXPECT_EQ(CTransmitter::getInstance()->getOwner(), p);
    // The argument counts from 0, so 2 means craft 5 + 2 = 7. The preview shows the strongest gun,
    // row 4 * 2 + 3 = 11, and removes all particles of the craft shown before.
    CHero::Hero_CG_upDate(2);
    EXPECT_EQ(p->m_dat[COBJ_DAT_ANIID], 7);
    EXPECT_EQ(p->m_pro[HERO_PRO_GUN_ROW], 11);
    EXPECT_EQ(CTransmitter::getInstance()->m_emitRow, 11);
    EXPECT_EQ(clears, std::vector<int>{PARTICLE_OWNER_ALL});
    // A second preview replaces the first without leaking it.
    CHero::Hero_CG_Init();
    EXPECT_NE(g->objMgr->m_hero, nullptr);
}

TEST_F(CHeroTest, HangarPreviewRejectsAFourthCraft)
{
    // In this style the child process starts the program afresh and runs the test up to the deadly
    // call, so the preview is made again there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CHero::Hero_CG_Init();
    EXPECT_DEATH(CHero::Hero_CG_upDate(3),
                 "Hero:1885: static void TARN::CHero::Hero_CG_upDate\\(int\\): Assertion `false' failed");
}

// Slot 0 is not used for adding, which leaves three slots. A kind already present is not added
// twice, and a fourth kind is dropped without a sign.
TEST_F(CHeroTest, BuffSlots)
{
    CHero* h = flyingHero();
    h->setAddBuff(LEVUP_WINGMAN);
    h->setAddBuff(LEVUP_MISSILE);
    h->setAddBuff(LEVUP_WINGMAN);
    h->setAddBuff(LEVUP_SHIELD);
    h->setAddBuff(LEVUP_RUSH);  // no free slot
    EXPECT_EQ(h->m_buff[0].kind, 0);
    EXPECT_EQ(h->m_buff[1].kind, LEVUP_WINGMAN);
    EXPECT_EQ(h->m_buff[2].kind, LEVUP_MISSILE);
    EXPECT_EQ(h->m_buff[3].kind, LEVUP_SHIELD);
    h->setAddBuffLev(LEVUP_MISSILE, 1);
    EXPECT_EQ(h->m_buff[2].level, 1);
    h->setCleanBuffLev(LEVUP_SHIELD, 0);  // a shield buff of level 0 stays
    EXPECT_EQ(h->m_buff[3].kind, LEVUP_SHIELD);
    // Removal closes the gap: the later buffs move down one slot and the last slot becomes empty,
    // so a slot number is not a lasting handle to a buff.
    h->setCleanBuffLev(LEVUP_WINGMAN, 0);
    EXPECT_EQ(h->m_buff[1].kind, LEVUP_MISSILE);
    EXPECT_EQ(h->m_buff[2].kind, LEVUP_SHIELD);
    EXPECT_EQ(h->m_buff[3].kind, 0);
    struct Case {
        int value, buffValue, level;
    };
    // The level rises in steps of five: 5 still gives 0, 6 gives 1 and 20 gives 3. With no shield
    // left the level is -1, and a negative value is first raised to 0.
    for (const Case& c : {Case{0, 0, -1}, Case{5, 5, 0}, Case{6, 6, 1}, Case{20, 20, 3}, Case{-4, 0, -1}}) {
        h->m_pro[HERO_PRO_SHIELD_BUFF] = c.value;
        h->setShieldBuffLev();
        EXPECT_EQ(h->m_pro[HERO_PRO_SHIELD_BUFF], c.buffValue);
        EXPECT_EQ(h->m_pro[HERO_PRO_SHIELD_BUFF_LEVEL], c.level);
    }
    EXPECT_EQ(CHero::getBuffType(1), 40);
    EXPECT_EQ(CHero::getBuffType(3), 43);
    EXPECT_EQ(CHero::getBuffType(20), 41);
    EXPECT_EQ(CHero::getBuffType(21), 42);
    // Kind 0, the mark of an empty slot, gets 39.
    EXPECT_EQ(CHero::getBuffType(0), 39);
}
