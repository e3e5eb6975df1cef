// The first level clear of a run opens the bonus game; the battle stands still while it is
// played and reaches the result screen only after it has been closed, with the craft's second
// wait.
#include <gtest/gtest.h>

#include <memory>

#include "BattleFixture.h"
#include "BattleTouch.h"
#include "ST_RUN.h"

using namespace TARN;

class LevelClearBonusTest : public BattleRunFixture {
protected:
    // A tap through the battle's touch sets at the centre of a block of the bonus form.
    void tap(int block)
    {
        int r[4] = {0, 0, 0, 0};
        g->uiData->getBlock(UI_FORM_CRAZY_CLICK, block, r);
        eng::TouchSet set(1);
        set[0].x = set[0].prevX = (float(r[0]) + float(r[2]) / 2) * g->touchScaleX;
        set[0].y = set[0].prevY = (float(r[1]) + float(r[3]) / 2) * g->touchScaleY;
        run->touchesBegan(&set);
        run->touchesEnded(&set);
    }
};

TEST_F(LevelClearBonusTest, TheBonusGameRunsBeforeTheResultScreen)
{
    Popup_CrazyClick* popup = Popup_CrazyClick::getShared();
    g->setCurLevelId(0);
    g->crazyClickPending = 1;
    g->levelCleared[0] = 0;
    g->coins = 0;
    auto* h = static_cast<CHero*>(hero());
    h->setState(HERO_STATE_LEVEL_CLEAR);
    // As in the boss zone, where a level ends: the scroll stands still, so the craft reaches
    // the right margin that the battle keeps it inside.
    cam->setSpeedX(0);
    h->m_x = cam->getCameraRight() - 50;  // already there: no flight
    int openedAt = -1, closedAt = -1, resultAt = -1, firstTap = -1;
    for (int frame = 0; frame < 1200 && resultAt < 0; ++frame) {
        const bool moved = run->logicFrame();
        if (openedAt < 0 && popup->isPopup()) openedAt = frame;
        if (openedAt >= 0 && closedAt < 0) {
            if (frame > openedAt) {
                EXPECT_FALSE(moved) << frame;
            }
            // Waiting a while first: the time starts with the first paid tap only.
            if (frame == openedAt + 100) {
                EXPECT_EQ(popup->timeLeft(), 200);
                tap(Popup_CrazyClick::BLOCK_CLOSE);
                EXPECT_TRUE(popup->isPopup());
                tap(Popup_CrazyClick::BLOCK_TAP);
                firstTap = frame;
            }
            if (firstTap > 0 && frame < firstTap + 200 && frame % 5 == 0) tap(Popup_CrazyClick::BLOCK_TAP);
            if (firstTap > 0 && frame >= firstTap + 200 + 25) {
                tap(Popup_CrazyClick::BLOCK_CLOSE);
                if (!popup->isPopup()) closedAt = frame;
            }
        }
        if (g->pendingStateFlag == GST_RESULT) resultAt = frame;
    }
    ASSERT_EQ(openedAt, 51);  // after the first wait of 51 frames
    EXPECT_EQ(g->crazyClickPending, 0);
    EXPECT_EQ(g->levelCleared[0], 1);
    ASSERT_GT(closedAt, 0);
    // The time runs out in the 200th frame after the first tap, which counts as the first frame
    // after it; the close button answers from the 31st.
    EXPECT_EQ(closedAt, firstTap + 200 + 30);
    EXPECT_GT(g->coins, 40 * 50);
    // The popup holds the battle through the frame of the close; the second wait runs after it.
    EXPECT_EQ(resultAt, closedAt + 1 + 51);
}
