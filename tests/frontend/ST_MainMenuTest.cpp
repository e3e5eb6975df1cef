/*
 * Checks the main menu: the daily sign-in and its panel, the daily gift, the menu buttons, and
 * what entering and leaving do to the shared game state. The first visit of a launch compares the
 * last sign-in date with today and may raise the sign-in panel; closing that panel can bring up
 * the gift, and an open panel keeps touches from the buttons below. The tests drive this through
 * the game object's fields, the screen's touch calls and painted frames, and read the save back to
 * see what a relaunch would find. Dates are yyyymmdd integers, and the working day is 20200101
 * unless a test changes it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "AnimMgr.h"
#include "G_ButtonGroup.h"
#include "MenuShopFixture.h"
#include "Recorder.h"
#include "ST_MainMenu.h"
#include "ST_SMS.h"

using namespace TARN;

namespace {

class ST_MainMenuTest : public MenuShopFixture {
protected:
    ST_MainMenu* menu() const { return static_cast<ST_MainMenu*>(m_screen); }
    ST_MainMenu* enterMenu() { return enter<ST_MainMenu>(GST_MAIN_MENU); }
    // A sign-in waiting on streak day 3: signed in yesterday on day 2.
    void dayThreeWaiting()
    {
        // Switch 3 turns the sign-in on; while it is 0, entering the menu leaves the streak alone
        // and opens no panel.
        g->sdkSwitches[3] = 1;
        g->lastSignInDate = 20191231;
        g->signInStreak = 2;
        enterMenu();
        ASSERT_TRUE(g->signInPending);
        ASSERT_EQ(g->signInDay, 3);
    }
};

// A last date of yesterday adds one to the streak up to 5, an older one or 0 restarts it at 1, and
// today or a later date changes nothing. Yesterday is found by the calendar, so 20200228 precedes
// 20200229.
TEST_F(ST_MainMenuTest, SignInCheckAtTheFirstVisitOfALaunch)
{
    struct Case {
        const char* name;
        int switch3;
        int lastDate;
        int streak;
        int today;
        bool pending;
        int streakAfter;
        int dayAfter;
    } cases[] = {
        {"switch 3 off", 0, 20191231, 2, 20200101, false, 2, 0},
        {"yesterday", 1, 20191231, 2, 20200101, true, 3, 3},
        {"yesterday, across a leap day", 1, 20200228, 1, 20200229, true, 2, 2},
        {"yesterday, streak capped at 5", 1, 20200301, 5, 20200302, true, 5, 5},
        {"today already", 1, 20200101, 4, 20200101, false, 4, 0},
        {"a day left out", 1, 20191230, 4, 20200101, true, 1, 1},
        {"first sign-in ever", 1, 0, 0, 20200101, true, 1, 1},
        {"a last date later than today", 1, 20200105, 3, 20200101, false, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A visit count of 0 makes the next entry count as the first of a launch; without it only
        // the first case would run the check.
        g->mainMenuVisits = 0;
        g->signInPending = false;
        g->signInDay = 0;
        g->sdkSwitches[3] = c.switch3;
        g->lastSignInDate = c.lastDate;
        g->signInStreak = c.streak;
        today(c.today);
        enterMenu();
        EXPECT_EQ(g->signInPending, c.pending);
        EXPECT_EQ(g->signInStreak, c.streakAfter);
        EXPECT_EQ(g->signInDay, c.dayAfter);
        EXPECT_FALSE(g->dailyGiftPending);
    }
}

TEST_F(ST_MainMenuTest, ComingBackToTheMenuDoesNotGrowTheStreak)
{
    dayThreeWaiting();
    // The last sign-in date stays at yesterday until a claim, so a check on each entry would raise
    // the streak to 4 and then 5.
    enter<ST_MainMenu>(GST_MAIN_MENU);
    enter<ST_MainMenu>(GST_MAIN_MENU);
    EXPECT_EQ(g->signInStreak, 3);
    EXPECT_EQ(g->signInDay, 3);
    EXPECT_TRUE(g->signInPending);  // the panel survives the screen changes
}

TEST_F(ST_MainMenuTest, ClaimingDayThreePaysSavesAndMovesTheMarks)
{
    dayThreeWaiting();
    g->coins = 500;
    // The tiles are tinted while the panel is painted, so a frame has to run before the tints are
    // read, here and again after the claim.
    screenFrame();
    // Days 1 and 2 are taken: their tiles are tinted, day 3's is not.
    EXPECT_EQ(tint(UI_FORM_SIGN_IN, 4), kButtonPressedTint);
    EXPECT_EQ(tint(UI_FORM_SIGN_IN, 5), kButtonPressedTint);
    EXPECT_EQ(tint(UI_FORM_SIGN_IN, 6), -1);

    // Block 9 is the claim button, and blocks 4 to 8 are the tiles of days 1 to 5. Streak day 3
    // pays 10000, so 500 becomes 10500.
    tap(UI_FORM_SIGN_IN, 9);
    EXPECT_EQ(g->coins, 10500);
    EXPECT_EQ(g->signInCount, 1);
    EXPECT_EQ(g->lastSignInDate, 20200101);
    // The day moves on to 4 to mark tile 3 as taken, while the streak stays at 3; that difference
    // is also what stops a second claim.
    EXPECT_EQ(g->signInDay, 4);
    EXPECT_TRUE(g->signInPending);  // the panel stays until it is closed
    EXPECT_EQ(tint(UI_FORM_SIGN_IN, 9), -1);
    screenFrame();
    EXPECT_EQ(tint(UI_FORM_SIGN_IN, 6), kButtonPressedTint);

    // A second claim, by the button or the tile, pays nothing.
    tap(UI_FORM_SIGN_IN, 9);
    tap(UI_FORM_SIGN_IN, 6);
    EXPECT_EQ(g->coins, 10500);
    EXPECT_EQ(g->signInCount, 1);

    // Reloads the game object from the save, so the values below show what was written and not
    // what was still in memory.
    readSave();
    EXPECT_EQ(g->coins, 10500);
    EXPECT_EQ(g->signInCount, 1);
    EXPECT_EQ(g->lastSignInDate, 20200101);
    EXPECT_EQ(g->signInStreak, 3);
}

// A launch that leaves the day's reward unclaimed saves the streak as the last claim left it:
// a relaunch on the same day offers the same reward, not the next one.
TEST_F(ST_MainMenuTest, ARelaunchOnTheSameDayOffersTheSameReward)
{
    // Loads the save first and then resets by hand the fields that a new launch starts without;
    // the visit count must be 0 before the menu is entered or no check runs.
    auto relaunch = [&] {
        readSave();
        g->mainMenuVisits = 0;
        g->signInPending = false;
        g->signInDay = 0;
        enterMenu();
    };
    // With the gift already taken today, closing the sign-in panel does not open the gift panel.
    g->dailyGiftDate = 20200101;
    dayThreeWaiting();
    tap(UI_FORM_SIGN_IN, 3);   // closed unclaimed
    Recorder::saveGameData();  // a level played, say
    // Each launch has to load a streak of 2 and raise it to 3. Had the raised 3 been saved, the
    // first relaunch would offer day 4.
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch);
        relaunch();
        EXPECT_TRUE(g->signInPending);
        EXPECT_EQ(g->signInStreak, 3);
        EXPECT_EQ(g->signInDay, 3);
    }

    tap(UI_FORM_SIGN_IN, 9);
    EXPECT_EQ(g->coins, 10000);
    // The claim saved today as the last sign-in date, so this launch finds nothing due and keeps
    // the streak at 3.
    relaunch();
    EXPECT_FALSE(g->signInPending);
    EXPECT_EQ(g->signInStreak, 3);
    EXPECT_EQ(g->coins, 10000);
}

TEST_F(ST_MainMenuTest, TheCurrentDaysTileClaimsOtherTilesDoNot)
{
    dayThreeWaiting();
    tap(UI_FORM_SIGN_IN, 7);  // day 4
    tap(UI_FORM_SIGN_IN, 5);  // day 2
    EXPECT_EQ(g->coins, 0);
    tap(UI_FORM_SIGN_IN, 6);
    EXPECT_EQ(g->coins, 10000);
    EXPECT_EQ(g->signInDay, 4);
}

TEST_F(ST_MainMenuTest, RewardsByStreakDay)
{
    const int32_t rewards[5] = {1000, 5000, 10000, 20000, 50000};
    for (int streak = 1; streak <= 5; ++streak) {
        SCOPED_TRACE(streak);
        enterMenu();
        // Set after the entry, so that the entry's own check cannot replace the values; the reward
        // is then looked up by streak - 1.
        g->signInPending = true;
        g->signInStreak = streak;
        g->signInDay = streak;
        g->coins = 0;
        tap(UI_FORM_SIGN_IN, 9);
        EXPECT_EQ(g->coins, rewards[streak - 1]);
    }
}

// A damaged save can hold any streak; a claim then pays nothing rather than read past the table.
TEST_F(ST_MainMenuTest, AStreakOutsideTheTablePaysNothing)
{
    for (int streak : {0, -3, 6, 1000}) {
        SCOPED_TRACE(streak);
        enterMenu();
        g->signInPending = true;
        g->signInStreak = streak;
        // For a streak above the table the day is a valid 1, so only the streak is out of range;
        // for 0 and -3 both are.
        g->signInDay = streak < 1 ? streak : 1;
        g->coins = 0;
        tap(UI_FORM_SIGN_IN, 9);
        // Painting the panel has to cope with these values too, not just the claim.
        screenFrame();
        EXPECT_EQ(g->coins, 0);
    }
}

TEST_F(ST_MainMenuTest, ClosingTheSignInPanelOpensTheGiftWhenItIsDue)
{
    struct Case {
        const char* name;
        int giftDate;
        bool gift;
    } cases[] = {
        {"gift due", 20191231, true},
        {"gift taken today", 20200101, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh launch, since the panel closed in the case before would
        // otherwise stay closed.
        g->mainMenuVisits = 0;
        g->dailyGiftPending = false;
        g->dailyGiftDate = c.giftDate;
        dayThreeWaiting();
        tap(UI_FORM_SIGN_IN, 3);
        EXPECT_FALSE(g->signInPending);
        EXPECT_EQ(g->dailyGiftPending, c.gift);
        // Closing only closes: the reward still waits for the next launch.
        EXPECT_EQ(g->coins, 0);
        EXPECT_EQ(g->signInCount, 0);
    }
}

TEST_F(ST_MainMenuTest, TheGiftPanelTakesEveryTouchAndClosesOnlyByItsClaim)
{
    g->sdkSwitches[3] = 1;
    g->dailyGiftDate = 20191230;
    // Signed in today already, so no sign-in panel lies over the gift panel.
    g->lastSignInDate = 20200101;
    enterMenu();
    g->dailyGiftPending = true;
    g->coins = 7;
    g->itemStock[0] = 2;
    g->itemStock[1] = 0;
    tap(UI_FORM_MAIN_MENU, 3);  // the start button under the panel
    tap(point(380, 360));       // just outside the claim rectangle
    EXPECT_EQ(pending(), GST_MAIN_MENU);
    EXPECT_TRUE(g->dailyGiftPending);
    EXPECT_EQ(g->coins, 7);

    // The claim rectangle starts at 388, 370 and this is its far corner, 595, 458, which still
    // counts as inside. The claim adds 200 coins, one of item 0 and two of item 1.
    tap(point(388 + 207, 370 + 88));  // its corner, edges included
    EXPECT_FALSE(g->dailyGiftPending);
    EXPECT_EQ(g->dailyGiftDate, 20200101);
    EXPECT_EQ(g->coins, 207);
    EXPECT_EQ(g->itemStock[0], 3);
    EXPECT_EQ(g->itemStock[1], 2);
    readSave();
    EXPECT_EQ(g->coins, 207);
    EXPECT_EQ(g->itemStock[0], 3);
    EXPECT_EQ(g->itemStock[1], 2);
    EXPECT_EQ(g->dailyGiftDate, 20200101);
}

TEST_F(ST_MainMenuTest, MenuButtons)
{
    struct Case {
        int block;
        GST_FLAG screen;
        bool endless;
        bool scoreCleared;
        int urlCalls;
        bool popup;
        bool ended;
    } cases[] = {
        {2, GST_MAIN_MENU, false, false, 1, false, false},  {3, GST_SHOP, false, true, 0, false, false},
        {4, GST_SHOP, true, false, 0, false, false},        {5, GST_MAIN_MENU, false, false, 0, true, false},
        {6, GST_ABOUT, false, false, 0, false, false},      {7, GST_ACHIEVEMENT, false, false, 0, false, false},
        {8, GST_MAIN_MENU, false, false, 0, false, true},   {9, GST_MAIN_MENU, false, false, 0, false, false},
        {10, GST_MAIN_MENU, false, false, 0, false, false}, {11, GST_MAIN_MENU, false, false, 0, false, false},
        {12, GST_MAIN_MENU, false, false, 0, false, false}, {13, GST_MAIN_MENU, false, false, 0, false, false},
        {14, GST_MAIN_MENU, false, false, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        // The director, the platform and the roulette are shared objects that outlive the screen,
        // so each case clears what the one before left in them.
        eng::Director::shared().reset();
        eng::HostPlatform::shared().openUrlCalls = 0;
        Popup_RouletteLottery::getShared()->setPopup(false);
        enterMenu();
        // Starts from the opposite of the expected mode, so that a button which does not set it is
        // noticed. It is set after the entry because entering the menu turns endless mode off.
        g->foreverMode = !c.endless;
        g->score = 900;
        g->scoreRank = 7;
        eng::Touch t = at(UI_FORM_MAIN_MENU, c.block);
        m_screen->touchBegan(&t);
        // 11, 12 and 14 are bare touch areas without a look to tint.
        const bool drawn = c.block != 11 && c.block != 12 && c.block != 14;
        // The helper gives 0 for a block with nothing drawn, which differs from the -1 of an
        // untinted button.
        EXPECT_EQ(tint(UI_FORM_MAIN_MENU, c.block), drawn ? kButtonPressedTint : 0);
        m_screen->touchEnded(&t);
        EXPECT_EQ(pending(), c.screen);
        if (c.screen == GST_SHOP) {
            EXPECT_EQ(g->foreverMode, c.endless);
        }
        EXPECT_EQ(g->score, c.scoreCleared ? 0 : 900);
        EXPECT_EQ(g->scoreRank, c.scoreCleared ? -1 : 7);
        EXPECT_EQ(eng::HostPlatform::shared().openUrlCalls, c.urlCalls);
        EXPECT_EQ(Popup_RouletteLottery::getShared()->isPopup(), c.popup);
        EXPECT_EQ(eng::Director::shared().isEnded(), c.ended);
        // Every tint comes back on the release, 12 to 14 included.
        for (int b = 2; b <= 14; ++b) EXPECT_NE(tint(UI_FORM_MAIN_MENU, b), kButtonPressedTint) << b;
    }
}

// One release, one action: with the exit button over the start button, the start button acts
// alone and the game goes on into the shop.
TEST_F(ST_MainMenuTest, OverlappingButtonsActOnceInBlockOrder)
{
    enterMenu();
    // Puts blocks 8 and 6 on block 3's place, so one tap hits all three; the lowest block number
    // acts and the others only lose their tint.
    layOver(UI_FORM_MAIN_MENU, 8, 3);
    layOver(UI_FORM_MAIN_MENU, 6, 3);
    tap(UI_FORM_MAIN_MENU, 3);
    EXPECT_EQ(pending(), GST_SHOP);
    EXPECT_FALSE(eng::Director::shared().isEnded());
    EXPECT_EQ(tint(UI_FORM_MAIN_MENU, 8), -1);
    EXPECT_EQ(tint(UI_FORM_MAIN_MENU, 6), -1);
}

// The close button over the claim button, on a day whose gift is already taken: the release
// closes the panel and claims nothing.
TEST_F(ST_MainMenuTest, ClosingNeverAlsoClaims)
{
    g->dailyGiftDate = 20200101;
    dayThreeWaiting();
    // The claim button and the day 3 tile both end up under the close button, so either would pay
    // if the release went on after closing.
    layOver(UI_FORM_SIGN_IN, 9, 3);
    layOver(UI_FORM_SIGN_IN, 6, 3);
    tap(UI_FORM_SIGN_IN, 3);
    EXPECT_FALSE(g->signInPending);
    EXPECT_FALSE(g->dailyGiftPending);
    EXPECT_EQ(g->coins, 0);
    EXPECT_EQ(g->signInCount, 0);
    EXPECT_EQ(g->signInDay, 3);
}

// The tint follows the finger from one button to the next, and the block under the release decides
// the action: pressing start and letting go on block 6 opens the about screen.
TEST_F(ST_MainMenuTest, TheReleaseActsWhereverThePressBegan)
{
    enterMenu();
    eng::Touch start = at(UI_FORM_MAIN_MENU, 3);
    eng::Touch about = at(UI_FORM_MAIN_MENU, 6);
    m_screen->touchBegan(&start);
    m_screen->touchMoved(&about);
    EXPECT_EQ(tint(UI_FORM_MAIN_MENU, 3), -1);
    EXPECT_EQ(tint(UI_FORM_MAIN_MENU, 6), kButtonPressedTint);
    m_screen->touchEnded(&about);
    EXPECT_EQ(pending(), GST_ABOUT);
}

TEST_F(ST_MainMenuTest, TheMoreGamesIconAnswersOnlyUnderSwitchOne)
{
    // The switch value doubles as the expected number of opened links: 0 when off, 1 when on.
    for (int sw : {0, 1}) {
        SCOPED_TRACE(sw);
        eng::HostPlatform::shared().openUrlCalls = 0;
        g->sdkSwitches[1] = sw;
        enterMenu();
        tap(point(800, 485));
        EXPECT_EQ(eng::HostPlatform::shared().openUrlCalls, sw);
        if (sw) {
            EXPECT_EQ(eng::HostPlatform::shared().lastOpenedUrl, int(URL_TYPE_MORE_GAME));
        }
        EXPECT_EQ(pending(), GST_MAIN_MENU);
    }
}

TEST_F(ST_MainMenuTest, TheSignInPanelKeepsTheMenuButtonsStill)
{
    dayThreeWaiting();
    // Start and exit lie under the open panel; either would show at once, as a pending shop or an
    // ended director.
    tap(UI_FORM_MAIN_MENU, 3);
    tap(UI_FORM_MAIN_MENU, 8);
    EXPECT_EQ(pending(), GST_MAIN_MENU);
    EXPECT_FALSE(eng::Director::shared().isEnded());
}

// The mark on block 13 shows its alternate look unless both sounds are on. When the platform's
// music is off, entry turns both flags off, even if they were on before.
TEST_F(ST_MainMenuTest, SoundStateAndEndlessModeAtEntry)
{
    struct Case {
        bool platformMusic;
        bool effects;
        bool music;
        bool alternate;
    } cases[] = {
        {true, true, true, false},
        {true, false, true, true},
        {true, true, false, true},
        {false, true, true, true},
    };
    for (const Case& c : cases) {
        eng::HostPlatform::shared().musicEnabled = c.platformMusic;
        g->effectsOn = c.effects;
        g->musicOn = c.music;
        // Both flags are raised so that the entry has something to clear.
        g->foreverMode = true;
        g->dialogPending = true;
        enterMenu();
        const BlockPlayer* mark = g->uiData->getBlockPlayer(UI_FORM_MAIN_MENU, 13);
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->alternate, c.alternate);
        EXPECT_EQ(g->musicOn, c.platformMusic && c.music);
        EXPECT_EQ(g->effectsOn, c.platformMusic && c.effects);
        EXPECT_FALSE(g->foreverMode);
        EXPECT_FALSE(g->dialogPending);
    }
}

TEST_F(ST_MainMenuTest, BackKeyLeavesTheGameAlsoOverAPanel)
{
    dayThreeWaiting();
    m_screen->backKeyPressed();
    EXPECT_TRUE(eng::Director::shared().isEnded());
}

TEST_F(ST_MainMenuTest, LeavingFreesTheAnimationsAndTheForms)
{
    AnimMgr* anims = Singleton<AnimMgr>::getInstance();
    anims->LoadByID(5);
    ASSERT_NE(anims->getAnim(5), nullptr);
    enterMenu();
    ASSERT_NE(g->uiData->getBlockPlayer(UI_FORM_MAIN_MENU, 3), nullptr);
    ASSERT_NE(g->uiData->getBlockPlayer(UI_FORM_SIGN_IN, 9), nullptr);
    // Detaches the screen before deleting it and clears the pointer after, so neither the game
    // object nor the fixture is left holding a deleted screen.
    g->curState = nullptr;
    delete m_screen;
    m_screen = nullptr;
    // Animation 5 was loaded before the menu was entered and is still freed, so leaving drops more
    // than what the menu itself loaded.
    EXPECT_EQ(anims->getAnim(5), nullptr);
    EXPECT_EQ(g->uiData->getBlockPlayer(UI_FORM_MAIN_MENU, 3), nullptr);
    EXPECT_EQ(g->uiData->getBlockPlayer(UI_FORM_SIGN_IN, 9), nullptr);
}

// The roulette has no wheel yet: it opens and closes at the next frame, and the menu goes on.
TEST_F(ST_MainMenuTest, TheRouletteHoldsTheMenuUntilItsCloseButton)
{
    enterMenu();
    tap(UI_FORM_MAIN_MENU, 5);
    // A logic step and a painted frame pass first, to show that the roulette stays open until its
    // close button is tapped.
    m_screen->logic();
    screenFrame();
    Popup_RouletteLottery* roulette = Popup_RouletteLottery::getShared();
    EXPECT_TRUE(roulette->isPopup());
    // While it is open the menu's buttons under it do not answer.
    tap(UI_FORM_MAIN_MENU, 6);
    EXPECT_NE(pending(), GST_ABOUT);
    tap(UI_FORM_ROULETTE, Popup_RouletteLottery::BLOCK_CLOSE);
    EXPECT_FALSE(roulette->isPopup());
    // The same tap that was ignored a moment ago now works, so it was the open roulette that held
    // it back.
    tap(UI_FORM_MAIN_MENU, 6);
    EXPECT_EQ(pending(), GST_ABOUT);
}

}  // namespace
