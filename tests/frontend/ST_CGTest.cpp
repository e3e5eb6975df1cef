/*
 * Checks the gift screen: which integers count as dates, when a gift may unlock, and what taps on
 * the gifts and the close area do. A gift's state is 0 while locked, 1 when claimable and 2 once
 * taken; mayUnlock answers for the first step, and a tap on a claimable gift makes the second and
 * pays. mayUnlock takes today's date as an argument, so its table does not depend on the clock.
 */
#include <gtest/gtest.h>

#include "ST_CG.h"
#include "ScriptScreenFixture.h"

using namespace TARN;

TEST(ST_CGDates, RealDays)
{
    // A date is year x 10000 + month x 100 + day, so 10101 is 1 January of year 1 and passes,
    // while 20230229 fails because 2023 is no leap year.
    const struct {
        int date;
        bool real;
    } cases[] = {{20240229, true},  {20230229, false}, {20241231, true},   {20241301, false}, {20240001, false},
                 {20240100, false}, {0, false},        {-20240101, false}, {10101, true},     {20240431, false}};
    for (const auto& c : cases) EXPECT_EQ(ST_CG::isDate(c.date), c.real) << c.date;
}

class ST_CGTest : public ScriptScreenTest {
public:
    void SetUp() override
    {
        ScriptScreenTest::SetUp();
        clear();
    }
    void TearDown() override
    {
        clear();
        ScriptScreenTest::TearDown();
    }
    // Also called inside the unlock table, so that only the gift under test has a date, a state
    // and a cleared level.
    void clear()
    {
        for (int g = 0; g < 3; ++g) game->giftState[g] = game->giftUnlockDate[g] = game->giftUnlocked[g] = 0;
        for (int32_t& c : game->levelCleared) c = 0;
        game->coins = 0;
    }
};

// Unlock date, today, whether the gift's level is cleared, and the gift's state.
TEST_F(ST_CGTest, UnlockTable)
{
    // A gift unlocks only from state 0, with its level cleared and a real unlock date strictly
    // before today; each failing row breaks one of these conditions.
    const struct {
        const char* name;
        int unlocked, today;
        bool cleared;
        int state;
        bool unlocks;
    } cases[] = {
        {"the day after", 20240310, 20240311, true, 0, true},
        {"a year later", 20230310, 20240311, true, 0, true},
        {"the same day", 20240311, 20240311, true, 0, false},
        {"never recorded", 0, 20240311, true, 0, false},
        {"not a date", 20241310, 20240311, true, 0, false},
        {"level not cleared", 20240310, 20240311, false, 0, false},
        {"already claimable", 20240310, 20240311, true, 1, false},
        {"already taken", 20240310, 20240311, true, 2, false},
        {"the clock set back", 20240312, 20240311, true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int g = 0; g < 3; ++g) {
            clear();
            game->giftUnlockDate[g] = c.unlocked;
            game->giftState[g] = c.state;
            game->levelCleared[ST_CG::kGiftLevel[g]] = c.cleared ? 1 : 0;
            EXPECT_EQ(ST_CG::mayUnlock(g, c.today), c.unlocks) << "gift " << g;
        }
    }
}

TEST_F(ST_CGTest, AClaimableGiftPaysOnceAndTheCloseAreaLeadsToTheMenu)
{
    game->giftState[1] = 1;
    game->levelCleared[3] = 1;
    enter<ST_CG>(GST_CG);
    // The first tap pays 20000 and moves the state to 2; the second finds it taken and adds
    // nothing.
    for (int k = 0; k < 2; ++k) {
        eng::Touch t;
        t.x = float(ST_CG::GIFT_RECT_DATA[1][0] + 10);
        t.y = float(ST_CG::GIFT_RECT_DATA[1][1] + 10);
        m_screen->touchEnded(&t);
    }
    EXPECT_EQ(game->giftState[1], 2);
    EXPECT_EQ(game->coins, 20000);
    eng::Touch locked;
    locked.x = float(ST_CG::GIFT_RECT_DATA[0][0] + 1);
    locked.y = float(ST_CG::GIFT_RECT_DATA[0][1] + 1);
    m_screen->touchEnded(&locked);
    EXPECT_EQ(game->giftState[0], 0);
    EXPECT_EQ(game->coins, 20000);
    EXPECT_EQ(pending(), GST_CG);
    // The back key does not leave this screen; only the close area, row 3 after the three gifts,
    // does so below.
    m_screen->backKeyPressed();
    EXPECT_EQ(pending(), GST_CG);
    eng::Touch close;
    close.x = float(ST_CG::GIFT_RECT_DATA[3][0] + 5);
    close.y = float(ST_CG::GIFT_RECT_DATA[3][1] + 5);
    m_screen->touchEnded(&close);
    EXPECT_EQ(pending(), GST_MAIN_MENU);
}

// At the bound the saved progress is read with, so that a relaunch keeps them.
TEST_F(ST_CGTest, CoinsStopAtTheirLargestValue)
{
    game->giftState[2] = 1;
    game->levelCleared[7] = 1;
    // With room for just 5 more coins, the payment is cut at the bound and the rest is lost.
    game->coins = 999999999 - 5;
    enter<ST_CG>(GST_CG);
    eng::Touch t;
    t.x = float(ST_CG::GIFT_RECT_DATA[2][0] + 10);
    t.y = float(ST_CG::GIFT_RECT_DATA[2][1] + 10);
    m_screen->touchEnded(&t);
    EXPECT_EQ(game->coins, 999999999);
}
