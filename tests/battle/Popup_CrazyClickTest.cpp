// The bonus tapping game: the timer that starts with the first paid tap, what a tap pays and
// where it is judged, and the close that opens only 31 frames after the time ran out.
#include <gtest/gtest.h>

#include <vector>

#include "AnimPlayer.h"
#include "BattleFixture.h"
#include "BlockTouch.h"
#include "G_FloatTipMgr.h"
#include "engine/Clock.h"

using namespace TARN;

class Popup_CrazyClickTest : public BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        G_FloatTipMgr::getShared()->clear();
        p = Popup_CrazyClick::getShared();
        p->setPopup(true);
        g->coins = 0;
    }
    void TearDown() override
    {
        G_FloatTipMgr::getShared()->clear();
        BattleFixture::TearDown();
    }

    eng::Touch at(int block) const { return testsupport::blockCentre(*g->uiData, UI_FORM_CRAZY_CLICK, block); }
    eng::Touch outside() const
    {
        eng::Touch t;
        t.x = t.prevX = 40;
        t.y = t.prevY = 40;
        return t;
    }
    int tint(int block) const
    {
        const BlockPlayer* b = g->uiData->getBlockPlayer(UI_FORM_CRAZY_CLICK, block);
        return b && b->player ? b->player->m_transparency : 0;
    }
    void tap(eng::Touch down, eng::Touch up)
    {
        EXPECT_EQ(p->doTouchBegan(&down), 1);
        EXPECT_EQ(p->doTouchEnded(&up), 1);
    }
    void tap(int block) { tap(at(block), at(block)); }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) EXPECT_EQ(p->updatePopup(), 1);
    }

    Popup_CrazyClick* p = nullptr;
};

TEST_F(Popup_CrazyClickTest, TheTimerStartsWithTheFirstPaidTap)
{
    frames(500);
    EXPECT_FALSE(p->isStarted());
    EXPECT_EQ(p->timeLeft(), 200);
    // Nothing but a paid tap starts it: not the close button, not a tap elsewhere.
    tap(Popup_CrazyClick::BLOCK_CLOSE);
    tap(outside(), outside());
    tap(Popup_CrazyClick::BLOCK_SECOND);
    frames(10);
    EXPECT_EQ(p->timeLeft(), 200);
    EXPECT_TRUE(p->isPopup());
    EXPECT_EQ(g->coins, 0);

    tap(Popup_CrazyClick::BLOCK_TAP);
    EXPECT_TRUE(p->isStarted());
    EXPECT_GE(g->coins, 50);
    EXPECT_EQ(p->timeLeft(), 200);  // the frame of the tap itself does not count
    frames(199);
    EXPECT_EQ(p->timeLeft(), 1);
    EXPECT_EQ(p->afterFrames(), 0);
    frames(1);
    EXPECT_EQ(p->timeLeft(), 0);
    EXPECT_EQ(p->afterFrames(), 1);
    // Once the time is over a tap on the button pays nothing.
    const int coins = g->coins;
    tap(Popup_CrazyClick::BLOCK_TAP);
    EXPECT_EQ(g->coins, coins);
}

TEST_F(Popup_CrazyClickTest, EachPaidTapPaysFiftyToOneHundredNineteenAsItsTipShows)
{
    eng::srand48(777);
    std::vector<int> want;
    for (int i = 0; i < 30; ++i) want.push_back(int(double(eng::lrand48()) / 2147483648.0 * 70.0 + 50.0));
    eng::srand48(777);
    int sum = 0;
    for (int i = 0; i < 30; ++i) {
        tap(Popup_CrazyClick::BLOCK_TAP);
        sum += want[size_t(i)];
        EXPECT_GE(want[size_t(i)], 50);
        EXPECT_LE(want[size_t(i)], 119);
    }
    EXPECT_EQ(g->coins, sum);
    EXPECT_EQ(p->total(), sum);
    const auto& tips = G_FloatTipMgr::getShared()->tips();
    ASSERT_EQ(tips.size(), 30u);
    int shown = 0;
    for (size_t i = 0; i < tips.size(); ++i) {
        EXPECT_EQ(tips[i]->getTipKind(), 0);
        EXPECT_EQ(tips[i]->getTipValue(), want[i]);
        shown += tips[i]->getTipValue();
    }
    EXPECT_EQ(shown, p->total());
    // The popup steps the tips while it holds the battle's frame.
    frames(45);
    EXPECT_TRUE(G_FloatTipMgr::getShared()->tips().empty());
}

