// The prize slot: its column odds, the reels' five whole turns, the prizes paid, the zoom that
// scales what it draws, and its timeline from the count reel's stop to the battle going on.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "engine/Files.h"

using namespace TARN;

namespace {

// Frames of updatePopup until the count reel stops (that frame included); -1 if it never does.
int framesToStop(Popup_Lottery* p)
{
    for (int f = 1; f <= 2000; ++f) {
        p->updatePopup();
        if (!p->countReelTurning()) return f;
    }
    return -1;
}

}  // namespace

class Popup_LotteryTest : public BattleFixture {
protected:
    Popup_Lottery* open(int row, int r)
    {
        Popup_Lottery* p = Popup_Lottery::getShared();
        p->setPopup(true);
        p->startSpin(row, r);
        return p;
    }
};

TEST_F(Popup_LotteryTest, EveryMemberHasItsStartValueBeforeTheFirstOpen)
{
    Popup_Lottery* p = Popup_Lottery::getShared();
    EXPECT_FALSE(p->isPopup());
    EXPECT_EQ(p->stampFrames(), -1);
    EXPECT_EQ(p->closeFrames(), 0);
    EXPECT_EQ(p->zoomFrames(), 0);
    EXPECT_FALSE(p->itemReelTurning());
    EXPECT_FALSE(p->countReelTurning());
    const Popup_Lottery::Prize& start = Popup_Lottery::PRIZE_DATA[p->prizeRow()][p->prizeCol()];
    EXPECT_EQ(p->itemReelPos(), start.item * 70);
    EXPECT_EQ(p->itemReelTarget(), p->itemReelPos());
    EXPECT_EQ(p->countReelPos(), start.countIndex * 70);
    EXPECT_EQ(p->countReelTarget(), p->countReelPos());
    EXPECT_EQ(p->updatePopup(), 0);
    EXPECT_EQ(p->drawPopup(), 0);
    eng::Touch t;
    EXPECT_EQ(p->doTouchBegan(&t), 0);
    EXPECT_EQ(p->doTouchMoved(&t), 0);
    EXPECT_EQ(p->doTouchEnded(&t), 0);
}

