// The roulette wheel over a small host screen that follows the popup protocol: the weighted
// sectors, the first spin's stop with its reward and save in the same frame, the speed profile,
// the next spin's start, the tickets, and the touches it swallows while open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "AnimPlayer.h"
#include "BlockTouch.h"
#include "CGame.h"
#include "GameReset.h"
#include "GameState.h"
#include "HeadlessEngine.h"
#include "Image.h"
#include "Popup_RouletteLottery.h"
#include "Recorder.h"
#include "UIData.h"
#include "engine/Clock.h"

using namespace TARN;

namespace {

// A host: the popup's calls first, its own work only when the popup did not take the call.
class TestHost : public GameState {
public:
    TestHost() : GameState(GST_MAIN_MENU) {}
    void logic() override
    {
        if (Popup_RouletteLottery::getShared()->updatePopup() != 0) return;
        ++ownLogic;
    }
    void paint() override { Popup_RouletteLottery::getShared()->drawPopup(); }
    bool touchBegan(eng::Touch* t) override
    {
        if (Popup_RouletteLottery::getShared()->doTouchBegan(t) == 0) ++ownTouches;
        return true;
    }
    void touchMoved(eng::Touch* t) override
    {
        if (Popup_RouletteLottery::getShared()->doTouchMoved(t) == 0) ++ownTouches;
    }
    void touchEnded(eng::Touch* t) override
    {
        if (Popup_RouletteLottery::getShared()->doTouchEnded(t) == 0) ++ownTouches;
    }
    int ownLogic = 0;
    int ownTouches = 0;
};

}  // namespace

class Popup_RouletteLotteryTest : public testsupport::HeadlessEngine {
protected:
    void SetUp() override
    {
        HeadlessEngine::SetUp();
        g = CGame::getInstance();
        g->drawScaleX = g->drawScaleY = 1.0f;
        testsupport::makeManagers();
        g->imgShuziss = new Image("gui_pic/shuziss.gifppic");
        g->effectsOn = false;
        g->coins = 0;
        g->lotteryTickets = 3;
        for (int32_t& s : g->itemStock) s = 0;
        g->planeOwned[0] = g->planeOwned[1] = 1;
        Popup_RouletteLottery::destroyShared();
        host = std::make_unique<TestHost>();
        p = Popup_RouletteLottery::getShared();
        p->setPopup(true);
    }
    void TearDown() override
    {
        host.reset();
        Popup_RouletteLottery::destroyShared();
        delete g->imgShuziss;
        g->imgShuziss = nullptr;
        testsupport::freeManagers();
        HeadlessEngine::TearDown();
    }

    eng::Touch at(int block) const { return testsupport::blockCentre(*g->uiData, UI_FORM_ROULETTE, block); }
    void tap(int block)
    {
        eng::Touch t = at(block);
        host->touchBegan(&t);
        host->touchEnded(&t);
    }
    // A seed whose first draw of 0-99 lands in [lo, hi).
    static long seedDrawing(int lo, int hi)
    {
        for (long s = 1;; ++s) {
            eng::srand48(s);
            const int r = int(static_cast<unsigned long>(eng::lrand48()) % 100);
            if (r >= lo && r < hi) {
                eng::srand48(s);
                return s;
            }
        }
    }
    int tint(int block) const
    {
        const AnimPlayer* pl = g->uiData->getPlayer(UI_FORM_ROULETTE, block);
        return pl ? pl->m_transparency : 0;
    }
    bool saved() const { return std::filesystem::exists(Recorder::savePath()); }

    CGame* g = nullptr;
    Popup_RouletteLottery* p = nullptr;
    std::unique_ptr<TestHost> host;
};

TEST_F(Popup_RouletteLotteryTest, SectorsByTheirWeights)
{
    const struct {
        int r, sector;
    } cases[] = {{0, 0},  {11, 0}, {12, 1}, {23, 1}, {24, 2}, {63, 2}, {64, 4}, {69, 4},
                 {70, 5}, {73, 5}, {74, 6}, {77, 6}, {78, 7}, {79, 8}, {80, 9}, {99, 9}};
    for (const auto& c : cases) EXPECT_EQ(Popup_RouletteLottery::sectorOfDraw(c.r), c.sector) << c.r;
    std::vector<int> count(10, 0);
    int total = 0;
    for (int r = 0; r < 100; ++r) ++count[size_t(Popup_RouletteLottery::sectorOfDraw(r))];
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(count[size_t(i)], Popup_RouletteLottery::ROULETTE_WEIGHT_DATA[i]) << i;
        total += Popup_RouletteLottery::ROULETTE_WEIGHT_DATA[i];
    }
    EXPECT_EQ(total, 100);
    EXPECT_EQ(count[3], 0);
}

