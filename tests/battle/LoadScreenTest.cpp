/*
 * Steps the loading screen by hand and checks what a finished load hands to the battle. Calls to
 * logic move a step counter from 0 to 100, waiting at 50 until the level is loaded, and the run
 * ends when the screen asks for the run state in the shared game object. Settings and results both
 * pass through that object, so the tests fill it before constructing the screen. Hints and level
 * requests need no running screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "BattleFixture.h"
#include "GbText.h"
#include "ST_LOAD.h"
#include "Wingman.h"
#include "engine/Files.h"

using namespace TARN;

class LoadScreenTest : public BattleFixture {
protected:
    // Runs the screen until it asks for the battle; the frames it took, and the frames it stood
    // at 50.
    int runToBattle(ST_LOAD& load, int* framesAt50 = nullptr)
    {
        // The step is read before each call, so at50 counts the calls that begin at 50. A flag
        // already at the run state gives 0 frames; the limit of 5000 ends a load that never
        // finishes.
        int frames = 0, at50 = 0;
        while (g->pendingStateFlag != GST_RUN && frames < 5000) {
            if (load.getLoadStep() == 50) ++at50;
            load.logic();
            ++frames;
        }
        if (framesAt50) *framesAt50 = at50;
        return frames;
    }
};

// The hints exactly as stored, row 4 with its doubled first character.
TEST(LoadScreenHints, TheNineRows)
{
    // Rows 1 and 6 hold the same text, as do rows 5 and 7; the repeats belong to the table.
    const char* const rows[9] = {
        "友情提示：升级主机后更加给力!",
        "友情提示：炸弹可以抵消敌军弹幕!",
        "友情提示：千万别撞到敌机，否则会受到更大的伤害!",
        "友情提示：有了护盾，就是神一般的存在!",
        "友友情提示：狂暴道具只有在本关卡有效，一次性的!",
        "友情提示：增加金石掉落几率道具只有在本关卡有效，一次性的!",
        "友情提示：炸弹可以抵消敌军弹幕!",
        "友情提示：增加金石掉落几率道具只有在本关卡有效，一次性的!",
        "友情提示：升级僚机后更加给力!",
    };
    for (int r = 0; r < 9; ++r) EXPECT_EQ(testsupport::utf8FromGb(ST_LOAD::TIP_DATA[r]), rows[r]) << r;
}

TEST_F(LoadScreenTest, LastsHundredFramesPlusOnePerLoadCall)
{
    g->setCurLevelId(0);
    ST_LOAD load(GST_LOAD);
    int at50 = 0;
    const int frames = runToBattle(load, &at50);
    EXPECT_EQ(load.getLoadStep(), 100);
    // More than one call at 50 means the load is spread over frames. If 4 calls begin there, 3
    // leave the bar still: 100 moves + 3 waits + 1 more call that moves nothing = 104 = 100 + 4.
    EXPECT_GT(at50, 1);
    // Frames 1-100 each move the bar by one, but at 50 every call that does not finish the load.
    EXPECT_EQ(frames, 100 + at50);
    EXPECT_NE(hero(), nullptr);
    EXPECT_NE(g->sceneMgr->getMap(), nullptr);
}

TEST_F(LoadScreenTest, FirstFrameResetsTheLevelCountersAndShowsProgressOne)
{
    // Nonzero values go in first, so a counter that is not reset cannot pass by chance.
    g->battleTimeCounter = g->energy = g->levelScore = g->bombsUsed = g->levelKills = 9;
    g->objectsCreated = g->rushFrames = g->levelCoins = g->teachingCounter = g->lotteryOpens = 9;
    g->crystalBonus = true;
    g->item0Uses = 4;
    g->levelEndX = 5000;
    g->aimPoint = {1, 1};
    for (int i = 0; i < 100; ++i) g->scriptVars[i] = int16_t(i + 1);
    ST_LOAD load(GST_LOAD);
    // Checked before the first logic call: the constructor itself clears this count and picks the
    // hint.
    EXPECT_EQ(g->item0Uses, 0);
    EXPECT_GE(load.getTipIndex(), 0);
    EXPECT_LE(load.getTipIndex(), 8);
    EXPECT_NE(std::strlen(load.getTipText()), 0u);
    load.logic();
    EXPECT_EQ(load.getLoadStep(), 1);
    for (int32_t v : {g->battleTimeCounter, g->energy, g->levelScore, g->bombsUsed, g->levelKills, g->objectsCreated,
                      g->rushFrames, g->levelCoins, g->teachingCounter, g->lotteryOpens})
        EXPECT_EQ(v, 0);
    EXPECT_FALSE(g->crystalBonus);
    EXPECT_FLOAT_EQ(g->levelEndX, 0);
    EXPECT_FLOAT_EQ(g->aimPoint.x, 810);
    EXPECT_FLOAT_EQ(g->aimPoint.y, 400);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(g->scriptVars[i], 0) << i;
}

TEST_F(LoadScreenTest, LastStepPreparesTheCraftShieldAndTutorial)
{
    struct Case {
        int shieldLevel, shieldHits;
        int wingLaser, wingLevel;
        int teachingStep;
        int16_t level;
    };
    // Steps up to 27 run the tutorial and end at -1, while 28 stays. Laser levels 0 and 1 both
    // give wing level 0; 3 and 7 both give 2. The second row, level 1 without the tutorial, fills
    // only charge 0; the third, level 0 with it, fills charges 0 and 1.
    const Case cases[] = {{0, 5, 0, 0, 28, 0}, {1, 6, 1, 0, 28, 1}, {2, 8, 3, 2, 27, 0}, {3, 10, 7, 2, -1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shieldLevel);
        // The previous case left the run state here, and runToBattle would return at once without
        // loading.
        g->pendingStateFlag = GST_NONE;
        g->setCurLevelId(c.level);
        g->shieldUpgradeLevel = c.shieldLevel;
        g->wingmanLaserLevel = c.wingLaser;
        g->teachingStep = c.teachingStep;
        // Level 0's craft record makes craft 5 current.
        g->curPlaneId = 5;
        g->planeUpgradeLevel[0] = 2;
        for (int32_t& s : g->skillCharge) s = 7;
        g->skillOn = true;
        g->energyMax = 5;
        ST_LOAD load(GST_LOAD);
        runToBattle(load);
        EXPECT_EQ(g->shieldHits, c.shieldHits);
        EXPECT_EQ(g->shieldPickups, 1);
        EXPECT_EQ(Wingman::getInstance()->m_wingLevel, c.wingLevel);
        EXPECT_EQ(hero()->m_pro[HERO_PRO_WEAPON_LEVEL], 2);
        const bool tutorial = c.teachingStep <= 27;
        EXPECT_EQ(g->tutorialRun, tutorial);
        EXPECT_EQ(g->teachingStep, tutorial ? -1 : c.teachingStep);
        EXPECT_EQ(g->skillCharge[0], tutorial || c.level == 1 ? 60 : 7);
        EXPECT_EQ(g->skillCharge[1], tutorial ? 60 : 7);
        EXPECT_EQ(g->skillCharge[2], 7);  // another craft's charges are left alone
        EXPECT_EQ(g->lotteryPickups, 2);
        EXPECT_FALSE(g->skillOn);
        EXPECT_EQ(g->energyMax, 81);
    }
}

TEST_F(LoadScreenTest, PaintCoversTheUnloadedPartOfTheBar)
{
    ST_LOAD load(GST_LOAD);
    for (int i = 0; i < 25; ++i) load.logic();
    ASSERT_EQ(load.getLoadStep(), 25);
    backend().clearRecorded();
    backend().beginFrame(false);
    load.paint();
    backend().endFrame();
    int bar[4] = {0, 0, 0, 0};
    g->uiData->getBlock(UI_FORM_LOADING, 5, bar);
    bool covered = false;
    for (const eng::DrawCall& d : backend().recorded()) {
        if (d.kind != eng::DrawCall::SolidRect) continue;
        // The corners may come in either order. At step 25 a bar at x 100 with width 400 needs a
        // cover from x 200, 300 wide; half a pixel of difference is accepted.
        const float left = std::min(d.x0, d.x1), right = std::max(d.x0, d.x1);
        if (std::abs(left - float(bar[0] + bar[2] * 25 / 100)) < 0.5f &&
            std::abs(right - left - float(75 * bar[2] / 100)) < 0.5f && d.color.r == 0 && d.color.a == 1.0f)
            covered = true;
    }
    EXPECT_TRUE(covered);
    bool tip = false;
    for (const eng::DrawCall& d : backend().recorded())
        tip = tip || (d.kind == eng::DrawCall::Label && !d.text.empty());
    EXPECT_TRUE(tip);
}

TEST_F(LoadScreenTest, MissingLoadingPictureIsSkipped)
{
    // Set before the screen is built, so neither its constructor nor paint can find the picture
    // under the usual root.
    eng::Files::shared().setPackageRoot(temp().path() + "empty");
    ST_LOAD load(GST_LOAD);
    backend().beginFrame(false);
    load.paint();
    backend().endFrame();
    load.logic();
    EXPECT_EQ(load.getLoadStep(), 1);
}

TEST_F(LoadScreenTest, RequestLevelTakesOnlyRealLevels)
{
    // A refused level leaves the pending state alone. 36 is accepted between the refused 35 and 37
    // and turns endless mode on; level 1 turns it off again.
    for (int bad : {-1, 24, 35, 37}) EXPECT_FALSE(ST_LOAD::requestLevel(bad)) << bad;
    EXPECT_EQ(g->pendingStateFlag, GST_NONE);
    EXPECT_TRUE(ST_LOAD::requestLevel(36));
    EXPECT_TRUE(g->foreverMode);
    EXPECT_EQ(g->getCurLevelId(), 36);
    EXPECT_EQ(g->pendingStateFlag, GST_LOAD);
    g->pendingStateFlag = GST_NONE;
    EXPECT_TRUE(ST_LOAD::requestLevel(1));
    EXPECT_FALSE(g->foreverMode);
    g->setCurLevelId(0);
}