TEST_F(Popup_LotteryTest, ColumnOddsByFixedDraws)
{
    const struct {
        int r, column;
    } cases[] = {{0, 4}, {1, 3}, {9, 3}, {10, 2}, {19, 2}, {20, 1}, {34, 1}, {35, 0}, {99, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        Popup_Lottery* p = open(1, c.r);
        EXPECT_EQ(p->prizeRow(), 1);
        EXPECT_EQ(p->prizeCol(), c.column);
    }
    int perColumn[5] = {0, 0, 0, 0, 0};
    for (int r = 0; r < 100; ++r) ++perColumn[Popup_Lottery::columnOfDraw(r)];
    EXPECT_EQ(std::vector<int>(perColumn, perColumn + 5), (std::vector<int>{65, 15, 10, 9, 1}));
}

TEST_F(Popup_LotteryTest, EachReelTurnsExactlyFiveWholeTurnsEvenWhenThePrizeRepeats)
{
    Popup_Lottery* p = open(2, 50);  // item 2, count index 0
    ASSERT_GT(framesToStop(p), 0);
    EXPECT_EQ(p->itemReelPos(), 2 * 70 + 1750);
    EXPECT_EQ(p->countReelPos(), 0 * 70 + 3150);
    for (int spin = 0; spin < 2; ++spin) {
        SCOPED_TRACE(spin);
        // The next opening, without waiting for this one's close.
        p->setPopup(false);
        p->setPopup(true);
        p->startSpin(2, 50);
        // Back to the same cells without their turns, then the whole way round again.
        EXPECT_EQ(p->itemReelPos(), 140);
        EXPECT_EQ(p->countReelPos(), 0);
        EXPECT_EQ(p->itemReelTarget() - p->itemReelPos(), 5 * 350);
        EXPECT_EQ(p->countReelTarget() - p->countReelPos(), 5 * 630);
        int travelled = 0, last = p->itemReelPos(), maxSpeed = 0;
        for (int f = 0; f < 2000 && p->countReelTurning(); ++f) {
            p->updatePopup();
            travelled += p->itemReelPos() - last;
            last = p->itemReelPos();
            maxSpeed = std::max(maxSpeed, p->countReelSpeed());
        }
        EXPECT_EQ(travelled, 1750);
        EXPECT_EQ(maxSpeed, 20);
        EXPECT_FALSE(p->itemReelTurning());
        EXPECT_EQ(p->itemReelSpeed(), 0);
        EXPECT_EQ(p->countReelSpeed(), 0);
    }
}

TEST_F(Popup_LotteryTest, ThePrizeOfTheStoppedReelsIsPaidOnce)
{
    const struct {
        const char* name;
        int row, r;
        int item;  // 0-3 stock, 4 tickets
        int amount;
    } cases[] = {
        {"row 0, column 4", 0, 0, 0, 1}, {"row 1, column 4", 1, 0, 1, 1},  {"row 2, column 4", 2, 0, 2, 1},
        {"row 3, column 4", 3, 0, 3, 1}, {"row 4, column 4", 4, 0, 4, 1},  {"row 0, column 1", 0, 25, 0, 2},
        {"row 4, column 3", 4, 5, 4, 2}, {"row 3, column 0", 3, 50, 4, 1}, {"row 1, column 1", 1, 20, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int32_t& s : g->itemStock) s = 0;
        g->lotteryTickets = 0;
        Popup_Lottery* p = open(c.row, c.r);
        ASSERT_GT(framesToStop(p), 0);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(g->itemStock[k], k == c.item ? c.amount : 0) << k;
        EXPECT_EQ(g->lotteryTickets, c.item == 4 ? c.amount : 0);
        // Nothing more is paid while the stamp falls and the popup closes.
        for (int f = 0; f < 80; ++f) p->updatePopup();
        EXPECT_FALSE(p->isPopup());
        EXPECT_EQ(g->lotteryTickets, c.item == 4 ? c.amount : 0);
    }
}

// The view's pixel width of the reels' white background in the last frame drawn.
static float whiteWidth(eng::Backend& b)
{
    for (const eng::DrawCall& d : b.recorded())
        if (d.kind == eng::DrawCall::SolidRect && d.color.r == 1 && d.color.g == 1 && d.color.b == 1 && d.color.a == 1)
            return std::fabs(d.x1 - d.x0);
    return -1;
}

TEST_F(Popup_LotteryTest, TheZoomScalesEverythingItDrawsAboutTheCentre)
{
    Popup_Lottery* p = Popup_Lottery::getShared();
    // Opened in the host's logic after its update: the first frame draws at 0.15.
    p->setPopup(true);
    p->setdoLottery();
    std::vector<float> scales, widths;
    for (int frame = 1; frame <= 12; ++frame) {
        if (frame > 1) p->updatePopup();
        backend().clearRecorded();
        backend().beginFrame(false);
        EXPECT_EQ(p->drawPopup(), 1);
        backend().endFrame();
        scales.push_back(p->zoomScale());
        widths.push_back(whiteWidth(backend()));
    }
    const float want[12] = {0.15f, 0.25f, 0.35f, 0.45f, 0.55f, 0.65f, 0.75f, 0.85f, 0.95f, 1.05f, 1.0f, 1.0f};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_NEAR(scales[size_t(i)], want[i], 1e-5);
        EXPECT_NEAR(widths[size_t(i)], 200 * want[i], 0.01);
    }
    // Scaled about the screen centre: the background's left edge at 480 - 100 x scale.
    backend().clearRecorded();
    p->setPopup(false);
    p->setPopup(true);
    backend().beginFrame(false);
    p->drawPopup();
    backend().endFrame();
    for (const eng::DrawCall& d : backend().recorded())
        if (d.kind == eng::DrawCall::SolidRect && d.color.a == 1 && d.color.r == 1) {
            EXPECT_NEAR(std::min(d.x0, d.x1), 480 - 100 * 0.15f, 0.01);
            EXPECT_NEAR(std::min(d.y0, d.y1), 270 - 100 * 0.15f, 0.01);
        }
}

