/*
 * Checks UIData from loading to drawing against a small generated pack, and at the end against the
 * demo pack. The UIDataTest cases share one flow: SetUp writes the animations and forms, a test
 * may overwrite them, and load() then builds the UIData, so files have to be in place before that
 * call. openFrame creates block players in a map keyed by form and block, the draw and look calls
 * work on those players, and closeFrame removes them. A separate free player serves the draws that
 * belong to no block. Results are read from player state and from the quads recorded by the
 * backend.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "AnimMgr.h"
#include "AnimPlayer.h"
#include "Animation.h"
#include "AnimationData.h"
#include "LogCapture.h"
#include "UIData.h"
#include "UiFixture.h"

using pack::uiBlock;
using TARN::AnimPlayer;
using TARN::UIData;

namespace {

// Form 0: origin stored at (100, 50); block 1 has both looks at (410, 140, 40, 20) on screen;
// block 2 is stored at x 32500, which wraps; blocks 3 and 4 name a missing action and a
// missing animation; block 5 starts alternate without an alternate look; block 6 starts on its
// alternate look; block 7 has no look; block 8 lies on block 1 without an alternate look.
// Form 1 is a bare origin, form 2 has no blocks at all, form 3 is a row of four switches.
pack::UiForms testForms()
{
    pack::UiForms f;
    // The groups stand in front of the forms and differ in length, so a loader that misjudged the
    // size of either would read the form table from the wrong place.
    f.groups.push_back({{1, 2, 3}, "菜单"});
    f.groups.push_back({{}, ""});
    // The four arguments after the size are animation and action of the normal look, then of the
    // alternate look. An animation of -1 means that the look is absent, as in block 8, whose
    // alternate action 0 therefore counts for nothing.
    f.forms.push_back({
        uiBlock(100, 50, 30, 20),
        uiBlock(150, 80, 40, 20, 0, 0, 0, 1),
        uiBlock(32500, 0, 10, 10),
        uiBlock(160, 100, 10, 10, 0, 5),
        uiBlock(160, 100, 10, 10, 7, 0),
        uiBlock(200, 100, 20, 10, 0, 1, -1, -1, true),
        uiBlock(220, 100, 20, 10, 0, 0, 0, 2, true),
        uiBlock(240, 100, 20, 10),
        uiBlock(150, 80, 40, 20, 0, 0, -1, 0),
    });
    f.forms.push_back({uiBlock(-5, 7, 0, 0)});
    f.forms.push_back({});
    f.forms.push_back({uiBlock(0, 0, 0, 0), uiBlock(0, 0, 10, 10, 0, 0, 0, 1), uiBlock(20, 0, 10, 10, 0, 0, 0, 1),
                       uiBlock(40, 0, 10, 10, 0, 0, 0, 1), uiBlock(60, 0, 10, 10, 0, 0, 0, 1)});
    return f;
}

// Gives each test its own files but does not load them, so that a test can replace some first and
// then call load().
class UIDataTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        putUiAnims(uiAnims());
        putForms(testForms());
    }
};

std::vector<int> rectOf(const UIData& ui, int form, int block)
{
    // The -7 filling shows whether getBlock wrote anything: a rejected form or block index must
    // leave the caller's array as it was, not zero it.
    std::vector<int> r = {-7, -7, -7, -7};
    ui.getBlock(form, block, r.data());
    return r;
}

}  // namespace

TEST_F(UIDataTest, LoadsFormsPastTheStringGroupsAndCorrectsThem)
{
    UIData& ui = load();
    ASSERT_EQ(ui.getFormCount(), 4);
    EXPECT_EQ(ui.getBlockCount(0), 9);
    EXPECT_EQ(ui.getBlockCount(1), 1);
    EXPECT_EQ(ui.getBlockCount(2), 0);
    EXPECT_EQ(ui.getFormOrigin(0)[0], 100);
    EXPECT_EQ(ui.getFormOrigin(0)[1], 50);
    EXPECT_EQ(ui.getFormOrigin(1)[0], -5);

    // A rectangle on screen is the stored position plus (360, 110) minus the form's stored origin.
    // For block 1 that is 150 + 360 - 100 = 410 and 80 + 110 - 50 = 140. A form's block 0
    // therefore lands on (360, 110) whatever its origin, as forms 0 and 1 both show.
    struct Case {
        int form, block;
        std::vector<int> rect;
    } cases[] = {
        {0, 0, {360, 110, 30, 20}},   {1, 0, {360, 110, 0, 0}}, {0, 1, {410, 140, 40, 20}},
        {0, 2, {-32776, 60, 10, 10}},  // 32500 + 360 wraps to -32676
        {0, 9, {-7, -7, -7, -7}},      // out of range: untouched
        {2, 0, {-7, -7, -7, -7}},     {4, 0, {-7, -7, -7, -7}}, {-1, 0, {-7, -7, -7, -7}},
    };
    for (const auto& c : cases) EXPECT_EQ(rectOf(ui, c.form, c.block), c.rect) << c.form << "/" << c.block;
    // The stored value wraps to 16 bits when the correction is added, but taking off the origin
    // does not wrap again: -32676 - 100 gives the -32776 expected above, which is below the 16-bit
    // minimum.
    EXPECT_EQ(ui.getBlockData(0, 2)[TARN::UI_BLOCK_X], -32676);
    std::vector<int> r1 = {0, 0, 0, 0};
    ui.getBlock1(0, 1, r1.data());
    EXPECT_EQ(r1, (std::vector<int>{410, 140, 40, 20}));
}

TEST_F(UIDataTest, EachUiAnimationTakesItsOwnPositionsFromShowXy)
{
    UIData& ui = load();
    ASSERT_EQ(ui.getUIAnimCount(), 2);
    const TARN::AnimationData* a = ui.getUIAnim(0)->getAnimationData();
    const TARN::AnimationData* b = ui.getUIAnim(1)->getAnimationData();
    // The two animations have different part counts and far apart values. If both were given the
    // same positions, b would start with -10 and -5 instead of 300 and -300.
    ASSERT_EQ(a->m_partX.size(), 6u);
    ASSERT_EQ(b->m_partX.size(), 1u);
    EXPECT_EQ(a->m_partX[0], -10);
    EXPECT_EQ(a->m_partY[0], -5);
    // Beyond the part word's 9 bits: only the position file can give it.
    EXPECT_EQ(b->m_partX[0], 300);
    EXPECT_EQ(b->m_partY[0], -300);
    ASSERT_EQ(ui.getUIMlgCount(), 1);
    EXPECT_NE(ui.getMlgs()[0], nullptr);
}

TEST_F(UIDataTest, AMissingSheetIsLoggedAndLeftEmpty)
{
    // Announces two sheets while just the first can be loaded. The count stays 2 and the second
    // slot is null, so sheet indices keep their meaning and code using getMlgs() has to expect
    // null entries.
    putUiAnims(uiAnims(), 2);
    // The capture has to exist before load(), because the message is written during loading.
    testsupport::LogCapture log;
    UIData& ui = load();
    ASSERT_EQ(ui.getUIMlgCount(), 2);
    EXPECT_NE(ui.getMlgs()[0], nullptr);
    EXPECT_EQ(ui.getMlgs()[1], nullptr);
    EXPECT_TRUE(log.contains("[UI_Data::loadUIAnimMlg] load ui MLG[GameRes/1.umd] has failed!"));
}

TEST_F(UIDataTest, DamagedOrMissingFilesLoadWhatIsThere)
{
    const std::vector<uint8_t> good = pack::encodeUiForms(testForms());
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"cut inside a block", std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2))},
        {"huge counts", {0x00, 0x00, 0x7f, 0xff, 0x7f, 0xff}},
        {"negative counts", {0xff, 0xff, 0x00, 0x02, 0xff, 0xf0, 0x00, 0x00}},
        {"string group too long", {0x00, 0x01, 0x7f, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        // The same bytes serve as form file and as position file, so both readers meet each kind
        // of damage.
        put("GameRes/5.gameres", c.bytes);
        put("GameRes/show.gameshowi", std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()));
        UIData& ui = load();
        // Runs from one below the first form to one past the last, so every call also gets an
        // invalid index, even when nothing was loaded and the count is 0. Opening and closing in
        // pairs is what makes the empty player map below a fair demand.
        for (int f = -1; f <= ui.getFormCount(); ++f) {
            ui.openFrame(f);
            ui.drawFrame(f);
            ui.draw();
            ui.touch(410, 140);
            EXPECT_FALSE(ui.isPointerInBlock(0, 0, f, 99)) << c.name;
            ui.closeFrame(f);
        }
        EXPECT_TRUE(ui.getBlockPlayers().empty()) << c.name;
        // Destroys the UIData built from this case's bytes before the next case writes its files,
        // so tearing down a partly loaded object is exercised too.
        m_ui.reset();
    }
}

TEST_F(UIDataTest, OpenCloseAndReopenKeepOnePlayerPerBlock)
{
    UIData& ui = load();
    ui.openFrame(0);
    ui.openFrame(3);
    std::vector<std::pair<int, int>> keys;
    for (const auto& kv : ui.getBlockPlayers()) keys.push_back(kv.first);
    // Sorted by form, then block. Form 0 gets players for just four of its nine entries: block 0
    // is the origin, 2 and 7 have no look, and 3 and 4 name something that does not exist. A block
    // without a usable look gets no map entry at all.
    const std::vector<std::pair<int, int>> expect = {{0, 1}, {0, 5}, {0, 6}, {0, 8}, {3, 1}, {3, 2}, {3, 3}, {3, 4}};
    EXPECT_EQ(keys, expect);

    // Block 5 asks for its alternate look but has none: normal look, flag recorded.
    EXPECT_TRUE(ui.getBlockPlayer(0, 5)->alternate);
    EXPECT_EQ(ui.getPlayer(0, 5)->getActionID(), 1);
    EXPECT_TRUE(ui.getBlockPlayer(0, 6)->alternate);
    EXPECT_EQ(ui.getPlayer(0, 6)->getActionID(), 2);
    EXPECT_FALSE(ui.getBlockPlayer(0, 1)->alternate);

    AnimPlayer* first = ui.getPlayer(0, 1);
    // One draw moves the player's delay index from 0 to 1. That makes a needless rebuild by the
    // second openFrame visible, since a new player would be back at 0.
    ui.drawBlockAnim(0, 1);
    ui.openFrame(0);  // already open: the players stay as they are
    EXPECT_EQ(ui.getPlayer(0, 1), first);
    EXPECT_EQ(first->getDelayIdx(), 1);

    ui.closeFrame(0);
    EXPECT_EQ(ui.getBlockPlayers().size(), 4u);
    EXPECT_EQ(ui.getBlockPlayer(0, 1), nullptr);
    ui.drawFrame(0);  // closed: draws nothing
    // The recording was not cleared after the drawBlockAnim call above, so its single quad call
    // may still be there and up to one call is accepted.
    EXPECT_TRUE(quadCalls().empty() || quadCalls().size() == 1u);

    ui.openFrame(0);
    ASSERT_NE(ui.getPlayer(0, 1), nullptr);
    // Closing discarded the old player, so animation progress does not survive a close and reopen.
    EXPECT_EQ(ui.getPlayer(0, 1)->getDelayIdx(), 0);
    EXPECT_EQ(ui.getBlockPlayers().size(), 8u);
    ui.closeFrame(0);
    ui.closeFrame(3);
    EXPECT_TRUE(ui.getBlockPlayers().empty());
}

TEST_F(UIDataTest, LookSwitchesAndTints)
{
    UIData& ui = load();
    // The type of the last argument picks the overload. A bool sets the look, true meaning
    // alternate; an int toggles the look and chooses the kind of player: 0 loops, 1 plays once,
    // other values leave the block without a player. Writing 1 for true would therefore do
    // something else.
    ui.changePlayer(0, 1, true);  // closed form: nothing
    EXPECT_EQ(ui.getBlockPlayer(0, 1), nullptr);
    ui.openFrame(0);
    ui.openFrame(3);

    ui.setChangeColor(0, 1, int(0xff888888u));
    EXPECT_EQ(ui.getPlayer(0, 1)->m_transparency, int(0xff888888u));
    ui.changePlayer(0, 1, true);
    EXPECT_TRUE(ui.getBlockPlayer(0, 1)->alternate);
    EXPECT_EQ(ui.getPlayer(0, 1)->getActionID(), 1);
    EXPECT_EQ(ui.getPlayer(0, 1)->m_transparency, -1);  // a rebuilt player starts untinted

    // Comparing pointers proves that nothing was rebuilt. Without an alternate look both overloads
    // leave the player alone, so its progress and tint are kept.
    AnimPlayer* p8 = ui.getPlayer(0, 8);
    ui.changePlayer(0, 8, true);  // no alternate look
    ui.changePlayer(0, 8, 0);
    EXPECT_EQ(ui.getPlayer(0, 8), p8);
    AnimPlayer* p5 = ui.getPlayer(0, 5);
    ui.changePlayer(0, 5, 0);
    EXPECT_EQ(ui.getPlayer(0, 5), p5);

    ui.changePlayer(0, 1, 0);  // toggles back to normal, looping
    EXPECT_FALSE(ui.getBlockPlayer(0, 1)->alternate);
    EXPECT_EQ(ui.getPlayer(0, 1)->getActionID(), 0);
    ui.changePlayer(0, 6, 1);  // toggles to normal as a play-once player
    AnimPlayer* once = ui.getPlayer(0, 6);
    ASSERT_NE(once, nullptr);
    // Ten steps are more than the two entries need, so a looping player would have wrapped by
    // then, while this one has to rest on index 1.
    for (int i = 0; i < 10; ++i) once->updateActionSquenceController();
    EXPECT_EQ(once->getSquenceIdx(), 1);  // stays on the last of two entries
    ui.changePlayer(0, 6, 2);             // no player for other kinds
    ASSERT_NE(ui.getBlockPlayer(0, 6), nullptr);
    EXPECT_EQ(ui.getPlayer(0, 6), nullptr);
    ui.setChangeColor(0, 6, 5);   // nothing to tint
    // The toggle before has already set the flag to alternate, yet the call must not return early
    // on an unchanged flag: the player is missing and has to be built.
    ui.changePlayer(0, 6, true);  // an entry without a player is rebuilt
    ASSERT_NE(ui.getPlayer(0, 6), nullptr);
    EXPECT_EQ(ui.getPlayer(0, 6)->getActionID(), 2);

    // Moves all four players off their first frame. The zero delay index checked below then shows
    // that the group switch rebuilds every block in the range, including those whose look stays
    // normal.
    for (int b = 1; b <= 4; ++b) ui.getPlayer(3, b)->updateActionSquenceController();
    // Treats blocks 1 to 4 as one group in which block 3 alone gets the alternate look.
    ui.setchangePlayer(3, 1, 4, 3, true);
    for (int b = 1; b <= 4; ++b) {
        EXPECT_EQ(ui.getBlockPlayer(3, b)->alternate, b == 3) << b;
        EXPECT_EQ(ui.getPlayer(3, b)->getActionID(), b == 3 ? 1 : 0) << b;
        EXPECT_EQ(ui.getPlayer(3, b)->getDelayIdx(), 0) << b;
    }

    // touch: the first hit entry with an alternate look toggles; block 8 (no alternate) is passed.
    ui.touch(420, 150);
    EXPECT_TRUE(ui.getBlockPlayer(0, 1)->alternate);
    ui.touch(420, 150);
    EXPECT_FALSE(ui.getBlockPlayer(0, 1)->alternate);

    // The tint reaches the drawn quads.
    ui.setChangeColor(0, 1, int(0xff888888u));
    m_backend->clearRecorded();
    ui.drawBlockAnim(0, 1);
    auto q = quadCalls();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].quads[0].tl.color.r, 0x88);
    EXPECT_EQ(q[0].quads[0].tl.color.g, 0x88);
}

TEST_F(UIDataTest, HitTestEdges)
{
    UIData& ui = load();
    // Both edges count as inside, and fractions of a coordinate are dropped first. Block 1 spans x
    // 410 to 450, so 450.9 counts as 450 and hits, 451 misses, and 409.9 counts as 409 and misses.
    // The last case follows from this: a rectangle of zero size is still hit at its own corner.
    struct Case {
        float x, y;
        int form, block;
        bool hit;
    } cases[] = {
        {410, 140, 0, 1, true},     {450, 160, 0, 1, true},  {450.9f, 160.9f, 0, 1, true}, {451, 160, 0, 1, false},
        {409.9f, 150, 0, 1, false}, {430, 161, 0, 1, false}, {0, 0, 9, 1, false},          {0, 0, 0, 99, false},
        {0, 0, -1, 0, false},       {0, 0, 2, 0, false},     {360, 110, 1, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui.isPointerInBlock(c.x, c.y, c.form, c.block), c.hit)
            << c.x << "," << c.y << " in " << c.form << "/" << c.block;
    const int rect[4] = {10, 20, 5, 5};
    EXPECT_TRUE(ui.isPointerInBlock(15.5f, 25.5f, rect));
    EXPECT_FALSE(ui.isPointerInBlock(16, 20, rect));
    EXPECT_FALSE(ui.isPointerInBlock(0, 0, nullptr));
    // Points far off the screen and rectangles reaching past the int range stay well defined.
    EXPECT_FALSE(ui.isPointerInBlock(1e20f, 150, 0, 1));
    EXPECT_FALSE(ui.isPointerInBlock(std::nanf(""), 150, 0, 1));
    // The right edge is INT_MAX + 95, or 2147483742, which an int sum cannot hold. The pointer at
    // 3e9 lies beyond even that edge but must hit, so it has to be held to the int range first:
    // INT_MAX is inside the rectangle.
    const int far[4] = {INT_MAX - 5, 0, 100, 10};
    EXPECT_TRUE(ui.isPointerInBlock(3e9f, 5, far));
    EXPECT_FALSE(ui.isPointerInBlock(-3e9f, 5, far));
}

TEST_F(UIDataTest, EveryUiDrawRestoresTheGameSheetTable)
{
    TARN::AnimMgr* mgr = TARN::AnimMgr::getInstance();
    // Gives the game its own sheet table before the UI loads, so that the checks below can tell it
    // from the UI's table.
    mgr->resetAnimArrSize(4);
    mgr->resetAnimMlgSize(4);
    UIData& ui = load();
    ui.openFrame(0);
    const int rect[4] = {100, 100, 20, 20};
    // The operations run in this order on the same UIData, so block 1's player and the free player
    // carry their state from one entry to the next.
    const std::vector<std::pair<const char*, std::function<void()>>> ops = {
        {"drawFrame", [&] { ui.drawFrame(0); }},
        {"draw", [&] { ui.draw(); }},
        {"drawBlockAnim", [&] { ui.drawBlockAnim(0, 1); }},
        {"rotated", [&] { ui.drawBlockAnimRotation(0, 1, 0.5f); }},
        {"scaled", [&] { ui.drawBlockAnim(0, 1, 2.0f, 2.0f); }},
        {"position", [&] { ui.drawBlockAnimPosition(0, 1, 50, 50, 1.0f); }},
        {"position scaled rotated", [&] { ui.drawBlockAnimPosition(0, 1, 50, 50, 1, 1, 0.3f); }},
        {"line", [&] { ui.drawBlockAnimLine(0, 1, 70); }},
        {"hold", [&] { ui.drawblockAnimHold(0, 1, 1); }},
        {"to block", [&] { ui.drawAnimToBlock(0, 1, rect); }},
        {"to block above", [&] { ui.drawAnimToBlockAbove(0, 1, rect); }},
        {"to dest", [&] { ui.drawAnimToDest(0, 1, 0, 5); }},
        {"to dest dy", [&] { ui.drawAnimToDest(0, 1, 0, 5, 3.0f); }},
        {"pulse", [&] { ui.drawBlockDynamicAnim(0, 1, 0.9f, 0.01f); }},
        {"drop", [&] { ui.drawBlockAnimDrop(0, 1, 30); }},
        {"drop two", [&] { ui.drawBlockAnimDropTwo(0, 1, 30); }},
        {"free", [&] { ui.drawAnim(0, 0, 100, 100); }},
        {"free once", [&] { ui.drawAnimOnce(1, 0, 100, 100); }},
    };
    for (const auto& op : ops) {
        m_backend->clearRecorded();
        // Animation holds one static sheet table for all drawing. UI draws have to put their own
        // sheets there for a while; if one left them behind, later game animations would look up
        // their images in the UI sheets.
        TARN::Animation::setAniMLGs(mgr->getMLGs(), mgr->getMLGCount());
        op.second();
        // Guards against an operation that passes merely because it returned early without
        // touching the table.
        EXPECT_FALSE(quadCalls().empty()) << op.first;
        EXPECT_EQ(TARN::Animation::getAniMLGs(), mgr->getMLGs()) << op.first;
        EXPECT_EQ(TARN::Animation::getAniMLGCount(), mgr->getMLGCount()) << op.first;
    }
}

TEST_F(UIDataTest, PulseShrinksFirstAndTurnsAtBothBounds)
{
    UIData& ui = load();
    ui.openFrame(0);
    std::vector<float> scales;
    // Thirty draws cover a whole swing. With steps of 0.01 the scale falls to about 0.89 near the
    // 11th draw, climbs to about 1.01 near the 23rd and then falls again.
    for (int i = 0; i < 30; ++i) {
        ui.drawBlockDynamicAnim(0, 1, 0.9f, 0.01f);
        scales.push_back(ui.getPlayer(0, 1)->m_animScaleX);
    }
    EXPECT_NEAR(scales[0], 0.99f, 1e-5);
    EXPECT_NEAR(scales[1], 0.98f, 1e-5);
    size_t low = 0;
    while (low + 1 < scales.size() && scales[low + 1] < scales[low]) ++low;
    // The direction turns after the bound has been passed, so the scale may overshoot it by about
    // one step. The same holds at 1.0 on the way up.
    EXPECT_LT(scales[low], 0.9f);
    EXPECT_GT(scales[low], 0.88f);
    size_t high = low;
    while (high + 1 < scales.size() && scales[high + 1] > scales[high]) ++high;
    EXPECT_GT(scales[high], 1.0f);
    ASSERT_LT(high + 1, scales.size());
    EXPECT_LT(scales[high + 1], scales[high]);

    ui.openFrame(3);
    // With the lower bound at 1 and a step of 0 the scale must not drift.
    for (int i = 0; i < 5; ++i) ui.drawBlockDynamicAnim(3, 1, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(ui.getPlayer(3, 1)->m_animScaleX, 1.0f);
}

TEST_F(UIDataTest, DropInsFallToTheCentreLineAndRestartWhenTheFormOpens)
{
    UIData& ui = load();
    ui.openFrame(0);
    // Block 1's centre line is 140 + 20 / 2 = 150.
    const std::vector<int> falling = {30, 60, 90, 120, 150, 150, 150};
    for (size_t i = 0; i < falling.size(); ++i) {
        m_backend->clearRecorded();
        ui.drawBlockAnimDrop(0, 1, 30);
        EXPECT_EQ(ui.getPlayer(0, 1)->m_dropY, falling[i]) << i;
        auto q = quadCalls();
        // Recorded quads have y running upwards, hence the 540 minus y. On the first draw the drop
        // is at 30 and the quad's top at 30 - 5 = 25.
        ASSERT_EQ(q.size(), 1u);
        // The part's top is 5 above the drawing point.
        EXPECT_FLOAT_EQ(540.0f - q[0].quads[0].tl.y, float(falling[i] - 5)) << i;
    }
    for (size_t i = 0; i < falling.size(); ++i) {
        ui.drawBlockAnimDropTwo(0, 1, 30);
        EXPECT_EQ(ui.getDropCounter(1), falling[i]) << i;
    }
    // The fifth draw brings the counter to 150 and still shows the block. Just from the sixth on,
    // when the counter already stands at the line, the call returns 1 and draws nothing.
    const std::vector<int> results = {0, 0, 0, 0, 0, 1, 1};
    for (size_t i = 0; i < results.size(); ++i) {
        m_backend->clearRecorded();
        EXPECT_EQ(ui.drawBlockAnimDropDisappear(0, 1, 30), results[i]) << i;
        EXPECT_EQ(quadCalls().empty(), results[i] == 1) << i;
    }
    EXPECT_EQ(ui.drawBlockAnimDropDisappear(0, 7, 30), 0);  // no player: nothing, counter kept
    EXPECT_EQ(ui.getDropCounter(2), 150);

    // The three drops keep separate progress, one in the block's player and two in UIData's
    // counters. Reopening the form has to restart all of them.
    ui.closeFrame(0);
    ui.openFrame(0);
    EXPECT_EQ(ui.drawBlockAnimDropDisappear(0, 1, 30), 0);
    EXPECT_EQ(ui.getDropCounter(2), 30);
    ui.drawBlockAnimDropTwo(0, 1, 30);
    EXPECT_EQ(ui.getDropCounter(1), 30);
    ui.drawBlockAnimDrop(0, 1, 30);
    EXPECT_EQ(ui.getPlayer(0, 1)->m_dropY, 30);
}

TEST_F(UIDataTest, FreePlayerPlaysOnceAndHoldsItsLastFrame)
{
    UIData& ui = load();
    // A position outside the screen or an unknown animation is turned down before a free player is
    // created.
    ui.drawAnim(0, 0, 961, 100);
    ui.drawAnim(0, 0, 100, -1);
    ui.drawAnim(-1, 0, 100, 100);
    ui.drawAnim(5, 0, 100, 100);
    EXPECT_EQ(ui.getFreePlayer(), nullptr);
    EXPECT_FALSE(ui.uid_IsDrawLastFrame());

    ui.drawAnim(0, 2, 100, 100);
    ui.drawAnim(0, 2, 100, 100);
    EXPECT_EQ(ui.getFreePlayer()->getSquenceIdx(), 2);
    ui.drawAnimOnce(0, 2, 100, 100);                    // the looping player gives way to a play-once one
    EXPECT_EQ(ui.getFreePlayer()->getSquenceIdx(), 1);  // drawn at 0, then stepped

    // Action 2 of three one-frame entries drawn once per frame from a fresh player.
    ui.drawAnimOnce(1, 0, 100, 100);
    ui.drawAnimOnce(0, 2, 100, 100);
    ASSERT_NE(ui.getFreePlayer(), nullptr);
    std::vector<bool> last;
    for (int i = 0; i < 5; ++i) {
        // Read before each further draw. The first draw left the index at 1, so the answer is
        // false; the second moves it to 2, the last entry, where it stays.
        last.push_back(ui.uid_IsDrawLastFrame());
        ui.drawAnimOnce(0, 2, 100, 100);
    }
    EXPECT_EQ(last, (std::vector<bool>{false, true, true, true, true}));
    EXPECT_EQ(ui.getFreePlayer()->getSquenceIdx(), 2);

    ui.openFrame(0);
    // Takes the look from the block but plays it on the free player, so the block's own player is
    // not advanced.
    ui.drawBlockAnimOnce(0, 1);  // the block's normal look: action 0 of two entries
    EXPECT_EQ(ui.getFreePlayer()->getActionID(), 0);
    for (int i = 0; i < 10; ++i) ui.drawBlockAnimOnce(0, 1);
    EXPECT_TRUE(ui.uid_IsDrawLastFrame());
    ui.drawBlockAnimOnce(0, 7);  // no look: nothing changes
    EXPECT_EQ(ui.getFreePlayer()->getActionID(), 0);
}

TEST_F(UIDataTest, DebugOutlineIsRedAndStaysRed)
{
    UIData& ui = load();
    m_backend->clearRecorded();
    ui.fillRect(0, 1, true, false);
    const auto& rec = m_backend->recorded();
    ASSERT_EQ(rec.size(), 1u);
    ASSERT_EQ(rec[0].kind, eng::DrawCall::Poly);
    // Block 1's corners with y flipped: 540 - 140 = 400 at the top and 540 - 160 = 380 at the
    // bottom.
    EXPECT_EQ(rec[0].points, (std::vector<float>{410, 400, 450, 400, 450, 380, 410, 380}));
    EXPECT_TRUE(rec[0].closed);
    EXPECT_FLOAT_EQ(eng::drawColor().r, 1);
    EXPECT_FLOAT_EQ(eng::drawColor().g, 0);
}

// The demo pack's main menu, opened and drawn once, as a picture.
class UIDataScreenshotTest : public testsupport::HeadlessEngine {
protected:
    void SetUp() override
    {
        HeadlessEngine::SetUp();
        // Drops any manager left by an earlier test, so its tables cannot influence the picture.
        Singleton<TARN::AnimMgr>::destroyInstance();
        // At a scale of 1 block coordinates are also pixel coordinates, which the pixel checks in
        // the test rely on.
        TARN::CGame::getInstance()->drawScaleX = 1.0f;
        TARN::CGame::getInstance()->drawScaleY = 1.0f;
    }
    void TearDown() override
    {
        Singleton<TARN::AnimMgr>::destroyInstance();
        // The static table may still point into the manager just destroyed, so it is cleared
        // before another test draws.
        TARN::Animation::setAniMLGs(nullptr, 0);
        HeadlessEngine::TearDown();
    }
};

TEST_F(UIDataScreenshotTest, MainMenuFormDrawsItsButtons)
{
    UIData ui;
    ASSERT_GT(ui.getFormCount(), TARN::UI_FORM_MAIN_MENU);
    ui.openFrame(TARN::UI_FORM_MAIN_MENU);
    m_backend->beginFrame(true);
    ui.drawFrame(TARN::UI_FORM_MAIN_MENU);
    m_backend->endFrame();
    const std::string shot = m_temp.file("main_menu.png");
    // Setting the variable to a path keeps a copy of the picture for viewing; the test's own file
    // goes to its temporary folder.
    if (const char* keep = std::getenv("VORNHOLD_KEEP_SHOT")) m_backend->screenshot(keep);
    ASSERT_TRUE(m_backend->screenshot(shot));
    EXPECT_FALSE(testsupport::readAll(shot).empty());

    int start[4] = {0, 0, 0, 0};
    ui.getBlock(TARN::UI_FORM_MAIN_MENU, 3, start);
    // The source gives design coordinates; the stored values land there after the correction.
    EXPECT_EQ(std::vector<int>(start, start + 4), (std::vector<int>{365, 108, 230, 52}));
    // Inside the start button, clear of its border and caption: the button's green.
    const eng::Color4B c = m_backend->pixel(start[0] + 5, start[1] + 5);
    EXPECT_NEAR(c.r, 0x30, 2);
    EXPECT_NEAR(c.g, 0xa0, 2);
    EXPECT_NEAR(c.b, 0x60, 2);
    // Outside every block the screen stays clear.
    const eng::Color4B bg = m_backend->pixel(150, 300);
    EXPECT_EQ(bg.r, 0);
    EXPECT_EQ(bg.g, 0);
    EXPECT_EQ(bg.b, 0);
    ui.closeFrame(TARN::UI_FORM_MAIN_MENU);
}
