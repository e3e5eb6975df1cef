#include <gtest/gtest.h>

#include "FrontendFixture.h"
#include "ST_SelLeve.h"

using namespace TARN;

class ST_SelLeveTest : public FrontendTest {
public:
    void SetUp() override
    {
        FrontendTest::SetUp();
        writeSave(testsupport::campaignUnderWay());
        enter<ST_SelLeve>(GST_SEL_LEVEL);
    }
    ST_SelLeve* sel() const { return static_cast<ST_SelLeve*>(m_screen); }
    // The centre of a level's button where the strip stands now.
    eng::Touch onLevel(int level) const
    {
        int r[4];
        sel()->levelRect(level, r);
        return point(float(r[0] + r[2] / 2), float(r[1] + r[3] / 2));
    }
    // A touch that begins on the level, moves by dx in steps of 1 and ends where it is.
    void slide(int level, float dx)
    {
        eng::Touch t = onLevel(level);
        m_screen->touchBegan(&t);
        const float step = dx < 0 ? -1.0f : 1.0f;
        for (float moved = 0; moved != dx; moved += step) {
            t.prevX = t.x;
            t.x += step;
            m_screen->touchMoved(&t);
        }
        m_screen->touchEnded(&t);
    }
};

TEST_F(ST_SelLeveTest, ClearedRunLooksAndTheNextMark)
{
    struct Case {
        const char* name;
        std::vector<int> cleared;
        int mark;
        int looks;  // levels 0 .. looks - 1 get the cleared look
    } cases[] = {
        {"new game", {}, 0, 0},
        {"0, 1 and 3 cleared", {0, 1, 3}, 2, 2},
        {"all cleared", {}, 0, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pack::SaveFile s = testsupport::campaignUnderWay();
        for (auto& l : s.levels) l.cleared = c.looks == 24 ? 1 : 0;
        for (int i : c.cleared) s.levels[size_t(i)].cleared = 1;
        writeSave(s);
        enter<ST_SelLeve>(GST_SEL_LEVEL);
        EXPECT_EQ(sel()->m_firstUnclearedLevel, c.mark);
        for (int i = 0; i < 24; ++i) EXPECT_EQ(alternate(UI_FORM_LEVEL_SELECT, i + 2), i < c.looks) << "level " << i;
        EXPECT_EQ(sel()->m_scrollX, 0);
    }
}

TEST_F(ST_SelLeveTest, ReadsTheSaveOnEveryEntry)
{
    game->coins = 7;
    game->levelOpen[9] = true;
    enter<ST_SelLeve>(GST_SEL_LEVEL);
    EXPECT_EQ(game->coins, 45000);
    EXPECT_FALSE(game->levelOpen[9]);
    EXPECT_TRUE(game->levelOpen[5]);
}

TEST_F(ST_SelLeveTest, TheStripIsClampedByLogicOnly)
{
    // Dragged right past the start: hit tests see the unclamped strip until the next frame.
    slide(1, 40);
    EXPECT_EQ(sel()->m_scrollX, 40);
    m_screen->logic();
    EXPECT_EQ(sel()->m_scrollX, 0);
    // A long drag left is held at one screen width.
    eng::Touch t = point(900, 300);
    m_screen->touchBegan(&t);
    for (int k = 0; k < 30; ++k) {
        t.prevX = t.x;
        t.x -= 40;
        m_screen->touchMoved(&t);
    }
    m_screen->touchEnded(&t);
    EXPECT_EQ(sel()->m_scrollX, -1200);
    m_screen->logic();
    EXPECT_EQ(sel()->m_scrollX, -960);
    // Moves add their truncated x change.
    eng::Touch half = point(500.7f, 300, 500, 300);
    m_screen->touchBegan(&half);
    m_screen->touchMoved(&half);
    EXPECT_EQ(sel()->m_scrollX, -960);
}

TEST_F(ST_SelLeveTest, ADragPastTwoUnitsStartsNoLevel)
{
    struct Case {
        float dx;
        bool starts;
    } cases[] = {{2, true}, {-2, true}, {3, false}, {-3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        enter<ST_SelLeve>(GST_SEL_LEVEL);
        game->setCurLevelId(0);
        slide(4, c.dx);
        EXPECT_EQ(pending(), c.starts ? GST_LOAD : GST_SEL_LEVEL);
        if (c.starts) {
            EXPECT_EQ(game->getCurLevelId(), 4);
            continue;
        }
        // The next tap starts it.
        m_screen->logic();
        tap(onLevel(4));
        EXPECT_EQ(pending(), GST_LOAD);
        EXPECT_EQ(game->getCurLevelId(), 4);
    }
}

TEST_F(ST_SelLeveTest, ADragEndedOnAButtonLeavesNoMarkForTheNextTap)
{
    // Dragged from a level onto the upgrade button: the button acts.
    eng::Touch t = onLevel(0);
    m_screen->touchBegan(&t);
    const eng::Touch up = at(UI_FORM_LEVEL_SELECT, ST_SelLeve::BLOCK_UPGRADE);
    t.prevX = t.x;
    t.prevY = t.y;
    t.x = up.x;
    t.y = up.y;
    m_screen->touchMoved(&t);
    m_screen->touchEnded(&t);
    EXPECT_EQ(pending(), GST_SEL_PLANE);
    game->pendingStateFlag = GST_SEL_LEVEL;
    // The strip moved with the drag; once it is clamped the next tap starts a level.
    m_screen->logic();
    tap(onLevel(2));
    EXPECT_EQ(pending(), GST_LOAD);
    EXPECT_EQ(game->getCurLevelId(), 2);
}

TEST_F(ST_SelLeveTest, ALockedLevelIsSelectedButNeverStarted)
{
    game->setCurLevelId(0);
    eng::Touch t = onLevel(10);
    m_screen->touchBegan(&t);
    EXPECT_EQ(sel()->m_selectedLevel, 10);
    EXPECT_EQ(tint(UI_FORM_LEVEL_SELECT, 12), int(0xff888888u));
    m_screen->touchEnded(&t);
    EXPECT_EQ(pending(), GST_SEL_LEVEL);
    EXPECT_EQ(game->getCurLevelId(), 0);
    EXPECT_EQ(tint(UI_FORM_LEVEL_SELECT, 12), -1);
}

TEST_F(ST_SelLeveTest, AnOpenLevelStartsACampaignRun)
{
    game->foreverMode = true;  // left over from an endless run
    tap(onLevel(5));
    EXPECT_EQ(pending(), GST_LOAD);
    EXPECT_EQ(game->getCurLevelId(), 5);
    EXPECT_FALSE(game->foreverMode);
}

TEST_F(ST_SelLeveTest, Buttons)
{
    struct Case {
        const char* name;
        int block;
        int screen;
    } cases[] = {
        {"shop", ST_SelLeve::BLOCK_SHOP, GST_SHOP},
        {"upgrade screen", ST_SelLeve::BLOCK_UPGRADE, GST_SEL_PLANE},
        {"roulette", ST_SelLeve::BLOCK_ROULETTE, GST_SEL_LEVEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enter<ST_SelLeve>(GST_SEL_LEVEL);
        eng::Touch t = at(UI_FORM_LEVEL_SELECT, c.block);
        m_screen->touchBegan(&t);
        EXPECT_EQ(tint(UI_FORM_LEVEL_SELECT, c.block), int(0xff888888u));
        m_screen->touchEnded(&t);
        EXPECT_EQ(tint(UI_FORM_LEVEL_SELECT, c.block), -1);
        EXPECT_EQ(pending(), c.screen);
    }
    m_screen->backKeyPressed();
    EXPECT_EQ(pending(), GST_MAIN_MENU);
}

TEST_F(ST_SelLeveTest, ButtonsLieOffTheStrip)
{
    // The demo layout keeps every button and the tint-only blocks clear of every level's button
    // wherever the strip stands, so a tap on a level never lands on a button first.
    int r[4];
    for (int scroll : {0, -480, -960}) {
        sel()->m_scrollX = scroll;
        for (int i = 0; i < 24; ++i) {
            sel()->levelRect(i, r);
            for (int b : {26, 28, 29, 30, 31, 32, 34, 35})
                for (auto [x, y] :
                     {std::pair{r[0], r[1]}, {r[0] + r[2], r[1]}, {r[0], r[1] + r[3]}, {r[0] + r[2], r[1] + r[3]}})
                    EXPECT_FALSE(game->uiData->isPointerInBlock(float(x), float(y), UI_FORM_LEVEL_SELECT, b))
                        << "level " << i << " block " << b << " scroll " << scroll;
        }
    }
}
