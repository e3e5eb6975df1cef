// The achievement screen: the fifteen conditions, the rewards its status cells pay and save, the
// list's drag, inertia and spring-back, and the back button.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "BossFrontFixture.h"
#include "Recorder.h"
#include "ST_Achievement.h"

using TARN::ST_Achievement;

namespace {

constexpr int kForm = TARN::UI_FORM_ACHIEVEMENT;

// Each test follows the same path: set fields of the shared record, call open(), then drive the
// screen with touches and logic() frames. The record must be filled before open(), because the
// conditions are judged on entry.
class AchievementTest : public BossFrontTest {
protected:
    void SetUp() override
    {
        BossFrontTest::SetUp();
        // The reset comes after the base SetUp, so whatever that leaves in the record, the test
        // starts with no condition met.
        resetRecord();
    }
    // A record on which no achievement holds.
    void resetRecord()
    {
        game->killsType30 = game->killsType35 = game->rushCount = game->item0Uses = game->signInCount = 0;
        game->planeOwned[0] = game->planeOwned[1] = 0;
        for (int32_t& v : game->planeUpgradeLevel) v = 0;
        for (int32_t& v : game->levelCleared) v = 0;
        for (int32_t& v : game->achievementState) v = 0;
        // With coins at zero, the tests can compare a payment as an absolute amount.
        game->coins = 0;
    }
    ST_Achievement* open() { return enter<ST_Achievement>(TARN::GST_ACHIEVEMENT); }
    // The top of row 0's first cell doubles as the measure of how far the list has scrolled, since
    // the rows move together.
    int rowTop(ST_Achievement* s, int row) const { return s->cellLists[0]->getNodeAt(row)->getboxRect()[1]; }
    // The y at which row i's status cell (cell 4) is centred.
    eng::Touch statusCell(ST_Achievement* s, int row) const
    {
        // The rectangle is x, y, width, height at the list's present position, so a touch built
        // here is stale once the list moves and must be built again.
        const int* r = s->cellLists[4]->getNodeAt(row)->getboxRect();
        return touchAt(float(r[0] + r[2] / 2), float(r[1] + r[3] / 2), float(r[0] + r[2] / 2), float(r[1] + r[3] / 2));
    }
};

// met holds the achievement indices expected at state 1 after entry; each index not in it must be
// 0.
struct ConditionCase {
    const char* name;
    std::function<void(TARN::CGame&)> set;
    std::set<int> met;
};

}  // namespace

TEST_F(AchievementTest, EachConditionMarksItsAchievementsOnEntry)
{
    // The arrays are ordered differently: planeOwned[0] is craft 7 and [1] is craft 6, while
    // planeUpgradeLevel runs 5, 6, 7. Conditions can overlap: ten uses of item 0 meet both 3 (ten
    // uses) and 12 (one use), and level 2 on craft 6 meets its own 11 as well as 9, which craft 5
    // meets too.
    const std::vector<ConditionCase> cases = {
        {"nothing", [](TARN::CGame&) {}, {}},
        {"99 kills of class 30", [](TARN::CGame& g) { g.killsType30 = 99; }, {}},
        {"100 kills of class 30", [](TARN::CGame& g) { g.killsType30 = 100; }, {0}},
        {"50 kills of class 35", [](TARN::CGame& g) { g.killsType35 = 50; }, {1}},
        {"10 rushes", [](TARN::CGame& g) { g.rushCount = 10; }, {2}},
        {"one use of item 0", [](TARN::CGame& g) { g.item0Uses = 1; }, {12}},
        {"ten uses of item 0", [](TARN::CGame& g) { g.item0Uses = 10; }, {3, 12}},
        {"a sign-in", [](TARN::CGame& g) { g.signInCount = 1; }, {4}},
        {"craft 7 owned", [](TARN::CGame& g) { g.planeOwned[0] = 1; }, {7}},
        {"craft 6 owned", [](TARN::CGame& g) { g.planeOwned[1] = 1; }, {8}},
        {"craft 5 at level 2", [](TARN::CGame& g) { g.planeUpgradeLevel[0] = 2; }, {9}},
        {"craft 6 at level 2", [](TARN::CGame& g) { g.planeUpgradeLevel[1] = 2; }, {9, 11}},
        {"craft 7 at level 2", [](TARN::CGame& g) { g.planeUpgradeLevel[2] = 2; }, {9, 10}},
        {"craft 7 at level 1", [](TARN::CGame& g) { g.planeUpgradeLevel[2] = 1; }, {}},
        {"level 5 cleared", [](TARN::CGame& g) { g.levelCleared[5] = 1; }, {13}},
        {"level 15 cleared", [](TARN::CGame& g) { g.levelCleared[15] = 1; }, {14}},
        {"everything",
         [](TARN::CGame& g) {
             // 1000 is over each count tried above, yet achievements 5 and 6 stay out of the
             // expected set: even a full record does not mark them.
             g.killsType30 = g.killsType35 = g.rushCount = g.item0Uses = g.signInCount = 1000;
             g.planeOwned[0] = g.planeOwned[1] = 1;
             for (int32_t& v : g.planeUpgradeLevel) v = 2;
             for (int32_t& v : g.levelCleared) v = 1;
         },
         {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14}},
    };
    for (const ConditionCase& c : cases) {
        // States are not lowered on entry, so without this reset a 1 from the previous case would
        // still stand in the next.
        resetRecord();
        c.set(*game);
        open();
        for (int i = 0; i < ST_Achievement::ACHIEVEMENT_COUNT; ++i)
            EXPECT_EQ(game->achievementState[i], c.met.count(i) ? 1 : 0) << c.name << ", achievement " << i;
    }
}