TEST_F(Popup_RouletteLotteryTest, TheFirstSpinToSectorTwoStopsAt1872After96FramesWithItsRewardAndSave)
{
    EXPECT_EQ(p->curLottery(), 0);
    EXPECT_TRUE(p->isRewardGiven());
    ASSERT_FALSE(saved());
    seedDrawing(24, 64);
    tap(Popup_RouletteLottery::BLOCK_SPIN);
    EXPECT_EQ(g->lotteryTickets, 2);
    ASSERT_TRUE(p->isTurning());
    EXPECT_EQ(p->turnAngle(), 18);
    EXPECT_EQ(p->turnTarget(), 1872);
    std::vector<int> speeds;
    int frames = 0;
    while (p->isTurning() && frames < 500) {
        EXPECT_FALSE(saved());
        EXPECT_EQ(g->coins, 0);
        host->logic();
        ++frames;
        speeds.push_back(p->turnSpeed());
    }
    EXPECT_EQ(frames, 96);
    EXPECT_EQ(p->turnAngle(), 1872);
    EXPECT_EQ(p->curLottery(), 2);
    // Paid and saved in the frame the wheel stopped.
    EXPECT_EQ(g->coins, 1000);
    EXPECT_TRUE(p->isRewardGiven());
    ASSERT_TRUE(saved());
    // The save holds the reward and the ticket taken at the start.
    g->coins = 0;
    g->lotteryTickets = 9;
    Recorder::readGameData();
    EXPECT_EQ(g->coins, 1000);
    EXPECT_EQ(g->lotteryTickets, 2);
    // Nothing more is paid in the frames after.
    for (int f = 0; f < 10; ++f) host->logic();
    EXPECT_EQ(g->coins, 1000);
    EXPECT_EQ(host->ownLogic, 0);

    // The speed profile: up by 3 to 35 while more than 300 degrees remain, then down by 3 to 3;
    // the last step is cut to land on the target.
    ASSERT_GE(speeds.size(), 20u);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(speeds[size_t(i)], 3 * (i + 1)) << i;
    EXPECT_EQ(speeds[11], 35);
    size_t brake = 11;
    while (brake < speeds.size() && speeds[brake] == 35) ++brake;
    ASSERT_LT(brake, speeds.size());
    for (size_t i = brake; i + 1 < speeds.size(); ++i) {
        EXPECT_EQ(speeds[i], std::max(3, 35 - 3 * int(i - brake + 1))) << i;
    }
    EXPECT_EQ(speeds.back(), 0);
}

TEST_F(Popup_RouletteLotteryTest, EachSpinStartsEighteenDegreesPastTheLastStop)
{
    for (int r : {5, 90, 75, 30}) {
        SCOPED_TRACE(r);
        const int before = p->curLottery();
        p->startSpin(r);
        EXPECT_EQ(p->turnAngle(), before * 36 + 18);
        while (p->isTurning()) host->logic();
        EXPECT_EQ(p->turnAngle(), p->curLottery() * 36 + 1800);
        EXPECT_EQ(p->turnAngle() % 360, (p->curLottery() * 36) % 360);
    }
}