TEST_F(Popup_CrazyClickTest, APaidTapIsJudgedWhereTheReleaseLands)
{
    const struct {
        const char* name;
        bool downOnButton, upOnButton, pays;
    } cases[] = {
        {"began on the button, ended outside", true, false, false},
        {"began outside, ended on the button", false, true, true},
        {"on the button", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        p->setPopup(true);
        g->coins = 0;
        eng::Touch down = c.downOnButton ? at(Popup_CrazyClick::BLOCK_TAP) : outside();
        eng::Touch up = c.upOnButton ? at(Popup_CrazyClick::BLOCK_TAP) : outside();
        EXPECT_EQ(p->doTouchBegan(&down), 1);
        EXPECT_EQ(tint(Popup_CrazyClick::BLOCK_TAP), c.downOnButton ? int(0xff888888u) : -1);
        EXPECT_EQ(p->doTouchMoved(&up), 1);
        EXPECT_EQ(tint(Popup_CrazyClick::BLOCK_TAP), c.upOnButton ? int(0xff888888u) : -1);
        EXPECT_EQ(p->doTouchEnded(&up), 1);
        EXPECT_EQ(g->coins > 0, c.pays);
        EXPECT_EQ(p->isStarted(), c.pays);
        EXPECT_EQ(tint(Popup_CrazyClick::BLOCK_TAP), -1);
    }
}

TEST_F(Popup_CrazyClickTest, TheCloseAnswersOnlyFromTheThirtyFirstFrameAfterTheTimeRanOut)
{
    tap(Popup_CrazyClick::BLOCK_TAP);
    frames(200);
    ASSERT_EQ(p->afterFrames(), 1);
    frames(29);
    EXPECT_EQ(p->afterFrames(), 30);
    tap(Popup_CrazyClick::BLOCK_CLOSE);
    EXPECT_TRUE(p->isPopup());
    frames(1);
    // A tap elsewhere still does nothing; the close button now closes.
    tap(outside(), outside());
    EXPECT_TRUE(p->isPopup());
    tap(Popup_CrazyClick::BLOCK_CLOSE);
    EXPECT_FALSE(p->isPopup());
    eng::Touch t = at(Popup_CrazyClick::BLOCK_TAP);
    EXPECT_EQ(p->updatePopup(), 0);
    EXPECT_EQ(p->drawPopup(), 0);
    EXPECT_EQ(p->doTouchBegan(&t), 0);
    EXPECT_EQ(p->doTouchMoved(&t), 0);
    EXPECT_EQ(p->doTouchEnded(&t), 0);
    // A new game starts from the beginning.
    p->setPopup(true);
    EXPECT_EQ(p->timeLeft(), 200);
    EXPECT_EQ(p->total(), 0);
    EXPECT_FALSE(p->isStarted());
}

// The bar's visible part shrinks from its top with the time left: full until the first tap.
TEST_F(Popup_CrazyClickTest, TheTimeBarShowsTheTimeLeft)
{
    auto barHeight = [this]() {
        backend().clearRecorded();
        backend().beginFrame(false);
        EXPECT_EQ(p->drawPopup(), 1);
        backend().endFrame();
        // The bar is the quad drawn right after the panel's draw calls whose width is the
        // picture's: the tallest narrow quad.
        float best = 0;
        for (const eng::DrawCall& d : backend().recorded()) {
            if (d.kind != eng::DrawCall::Quads || d.quads.size() != 1) continue;
            const eng::Quad& q = d.quads[0];
            const float w = q.tr.x - q.tl.x, h = q.tl.y - q.bl.y;
            if (w > 20 && w < 40) best = std::max(best, h);
        }
        return best;
    };
    const float full = barHeight();
    EXPECT_GT(full, 100);
    tap(Popup_CrazyClick::BLOCK_TAP);
    frames(50);
    EXPECT_NEAR(barHeight(), float(int(full * 150 / 200)), 1.0f);
    frames(150);
    EXPECT_EQ(barHeight(), 0);
}

TEST_F(Popup_CrazyClickTest, OpeningTheTutorialFormTwiceKeepsOneSetOfPlayers)
{
    const BlockPlayer* hand = g->uiData->getBlockPlayer(UI_FORM_TUTORIAL, Popup_CrazyClick::kHandBlock);
    ASSERT_NE(hand, nullptr);
    const AnimPlayer* player = hand->player.get();
    {
        ST_RUN run(GST_RUN);  // opens form 25 as well
        EXPECT_EQ(g->uiData->getBlockPlayer(UI_FORM_TUTORIAL, Popup_CrazyClick::kHandBlock)->player.get(), player);
    }
    // The battle screen closed the form; the next opening of the game brings the hand back.
    EXPECT_EQ(g->uiData->getBlockPlayer(UI_FORM_TUTORIAL, Popup_CrazyClick::kHandBlock), nullptr);
    p->setPopup(true);
    EXPECT_NE(g->uiData->getBlockPlayer(UI_FORM_TUTORIAL, Popup_CrazyClick::kHandBlock), nullptr);
}
