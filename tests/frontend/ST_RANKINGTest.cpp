/*
 * Checks the high score screen: the order in which the stored scores are listed, and how its link
 * and back buttons react to press, slide and release. The scores come from the game object's array
 * of eight, and leaving depends on the previous state noted there.
 */
#include <gtest/gtest.h>

#include "ST_RANKING.h"
#include "ScriptScreenFixture.h"

using namespace TARN;

class ST_RANKINGTest : public ScriptScreenTest {};

// The high scores are kept ascending; the list shows them best first.
TEST_F(ST_RANKINGTest, BestScoreOnTheTopLine)
{
    const int32_t ascending[8] = {0, 0, 0, 120, 450, 900, 1500, 7000};
    for (int i = 0; i < 8; ++i) game->highScores[i] = ascending[i];
    const int32_t shown[8] = {7000, 1500, 900, 450, 120, 0, 0, 0};
    for (int line = 0; line < 8; ++line) EXPECT_EQ(ST_RANKING::scoreOnLine(line), shown[line]) << line;
    EXPECT_EQ(ST_RANKING::scoreOnLine(8), 0);
    EXPECT_EQ(ST_RANKING::scoreOnLine(-1), 0);
    for (int32_t& s : game->highScores) s = 0;
}

TEST_F(ST_RANKINGTest, ButtonsAndTheWayBack)
{
    const struct {
        GST_FLAG previous, back;
    } cases[] = {{GST_SCRIPT, GST_RUN}, {GST_MAIN_MENU, GST_MAIN_MENU}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.previous);
        enter<ST_RANKING>(GST_RANKING);
        // Set after the entry, so that the back button sees this case's value. A scripted sequence
        // leads back to the battle, GST_RUN, and not to the script.
        game->preStateFlag = c.previous;
        // The link keeps the screen open.
        eng::Touch link = at(UI_FORM_RANKING, 15);
        m_screen->touchBegan(&link);
        EXPECT_TRUE(game->uiData->getBlockPlayer(UI_FORM_RANKING, 15)->alternate);
        m_screen->touchEnded(&link);
        EXPECT_FALSE(game->uiData->getBlockPlayer(UI_FORM_RANKING, 15)->alternate);
        EXPECT_EQ(pending(), GST_RANKING);
        // A finger sliding off the back button restores it; a release outside does nothing.
        eng::Touch back = at(UI_FORM_RANKING, 14), away;
        away.x = 5;
        away.y = 5;
        m_screen->touchBegan(&back);
        m_screen->touchMoved(&away);
        EXPECT_FALSE(game->uiData->getBlockPlayer(UI_FORM_RANKING, 14)->alternate);
        m_screen->touchEnded(&away);
        EXPECT_EQ(pending(), GST_RANKING);
        // The release acts without a new press on the button, although the earlier press slid off
        // it.
        m_screen->touchEnded(&back);
        EXPECT_EQ(pending(), c.back);
    }
}