TEST_F(Popup_LotteryTest, PicturesThatFailToLoadAreNotDrawn)
{
    Popup_Lottery::destroyShared();
    eng::Files::shared().setPackageRoot(temp().path() + "empty/");
    Popup_Lottery* p = open(0, 50);
    eng::Files::shared().setPackageRoot(VORNHOLD_PACK_DIR);
    backend().clearRecorded();
    backend().beginFrame(false);
    EXPECT_EQ(p->drawPopup(), 1);
    backend().endFrame();
    int pictures = 0;
    for (const eng::DrawCall& d : backend().recorded()) pictures += d.kind == eng::DrawCall::Quads && d.textureId != 0;
    // Only the count reel's digits (the number font is the game's, loaded at start) could draw.
    EXPECT_EQ(pictures, 0);
    EXPECT_GT(framesToStop(p), 0);
}

// The battle stands still from the opening to the close and goes on in the frame after the
// 51st closing frame; the popup carries on over a battle screen built anew.
class Popup_LotteryBattleTest : public BattleRunFixture {};

TEST_F(Popup_LotteryBattleTest, TheTimelineFromTheCountReelsStopToTheBattleGoingOn)
{
    g->teachingStep = 28;
    XOBJ* h = hero();
    ASSERT_NE(h, nullptr);
    auto* craft = static_cast<CHero*>(h);
    craft->DoUpgradeLogic(LEVUP_LOTTERY, 0);
    Popup_Lottery* p = Popup_Lottery::getShared();
    ASSERT_TRUE(p->isPopup());
    EXPECT_EQ(g->lotteryOpens, 1);
    const int tickets = g->lotteryTickets;
    int stock = 0;
    for (int32_t s : g->itemStock) stock += s;

    int stopFrame = -1, resumeFrame = -1;
    for (int frame = 1; frame <= 400 && resumeFrame < 0; ++frame) {
        if (frame == 40) run = std::make_unique<ST_RUN>(GST_RUN);  // the pause and back
        const bool moved = run->logicFrame();
        if (stopFrame < 0 && !p->countReelTurning()) {
            stopFrame = frame;
            EXPECT_EQ(p->stampFrames(), 10);
            EXPECT_EQ(p->closeFrames(), 1);
            int now = 0;
            for (int32_t s : g->itemStock) now += s;
            EXPECT_GT(now + g->lotteryTickets, stock + tickets);  // paid in this frame
        }
        if (stopFrame > 0) {
            const int after = frame - stopFrame;
            if (after >= 1 && after <= 10) {
                EXPECT_EQ(p->stampFrames(), 10 - after);
                EXPECT_EQ(p->closeFrames(), 1);
            }
            if (after > 10 && after < 61) {
                EXPECT_EQ(p->closeFrames(), after - 9);
                EXPECT_TRUE(p->isPopup());
            }
            if (after == 61) {
                EXPECT_FALSE(p->isPopup());
                EXPECT_EQ(p->closeFrames(), 0);
            }
        }
        if (moved)
            resumeFrame = frame;
        else
            EXPECT_TRUE(stopFrame < 0 || frame <= stopFrame + 61) << frame;
    }
    ASSERT_GT(stopFrame, 40);
    EXPECT_EQ(resumeFrame, stopFrame + 62);
    EXPECT_EQ(p->stampFrames(), 0);  // the stamp's last size stays until the next opening
}

TEST_F(Popup_LotteryBattleTest, TouchesOfEveryKindAreSwallowedOnlyWhileOpen)
{
    Popup_Lottery* p = Popup_Lottery::getShared();
    eng::Touch t;
    t.x = 10;
    t.y = 500;
    for (bool open : {true, false}) {
        p->setPopup(open);
        EXPECT_EQ(p->doTouchBegan(&t), open ? 1 : 0);
        EXPECT_EQ(p->doTouchMoved(&t), open ? 1 : 0);
        EXPECT_EQ(p->doTouchEnded(&t), open ? 1 : 0);
    }
}