TEST_F(Popup_RouletteLotteryTest, EverySectorPaysItsReward)
{
    const struct {
        int r;
        int coins, item, count;
    } cases[] = {{0, 5000, -1, 0}, {12, 0, 3, 1},  {24, 1000, -1, 0}, {64, 0, 2, 2},    {70, 0, 1, 3},
                 {74, 0, 0, 4},    {78, 0, -1, 0}, {79, 0, -1, 0},    {80, 2000, -1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        g->coins = 0;
        for (int32_t& s : g->itemStock) s = 0;
        p->startSpin(c.r);
        while (p->isTurning()) host->logic();
        host->logic();
        EXPECT_EQ(g->coins, c.coins);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(g->itemStock[k], k == c.item ? c.count : 0) << k;
        EXPECT_EQ(g->planeOwned[0], 1);
        EXPECT_EQ(g->planeOwned[1], 1);
    }
}

TEST_F(Popup_RouletteLotteryTest, WithoutATicketTheSpinButtonOnlyRestoresItsTint)
{
    g->lotteryTickets = 0;
    eng::Touch t = at(Popup_RouletteLottery::BLOCK_SPIN);
    host->touchBegan(&t);
    EXPECT_EQ(tint(Popup_RouletteLottery::BLOCK_SPIN), int(0xff888888u));
    host->touchEnded(&t);
    EXPECT_FALSE(p->isTurning());
    EXPECT_EQ(g->lotteryTickets, 0);
    EXPECT_EQ(tint(Popup_RouletteLottery::BLOCK_SPIN), -1);
    EXPECT_EQ(host->ownTouches, 0);
    host->logic();
    EXPECT_FALSE(saved());
}

TEST_F(Popup_RouletteLotteryTest, WhileOpenItSwallowsEveryTouchAlsoWhileTheWheelTurns)
{
    p->startSpin(50);
    ASSERT_TRUE(p->isTurning());
    // The close button does not answer during the spin, nor does anything beneath the popup.
    tap(Popup_RouletteLottery::BLOCK_CLOSE);
    eng::Touch elsewhere;
    elsewhere.x = elsewhere.prevX = 20;
    elsewhere.y = elsewhere.prevY = 20;
    host->touchBegan(&elsewhere);
    host->touchMoved(&elsewhere);
    host->touchEnded(&elsewhere);
    EXPECT_TRUE(p->isPopup());
    EXPECT_EQ(host->ownTouches, 0);
    // A second spin cannot start on top of the first.
    const int tickets = g->lotteryTickets;
    tap(Popup_RouletteLottery::BLOCK_SPIN);
    EXPECT_EQ(g->lotteryTickets, tickets);

    while (p->isTurning()) host->logic();
    tap(Popup_RouletteLottery::BLOCK_CLOSE);
    EXPECT_FALSE(p->isPopup());
    // Closed, it takes nothing: the host's own touches and logic run.
    tap(Popup_RouletteLottery::BLOCK_CLOSE);
    host->logic();
    EXPECT_EQ(host->ownTouches, 2);
    EXPECT_EQ(host->ownLogic, 1);
}

TEST_F(Popup_RouletteLotteryTest, ASpinGoesOnInTheNextHostAndAReopenedPopupShowsTheWheelAsItWasLeft)
{
    p->startSpin(90);  // sector 9
    for (int f = 0; f < 30; ++f) host->logic();
    const int angle = p->turnAngle();
    // The host leaves; no host steps the wheel meanwhile.
    host.reset();
    EXPECT_EQ(p->turnAngle(), angle);
    host = std::make_unique<TestHost>();
    while (p->isTurning()) host->logic();
    host->logic();
    EXPECT_EQ(g->coins, 2000);
    tap(Popup_RouletteLottery::BLOCK_CLOSE);
    ASSERT_FALSE(p->isPopup());
    p->setPopup(true);
    EXPECT_EQ(p->turnAngle(), 9 * 36 + 1800);
    EXPECT_EQ(p->curLottery(), 9);
    EXPECT_FALSE(p->isTurning());
    EXPECT_EQ(g->lotteryTickets, 3);
}

// The wheel's picture agrees with the stops: at angle i x 36 the pointer stands on sector i,
// whose colour is the one the pack step gives it; and the popup reads well over its host.
TEST_F(Popup_RouletteLotteryTest, TheSectorUnderThePointerIsTheOneChosen)
{
    const eng::Color4B want[10] = {{0xc0, 0x80, 0x30, 255}, {0xc0, 0xc0, 0x40, 255}, {0x30, 0xa0, 0x60, 255},
                                   {0x50, 0x58, 0x68, 255}, {0xe0, 0x80, 0x30, 255}, {0x40, 0xa0, 0xc0, 255},
                                   {0xc0, 0x40, 0x40, 255}, {0x80, 0x50, 0xb0, 255}, {0x30, 0x70, 0xc0, 255},
                                   {0x2a, 0x8a, 0x8a, 255}};
    int wheel[4] = {0, 0, 0, 0};
    g->uiData->getBlock(UI_FORM_ROULETTE, Popup_RouletteLottery::BLOCK_WHEEL, wheel);
    const int cx = wheel[0] + wheel[2] / 2, probeY = wheel[1] + 90;  // inside the wheel, under the pointer
    for (int sector : {0, 2, 5, 9}) {
        SCOPED_TRACE(sector);
        p->startSpin(sector == 0 ? 0 : sector == 2 ? 30 : sector == 5 ? 71 : 85);
        while (p->isTurning()) host->logic();
        ASSERT_EQ(p->curLottery(), sector);
        backend().beginFrame(true);
        host->paint();
        backend().endFrame();
        if (const char* keep = std::getenv("VORNHOLD_KEEP_SHOT")) backend().screenshot(keep);
        // Under the popup's dim: the sector's colour at the wheel's full brightness, mixed with
        // nothing else since the wheel is drawn after the dim.
        const eng::Color4B c = backend().pixel(cx, probeY);
        EXPECT_NEAR(c.r, want[sector].r, 3);
        EXPECT_NEAR(c.g, want[sector].g, 3);
        EXPECT_NEAR(c.b, want[sector].b, 3);
    }
}