TEST_F(AchievementTest, StatesAreNeverLowered)
{
    // State 2 means already paid. The 500 kills meet achievement 0's condition again, and a fall
    // back to 1 would let its reward be collected twice. Achievement 5 has no condition met here
    // and must keep its 1.
    game->achievementState[0] = 2;
    game->achievementState[5] = 1;
    game->killsType30 = 500;
    open();
    EXPECT_EQ(game->achievementState[0], 2);
    EXPECT_EQ(game->achievementState[5], 1);
}

TEST_F(AchievementTest, StatusCellPaysOnceAndSaves)
{
    game->killsType30 = 100;
    ST_Achievement* s = open();
    ASSERT_EQ(game->achievementState[0], 1);
    eng::Touch t = statusCell(s, 0);
    s->touchBegan(&t);
    s->touchEnded(&t);
    EXPECT_EQ(game->coins, 100);
    EXPECT_EQ(game->achievementState[0], 2);
    // The list has not moved, so the same touch hits the same cell; at state 2 it pays nothing.
    s->touchBegan(&t);
    s->touchEnded(&t);
    EXPECT_EQ(game->coins, 100);
    // What was saved comes back over a changed record.
    game->coins = 7;
    game->achievementState[0] = 0;
    // The test makes no save call itself, so 100 and 2 can only come back if the paying touch
    // wrote them.
    TARN::Recorder::readGameData();
    EXPECT_EQ(game->coins, 100);
    EXPECT_EQ(game->achievementState[0], 2);
}

TEST_F(AchievementTest, CellsOfRowsNotAchievedPayNothing)
{
    ST_Achievement* s = open();
    for (int row = 0; row < 5; ++row) {
        eng::Touch t = statusCell(s, row);
        s->touchBegan(&t);
        s->touchEnded(&t);
    }
    EXPECT_EQ(game->coins, 0);
    // A tap must not push a state from 0 to 2 either, or the reward would be lost once the
    // condition is met.
    for (int32_t v : game->achievementState) EXPECT_EQ(v, 0);
}

TEST_F(AchievementTest, DragThatEndsOnAWaitingCellCollectsIt)
{
    game->killsType35 = 50;  // achievement 1
    ST_Achievement* s = open();
    // Taken before the drag, this is the height the finger moves to, not where row 1 ends up.
    const eng::Touch cell = statusCell(s, 1);
    // Down on row 0's status cell; the list follows the finger down a row, and the finger lifts
    // on row 1's status cell where it now stands.
    eng::Touch t = statusCell(s, 0);
    s->touchBegan(&t);
    // The previous point is set to the old position before y changes; their difference is the
    // distance dragged.
    t.prevX = t.x;
    t.prevY = t.y;
    t.y = cell.y;
    s->touchMoved(&t);
    // Row 1 has moved down with the list, so its cell is looked up again for the release.
    const eng::Touch moved = statusCell(s, 1);
    t.x = moved.x;
    t.y = moved.y;
    s->touchEnded(&t);
    // One payment of 100 comes from row 1 alone: row 0, where the finger went down, is still at
    // state 0.
    EXPECT_EQ(game->coins, 100);
    EXPECT_EQ(game->achievementState[1], 2);
}

TEST_F(AchievementTest, InertiaRunsOnFromThirtyDownToOne)
{
    ST_Achievement* s = open();
    const int window = rect(kForm, ST_Achievement::BLOCK_WINDOW, 1);
    ASSERT_EQ(rowTop(s, 0), window);
    const float x = float(rect(kForm, ST_Achievement::BLOCK_WINDOW, 0) + 40);
    const float y = float(window + 300);
    eng::Touch t = touchAt(x, y, x, y);
    s->touchBegan(&t);
    t.y = y - 50;
    s->touchMoved(&t);
    EXPECT_EQ(rowTop(s, 0), window - 50);
    // The list follows the finger for the full 50, but the speed kept for the run-on is 30
    // upwards, not 50.
    EXPECT_EQ(s->scrollSpeed, -30);
    s->touchEnded(&t);
    std::vector<int> steps;
    // 29 moving frames and two still ones, which show that the list has really stopped.
    for (int f = 0; f < 31; ++f) {
        const int before = rowTop(s, 0);
        s->logic();
        steps.push_back(rowTop(s, 0) - before);
    }
    std::vector<int> expected;
    // The speed drops by one before each step, so the first step is 29 rather than 30.
    for (int v = 29; v >= 1; --v) expected.push_back(-v);
    expected.push_back(0);
    expected.push_back(0);
    EXPECT_EQ(steps, expected);
    // 29 + 28 + ... + 1 = 435, on top of the 50 dragged.
    EXPECT_EQ(rowTop(s, 0), window - 50 - 435);
}

