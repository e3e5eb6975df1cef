// The first level clear of a run opens the bonus popup; the battle must still reach the result
// screen after it, with the craft's second wait.
#include <gtest/gtest.h>

#include <memory>

#include "BattleFixture.h"
#include "ST_RUN.h"

using namespace TARN;

class LevelClearBonusTest : public BattleRunFixture {};

TEST_F(LevelClearBonusTest, ThePopupClosesAndTheLevelEndsAfterASecondWait)
{
    Popup_CrazyClick* popup = Popup_CrazyClick::getShared();
    g->setCurLevelId(0);
    g->crazyClickPending = 1;
    g->levelCleared[0] = 0;
    auto* h = static_cast<CHero*>(hero());
    h->setState(HERO_STATE_LEVEL_CLEAR);
    // As in the boss zone, where a level ends: the scroll stands still, so the craft reaches
    // the right margin that the battle keeps it inside.
    cam->setSpeedX(0);
    h->m_x = cam->getCameraRight() - 50;  // already there: no flight
    int openedAt = -1, stillAt = -1, resultAt = -1;
    for (int frame = 0; frame < 300 && resultAt < 0; ++frame) {
        const bool moved = run->logicFrame();
        if (!moved && stillAt < 0) stillAt = frame;
        if (openedAt < 0 && popup->isPopup()) openedAt = frame;
        if (g->pendingStateFlag == GST_RESULT) resultAt = frame;
    }
    ASSERT_EQ(openedAt, 51);  // after the first wait of 51 frames
    EXPECT_EQ(g->crazyClickPending, 0);
    EXPECT_EQ(g->levelCleared[0], 1);
    // The popup holds the battle for its one frame, then the second wait runs.
    EXPECT_EQ(stillAt, openedAt + 1);
    EXPECT_FALSE(popup->isPopup());
    EXPECT_EQ(resultAt, stillAt + 52);
}

TEST_F(LevelClearBonusTest, AnOpenPopupTakesTouchesUntilItsStep)
{
    Popup_CrazyClick* popup = Popup_CrazyClick::getShared();
    EXPECT_EQ(popup->updatePopup(), 0);
    popup->setPopup(true);
    EXPECT_EQ(popup->touchEnded(480, 270), 1);
    EXPECT_EQ(popup->updatePopup(), 1);
    EXPECT_FALSE(popup->isPopup());
    EXPECT_EQ(popup->touchEnded(480, 270), 0);
    EXPECT_EQ(popup->updatePopup(), 0);
}
