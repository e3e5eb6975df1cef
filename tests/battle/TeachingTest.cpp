/*
 * Steps through the tutorial of the battle screen by writing teachingStep directly and then
 * running frames or playing a tap until the step changes. Some steps freeze the frame and wait for
 * a touch, some run the battle for a fixed number of frames, and step 26 waits for the boss. The
 * fixture puts the craft into its normal state first, since the battle would otherwise begin with
 * the fly-in.
 */
#include <gtest/gtest.h>

#include <memory>

#include "BattleFixture.h"
#include "ST_RUN.h"

using namespace TARN;

class TeachingTest : public BattleRunFixture {
protected:
    void SetUp() override
    {
        BattleRunFixture::SetUp();
        hero()->m_state = HERO_STATE_NORMAL;
    }
    void release(float x, float y)
    {
        eng::Touch t;
        t.id = 9;
        // The previous position equals the current one, so the tap carries no movement.
        t.x = t.prevX = x;
        t.y = t.prevY = y;
        eng::TouchSet began{t}, ended{t};
        run->touchesBegan(&began);
        run->touchesEnded(&ended);
    }
};

TEST_F(TeachingTest, FrozenStepsStopTheFrameAndTimedStepsRunTheirLength)
{
    for (int step : {0, 4, 7, 16, 22, 25, 27}) {
        g->teachingStep = step;
        EXPECT_FALSE(run->logicFrame()) << step;
    }
    g->teachingStep = 15;
    g->teachingCounter = 0;
    int frames = 0;
    // The limit ends the loop if the step does not change; the exact count below then fails.
    while (g->teachingStep == 15 && frames < 1000) {
        EXPECT_TRUE(run->logicFrame());
        ++frames;
    }
    EXPECT_EQ(frames, 202);
    // Only the step is set here; the counter goes on from what step 15 left behind.
    g->teachingStep = 17;
    frames = 0;
    while (g->teachingStep == 17 && frames < 1000) {
        run->logicFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 201);
}

TEST_F(TeachingTest, EnergyFillsWhenTheLastTimedLessonEnds)
{
    g->teachingStep = 23;
    // The counter is already at the end of the lesson, so a single frame is enough to leave step
    // 23.
    g->teachingCounter = 1001;
    g->energy = 0;
    run->logicFrame();
    EXPECT_EQ(g->teachingStep, 24);
    EXPECT_EQ(g->energy, g->energyMax);
}

TEST_F(TeachingTest, AimLessonTakesOnlyATouchInItsArea)
{
    g->teachingStep = 7;
    g->savedCameraSpeedX = 2;
    g->savedMapSpeedX = 1;
    cam->setSpeedX(0);
    // This tap lies outside the lesson's area: the step stays, and the finger is not taken as the
    // aim finger either.
    release(100, 100);
    EXPECT_EQ(g->teachingStep, 7);
    EXPECT_EQ(g->touchIds[1], -1);
    release(700, 300);
    // The lesson jumps from 7 straight to 13 and gives back both saved speeds, which lets the
    // frozen battle scroll again.
    EXPECT_EQ(g->teachingStep, 13);
    EXPECT_FLOAT_EQ(cam->getSpeedX(), 2);
    EXPECT_FLOAT_EQ(cam->getMapSpeedX(), 1);
}

TEST_F(TeachingTest, ItemLessonFiresWithoutStockAndAdvancesEvenWhileCooling)
{
    float x, y;
    centre(13, x, y);
    g->teachingStep = 16;
    // The lesson fires the item without any stock and does not take the stock below 0, yet the
    // usual cooldown of 25 starts.
    g->itemStock[0] = 0;
    release(x, y);
    EXPECT_EQ(g->teachingStep, 17);
    EXPECT_TRUE(g->bombRequest);
    EXPECT_EQ(g->itemCooldown[0], 25);
    EXPECT_EQ(g->itemStock[0], 0);

    g->teachingStep = 16;
    g->bombRequest = false;
    // While the item is cooling no bomb is requested, but the step advances all the same, so the
    // tutorial cannot get stuck here.
    g->itemCooldown[0] = 3;
    release(x, y);
    EXPECT_EQ(g->teachingStep, 17);
    EXPECT_FALSE(g->bombRequest);
}

TEST_F(TeachingTest, TheLastTapEndsTheTutorialAndStillPressesAButton)
{
    g->teachingStep = 27;
    int r[4] = {0, 0, 0, 0};
    g->uiData->getBlock(UI_FORM_BATTLE_BUTTONS, 10, r);
    // The block is given as x, y, width and height, so this is its centre. One tap both ends the
    // tutorial and presses the pause button.
    release(float(r[0] + r[2] / 2), float(r[1] + r[3] / 2));
    EXPECT_EQ(g->teachingStep, 28);
    EXPECT_EQ(hero()->m_pro[HERO_PRO_WEAPON_LEVEL], 2);
    EXPECT_EQ(g->pendingStateFlag, GST_PAUSE);
}

// Step 26 runs the battle until the level's boss comes on stage, also when it came on stage
// before the step began (the tutorial would otherwise wait for ever).
TEST_F(TeachingTest, BossStepEndsWhenTheBossIsOnStageWhetherItCameBeforeOrDuring)
{
    XOBJ* boss = g->objMgr->getObject(200);
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->m_roleId, 5);
    // Its talk would take the next frames; only the step matters here.
    boss->m_bScriptRun = 1;
    struct Case {
        const char* what;
        bool activeBefore;
        int deadBefore;
    };
    for (const Case& c :
         {Case{"far away", false, 0}, Case{"came earlier", true, 0}, Case{"came and died earlier", true, 1}}) {
        // The same boss object serves all three cases, so the flags of the previous one have to go
        // first.
        boss->cobj_clearFlag(COBJ_FLAG_ACTIVE | COBJ_FLAG_DEAD);
        if (c.activeBefore) boss->cobj_setFlag(COBJ_FLAG_ACTIVE);
        if (c.deadBefore) boss->cobj_setFlag(COBJ_FLAG_DEAD);
        g->teachingStep = 26;
        for (int f = 0; f < 5; ++f) run->logicFrame();
        // Only the active flag decides: a boss that came and has already died still ends the step.
        EXPECT_EQ(g->teachingStep, c.activeBefore ? 27 : 26) << c.what;
    }
}