TEST_F(AchievementTest, SpringsBackAtBothEnds)
{
    ST_Achievement* s = open();
    const int window = rect(kForm, ST_Achievement::BLOCK_WINDOW, 1);
    const int windowBottom = window + rect(kForm, ST_Achievement::BLOCK_WINDOW, 3);
    // A leftover speed must not mix with the spring-back: row 0 sits 45 too low and returns in 20,
    // 20 and the remaining 5, with no trace of the 12.
    s->scrollSpeed = 12;
    s->moveAchiList(45);
    std::vector<int> steps;
    for (int f = 0; f < 4; ++f) {
        const int before = rowTop(s, 0);
        s->logic();
        steps.push_back(rowTop(s, 0) - before);
    }
    EXPECT_EQ(steps, (std::vector<int>{-20, -20, -5, 0}));
    EXPECT_EQ(s->scrollSpeed, 0);

    // Row 14's bottom 50 above the window's bottom comes back down in 20, 20, 10.
    TARN::GB_Node* last = s->cellLists[0]->getLastNode();
    // The shift is the wanted bottom minus the present one. With the window's bottom at 700 and
    // the last row's at 1300, it is 650 - 1300 = -650.
    s->moveAchiList(windowBottom - 50 - (last->getboxRect()[1] + last->getboxRect()[3]));
    steps.clear();
    for (int f = 0; f < 4; ++f) {
        const int before = rowTop(s, 0);
        s->logic();
        steps.push_back(rowTop(s, 0) - before);
    }
    EXPECT_EQ(steps, (std::vector<int>{20, 20, 10, 0}));
}

TEST_F(AchievementTest, ListStandsStillWhileAFingerHoldsIt)
{
    ST_Achievement* s = open();
    // Displaced by 45, the list would move back 20 in the next frame if no finger were down.
    s->moveAchiList(45);
    const float x = float(rect(kForm, ST_Achievement::BLOCK_WINDOW, 0) + 40);
    const float y = float(rect(kForm, ST_Achievement::BLOCK_WINDOW, 1) + 200);
    eng::Touch t = touchAt(x, y, x, y);
    s->touchBegan(&t);
    const int before = rowTop(s, 0);
    s->logic();
    EXPECT_EQ(rowTop(s, 0), before);
}

TEST_F(AchievementTest, TouchedRowStaysMarkedUntilATouchElsewhere)
{
    ST_Achievement* s = open();
    const int* c0 = s->cellLists[0]->getNodeAt(2)->getboxRect();
    eng::Touch t = touchAt(float(c0[0] + 5), float(c0[1] + 5), float(c0[0] + 5), float(c0[1] + 5));
    s->touchBegan(&t);
    s->touchEnded(&t);
    // The mark is the node of the row's cell 0, and it outlives the release.
    EXPECT_EQ(s->touchedNode, s->cellLists[0]->getNodeAt(2));
    eng::Touch back = at(kForm, ST_Achievement::BLOCK_BACK);
    // The press alone clears the mark; no release is needed.
    s->touchBegan(&back);
    EXPECT_EQ(s->touchedNode, nullptr);
}

TEST_F(AchievementTest, BackButtonReturnsAndLeavesNoPressedLook)
{
    becomeCurrent(TARN::GST_MAIN_MENU);
    // Requesting this screen while the main menu is current records the menu as the previous
    // state, which is where the back button leads.
    game->SetState(TARN::GST_ACHIEVEMENT);
    ST_Achievement* s = open();
    ASSERT_EQ(game->getPreStateFlag(), TARN::GST_MAIN_MENU);
    // Pressed, then released inside the list window: the press look goes, nothing is requested.
    eng::Touch t = at(kForm, ST_Achievement::BLOCK_BACK);
    s->touchBegan(&t);
    ASSERT_TRUE(game->uiData->getBlockPlayer(kForm, ST_Achievement::BLOCK_BACK)->alternate);
    eng::Touch in = at(kForm, ST_Achievement::BLOCK_WINDOW);
    s->touchEnded(&in);
    EXPECT_FALSE(game->uiData->getBlockPlayer(kForm, ST_Achievement::BLOCK_BACK)->alternate);
    // The pending flag still holds the request made at the start, so an unchanged value means the
    // release asked for nothing.
    EXPECT_EQ(pending(), TARN::GST_ACHIEVEMENT);
    tap(s, kForm, ST_Achievement::BLOCK_BACK);
    EXPECT_EQ(pending(), TARN::GST_MAIN_MENU);
}
