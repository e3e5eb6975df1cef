/*
 * Checks the two screens that close a level: one moves on to the next level, the other leads to
 * the main menu, and both save. Each test starts with zeroed level and gift arrays and no save
 * file, enters a screen, taps block 9 or 10 of the level end form and looks at the pending screen
 * and the record. Where the saved content matters, the level and gift flags are cleared and read
 * back from the file, so that values left in memory cannot pass for saved ones. Both groups of
 * tests share one fixture through an alias.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "Recorder.h"
#include "ST_PASS.h"
#include "ST_RESULT.h"
#include "ScriptScreenFixture.h"
#include "Tools.h"

using namespace TARN;

class ST_RESULTTest : public ScriptScreenTest {
public:
    void SetUp() override
    {
        ScriptScreenTest::SetUp();
        std::fill(game->levelOpen, game->levelOpen + 24, false);
        std::fill(game->levelCleared, game->levelCleared + 24, 0);
        std::fill(game->giftUnlocked, game->giftUnlocked + 3, 0);
        std::fill(game->giftUnlockDate, game->giftUnlockDate + 3, 0);
        // A file left by an earlier test would otherwise satisfy the existence check or feed
        // readBack() with old values.
        std::filesystem::remove(Recorder::savePath());
    }
    // This overload hides the inherited at() with two arguments, so the base version has to be
    // called by its qualified name.
    eng::Touch at(int block) const { return ScriptScreenTest::at(UI_FORM_LEVEL_END, block); }
    void tap(int block)
    {
        eng::Touch t = at(block);
        EXPECT_TRUE(m_screen->touchBegan(&t));
        m_screen->touchEnded(&t);
    }
    // The saved file read back into a cleared record.
    void readBack()
    {
        std::fill(game->levelOpen, game->levelOpen + 24, false);
        std::fill(game->levelCleared, game->levelCleared + 24, 0);
        std::fill(game->giftUnlocked, game->giftUnlocked + 3, 0);
        Recorder::readGameData();
    }
};

TEST_F(ST_RESULTTest, Statistics)
{
    // The rate is a whole percentage, cut off and not rounded: 1 of 3 gives 33. A count of created
    // enemies that is zero or negative gives 0, and a result too large for 32 bits is held at
    // INT_MAX.
    struct Rate {
        int32_t kills, created, rate;
    } rates[] = {{0, 0, 0}, {7, 0, 0}, {5, 10, 50}, {1, 3, 33}, {12, 12, 100}, {INT_MAX, 1, INT_MAX}, {3, -4, 0}};
    for (const Rate& r : rates)
        EXPECT_EQ(ST_RESULT::killRate(r.kills, r.created), r.rate) << r.kills << "/" << r.created;

    // Both times are in milliseconds and the part below a second is cut off, so a difference of
    // 1999 gives 00:01. For the fourth row, 4398046511 s leaves 2111 s after the whole hours,
    // which is 35:11.
    struct Time {
        int64_t open, start;
        const char* text;
    } times[] = {
        {1000075000, 1000000000, "01:15"},
        {10925000, 0, "02:05"},                        // 3 h 2 min 5 s: the hours are dropped
        {1000, 5000, "00:00"},                         // a clock set back
        {int64_t(1) << 42, 0, "35:11"},                // 4398046511 s, far beyond 32 bits
        {4294967295LL + 1999, 4294967295LL, "00:01"},  // across the 32-bit boundary
    };
    for (const Time& t : times) {
        char text[16] = {0};
        ST_RESULT::timeText(ST_RESULT::playSeconds(t.open, t.start), text);
        EXPECT_STREQ(text, t.text);
    }
}

TEST_F(ST_RESULTTest, OpeningStopsTheCameraAndFreezesTheTime)
{
    cam->setSpeedX(3);
    cam->setMapSpeedX(1);
    auto* r = enter<ST_RESULT>(GST_RESULT);
    EXPECT_FLOAT_EQ(cam->getSpeedX(), 0);
    EXPECT_FLOAT_EQ(cam->getMapSpeedX(), 0);
    // This equality needs a clock that reads the same here as it did when the screen was entered.
    EXPECT_EQ(r->m_openTime, Tools::currentTimeMillis());
    m_screen->backKeyPressed();
    EXPECT_EQ(pending(), GST_RESULT);
    // The panel draws over the frozen battle without stepping it.
    backend().clearRecorded();
    backend().beginFrame(false);
    m_screen->logic();
    m_screen->paint();
    backend().endFrame();
    EXPECT_FALSE(backend().recorded().empty());
    EXPECT_FLOAT_EQ(cam->getCameraLeft(), 0);
}

TEST_F(ST_RESULTTest, ButtonsOpenTheNextLevelAndSave)
{
    // Both buttons advance the level and save; they differ only in the screen that follows.
    // Finishing level 1, 3 or 7 unlocks gift 0, 1 or 2, while levels 2 and 22 unlock none.
    struct Case {
        const char* name;
        int level;
        int button;
        int screen;
        int newLevel;
        std::vector<int> gifts;  // gifts unlocked afterwards
    } cases[] = {
        {"next after level 3", 3, 9, GST_LOAD, 4, {1}}, {"shop after level 3", 3, 10, GST_SHOP, 4, {1}},
        {"next after level 1", 1, 9, GST_LOAD, 2, {0}}, {"next after level 7", 7, 9, GST_LOAD, 8, {2}},
        {"next after level 2", 2, 9, GST_LOAD, 3, {}},  {"next after level 22", 22, 9, GST_LOAD, 23, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->setCurLevelId(int16_t(c.level));
        enter<ST_RESULT>(GST_RESULT);
        tap(c.button);
        EXPECT_EQ(pending(), c.screen);
        EXPECT_EQ(game->getCurLevelId(), c.newLevel);
        // A second release before the screen changes does nothing more.
        tap(c.button);
        EXPECT_EQ(game->getCurLevelId(), c.newLevel);
        readBack();
        EXPECT_TRUE(game->levelOpen[c.newLevel]);
        // newLevel - 1 is the level just finished, since the level id has already moved on by one.
        EXPECT_EQ(game->levelCleared[c.newLevel - 1], 1);
        // The arrays hold 24 entries, so with newLevel 23 the index 24 would lie outside them.
        if (c.newLevel + 1 < 24) {
            EXPECT_FALSE(game->levelOpen[c.newLevel + 1]);
        }
        for (int g = 0; g < 3; ++g) {
            const bool unlocked = std::find(c.gifts.begin(), c.gifts.end(), g) != c.gifts.end();
            EXPECT_EQ(game->giftUnlocked[g], unlocked ? 1 : 0) << g;
            EXPECT_EQ(game->giftUnlockDate[g], unlocked ? Tools::getCurrentDate() : 0) << g;
        }
        // A fresh record and level for the next case.
        TearDown();
        // Googletest calls TearDown() once more when the test ends, so the fixture has to be set
        // up again even after the last case.
        SetUp();
    }
}

TEST_F(ST_RESULTTest, AnUnlockedGiftKeepsItsDate)
{
    game->levelCleared[1] = 1;
    game->giftUnlocked[0] = 1;
    // Unlocking gift 1 goes through the gifts again; one that is already unlocked must not be
    // stamped with today's date.
    game->giftUnlockDate[0] = 20190305;
    game->setCurLevelId(3);
    enter<ST_RESULT>(GST_RESULT);
    tap(9);
    EXPECT_EQ(game->giftUnlockDate[0], 20190305);
    EXPECT_EQ(game->giftUnlocked[1], 1);
}

TEST_F(ST_RESULTTest, NoLevelAfterTheLastLeadsToTheMainMenu)
{
    for (int button : {9, 10}) {
        SCOPED_TRACE(button);
        // Level 23 has the last index, so the id stays where it is and the cleared flag goes to
        // level 23 itself. The shop button leads to the menu here as well.
        game->setCurLevelId(23);
        enter<ST_RESULT>(GST_RESULT);
        tap(button);
        EXPECT_EQ(pending(), GST_MAIN_MENU);
        EXPECT_EQ(game->getCurLevelId(), 23);
        EXPECT_EQ(game->levelCleared[23], 1);
        EXPECT_TRUE(std::filesystem::exists(Recorder::savePath()));
    }
}

TEST_F(ST_RESULTTest, PressAndMove)
{
    game->setCurLevelId(0);
    enter<ST_RESULT>(GST_RESULT);
    eng::Touch next = at(9);
    EXPECT_TRUE(m_screen->touchBegan(&next));
    eng::Touch away;
    away.x = 5;
    away.y = 5;
    // The return value tells whether a button was hit. The earlier press on block 9 does not count
    // once the finger is released elsewhere.
    EXPECT_FALSE(m_screen->touchBegan(&away));
    m_screen->touchMoved(&away);
    m_screen->touchEnded(&away);  // a release outside both buttons does nothing
    EXPECT_EQ(pending(), GST_RESULT);
    EXPECT_EQ(game->getCurLevelId(), 0);
}

using ST_PASSTest = ST_RESULTTest;

TEST_F(ST_PASSTest, BothButtonsLeadToTheMainMenu)
{
    struct Case {
        const char* name;
        int level;
        int button;
    } cases[] = {
        {"after level 23, next", 23, 9}, {"after level 23, shop", 23, 10}, {"after the quiz on level 7", 7, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->setCurLevelId(int16_t(c.level));
        cam->setSpeedX(3);
        enter<ST_PASS>(GST_PASS);
        EXPECT_FLOAT_EQ(cam->getSpeedX(), 0);
        tap(c.button);
        EXPECT_EQ(pending(), GST_MAIN_MENU);
        EXPECT_EQ(game->getCurLevelId(), c.level);
        readBack();
        EXPECT_TRUE(game->levelOpen[c.level]);
        // The current level is saved as open and the one before it as cleared: for level 7,
        // levelOpen[7] and levelCleared[6] are set while levelCleared[7] stays 0. Unlike the
        // result screen, this one neither advances the level nor unlocks gifts in these cases.
        EXPECT_EQ(game->levelCleared[c.level - 1], 1);
        EXPECT_EQ(game->levelCleared[c.level], 0);
        for (int g = 0; g < 3; ++g) EXPECT_EQ(game->giftUnlocked[g], 0);
        // A fresh record and level for the next case.
        TearDown();
        SetUp();
    }
}
