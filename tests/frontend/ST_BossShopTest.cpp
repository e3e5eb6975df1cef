// The craft hangar: the preview set up for each craft, the carousel's snap points, its shade and
// scale by distance, and the side panel.
#include <vector>

#include "AnimPlayer.h"
#include "BossFrontFixture.h"
#include "CParticleList.h"
#include "CTransmitter.h"
#include "GameReset.h"
#include "ST_BossShop.h"
#include "Wingman.h"

using TARN::ST_BossShop;

namespace {

constexpr int kForm = TARN::UI_FORM_HANGAR;

// The observer records in clears the side passed to each particle clear, so a test can tell a
// preview that was rebuilt from one that was left alone.
class BossShopTest : public BossFrontTest {
protected:
    void SetUp() override
    {
        BossFrontTest::SetUp();
        TARN::CTransmitter::s_clearObserver = [this](int side) { clears.push_back(side); };
    }
    void TearDown() override
    {
        // The observer is static and its lambda holds this fixture's address, so it is taken out
        // here; otherwise a later clear would write through a dangling pointer.
        TARN::CTransmitter::s_clearObserver = nullptr;
        BossFrontTest::TearDown();
    }
    ST_BossShop* open() { return enter<ST_BossShop>(TARN::GST_BOSS_SHOP); }
    float carouselY() const { return float(rect(kForm, ST_BossShop::BLOCK_CAROUSEL, 1) + 20); }
    // Drags the carousel from its place to x and lets go.
    void dragTo(ST_BossShop* s, int x) { drag(s, 480, carouselY(), float(x - s->m_carouselX), 0); }
    // Steps logic() until the snap ends and returns the frame count. The bound of 200 turns a snap
    // that does not end into a wrong count instead of a hang.
    int glide(ST_BossShop* s)
    {
        int frames = 0;
        while (s->m_bSnapping && frames < 200) {
            s->logic();
            ++frames;
        }
        return frames;
    }
    TARN::CTransmitter* gun() const { return TARN::CTransmitter::getInstance(); }
    TARN::Wingman* wing() const { return TARN::Wingman::getInstance(); }
    std::vector<int> clears;
};

}  // namespace

TEST_F(BossShopTest, EntryShowsCraftFiveWithItsGunAndWingman)
{
    // Stands for an earlier visit: entry has to replace both values, or choice 2 and craft 7 would
    // carry over.
    game->planeChoice = 2;
    game->curPlaneId = 7;
    ST_BossShop* s = open();
    EXPECT_EQ(game->planeChoice, 0);
    EXPECT_EQ(game->curPlaneId, 5);
    EXPECT_EQ(s->m_carouselX, 480);
    EXPECT_EQ(gun()->m_emitRow, 3);
    EXPECT_EQ(gun()->m_bFire, 1);
    // Weapon kind 0 at level 2 gives row 16 + 3 x 0 + 2 = 18.
    EXPECT_EQ(wing()->currentRow(), 18);
    EXPECT_EQ(wing()->m_bFire, 1);
    EXPECT_EQ(wing()->m_wingLevel, 2);
    EXPECT_EQ(wing()->m_wingActionId, 2);
    EXPECT_EQ(game->objMgr->m_hero, gun()->getOwner());
}

TEST_F(BossShopTest, EachChoiceSetsUpItsPreview)
{
    // wingAction follows 3 x kind + 2, so kinds 0, 1 and 2 give 2, 5 and 8. actionId is a separate
    // value: for choice 2 it is 6 while wingAction is 8.
    struct Row {
        int choice, craft, gunRow, gunFire, kind, wingRow, wingFire, wingAction, actionId, heroAction;
    };
    // Choice 2 leaves the gun's emitter row of the choice before it (here choice 1's, 7); the
    // wingman fires from the row of its weapon kind and level (16 + 3 x kind + level).
    const Row rows[] = {
        {1, 6, 7, 1, 1, 21, 1, 5, 5, 44},
        {2, 7, 7, 0, 2, 24, 0, 8, 6, 45},
        {0, 5, 3, 1, 0, 18, 1, 2, 2, 0},
    };
    ST_BossShop* s = open();
    // The rows run on one screen and their order counts: choice 2 has to come right after choice 1
    // to inherit its gun row.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.choice);
        clears.clear();
        // Sets the choice directly, so the preview is checked without a drag or a glide.
        s->m_carouselChoice = r.choice;
        s->updatePlaneType();
        EXPECT_EQ(clears, (std::vector<int>{TARN::PARTICLE_OWNER_ALL}));
        EXPECT_EQ(game->curPlaneId, r.craft);
        EXPECT_EQ(gun()->m_emitRow, r.gunRow);
        EXPECT_EQ(gun()->m_bFire, r.gunFire);
        EXPECT_EQ(game->wingmanWeaponKind, r.kind);
        EXPECT_EQ(wing()->m_wingLevel, 2);
        EXPECT_EQ(wing()->currentRow(), r.wingRow);
        EXPECT_EQ(wing()->m_bFire, r.wingFire);
        EXPECT_EQ(wing()->m_wingActionId, r.wingAction);
        EXPECT_EQ(game->wingmanActionId, r.actionId);
        ASSERT_NE(s->m_heroPlayer, nullptr);
        EXPECT_EQ(s->m_heroPlayer->getActionID(), r.heroAction);
    }
}

TEST_F(BossShopTest, SnapBackToCraftFiveKeepsThePreview)
{
    ST_BossShop* s = open();
    dragTo(s, 250);
    ASSERT_EQ(s->m_carouselX, 250);
    // Drops the clears made on entry, so that any left at the end come from the glide.
    clears.clear();
    // From 250 to 270 is 20 pixels in 2 frames, and the next test's snap from 120 to 90 is 30
    // pixels in 3: ten pixels a frame on average.
    EXPECT_EQ(glide(s), 2);
    EXPECT_EQ(s->m_carouselX, 270);
    EXPECT_EQ(s->m_carouselChoice, 0);
    // Choice 0 is already the applied one, so the snap ends without rebuilding the preview.
    EXPECT_TRUE(clears.empty());
    EXPECT_EQ(game->planeChoice, 0);
}

TEST_F(BossShopTest, SnapToCraftSixRebuildsThePreview)
{
    ST_BossShop* s = open();
    dragTo(s, 120);
    ASSERT_EQ(s->m_carouselX, 120);
    clears.clear();
    EXPECT_EQ(glide(s), 3);
    EXPECT_EQ(s->m_carouselX, 90);
    EXPECT_EQ(clears, (std::vector<int>{TARN::PARTICLE_OWNER_ALL}));
    EXPECT_EQ(game->planeChoice, 1);
    EXPECT_EQ(game->curPlaneId, 6);
    EXPECT_EQ(s->m_appliedChoice, 1);
}

TEST_F(BossShopTest, CraftSevenThenStartLeavesWingmanActionSix)
{
    ST_BossShop* s = open();
    dragTo(s, 440);
    glide(s);
    ASSERT_EQ(s->m_carouselX, 450);
    EXPECT_EQ(game->planeChoice, 2);
    tap(s, kForm, ST_BossShop::BLOCK_START);
    EXPECT_EQ(pending(), TARN::GST_LOAD);
    // The action that choice 2 set has to outlast the change to the loading screen.
    EXPECT_EQ(game->wingmanActionId, 6);
    EXPECT_EQ(game->curPlaneId, 7);
}

TEST_F(BossShopTest, NoGlideOutsideTheSnapIntervals)
{
    ST_BossShop* s = open();
    for (int x : {700, 0, 541}) {
        SCOPED_TRACE(x);
        s->m_carouselX = x;
        // Raised by hand, without a drag: a single logic() has to lower it again and leave the
        // position alone.
        s->m_bSnapping = true;
        s->logic();
        EXPECT_EQ(s->m_carouselX, x);
        EXPECT_FALSE(s->m_bSnapping);
    }
}

TEST_F(BossShopTest, DragWrapsTheRing)
{
    ST_BossShop* s = open();
    s->m_carouselX = 20;
    drag(s, 480, carouselY(), -50, 0);
    // 20 - 50 = -30 wraps to 930 on a ring 960 long. The other two crafts sit 320 and 640 further
    // on, so 1250 and 1570 wrap to 290 and 610.
    EXPECT_EQ(s->m_carouselX, 930);
    EXPECT_EQ(s->craftX(1), 290);
    EXPECT_EQ(s->craftX(2), 610);
}

TEST_F(BossShopTest, ShadeAndScaleByDistance)
{
    struct Case {
        int x, shade;
        float scale;
    };
    // The distance d is taken from x 480. The shades fit 255 x (1 - d / 270): 180 gives 85, and
    // 270 or more gives 0. The scale is 1 - d / 360 with d held at 320, so x 0, which is 480 away,
    // gets the same scale as x 800 instead of a negative one.
    const Case cases[] = {
        {480, 255, 1.0f},
        {300, 85, 0.5f},
        {660, 85, 0.5f},
        {750, 0, 0.25f},
        {800, 0, 1.0f - 320.0f / 360.0f},
        {0, 0, 1.0f - 320.0f / 360.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(ST_BossShop::craftShade(c.x), c.shade);
        EXPECT_FLOAT_EQ(ST_BossShop::craftScale(c.x), c.scale);
    }
}

TEST_F(BossShopTest, SidePanelTakesTheTouchesUntilClosed)
{
    ST_BossShop* s = open();
    tap(s, kForm, ST_BossShop::BLOCK_PANEL_OPEN);
    ASSERT_TRUE(s->m_bPanelOpen);
    eng::Touch b = at(kForm, ST_BossShop::BLOCK_PANEL_BUTTON0 + 1);
    // The press is sent apart from its release, so that the tint can be read while the finger is
    // down.
    s->touchBegan(&b);
    EXPECT_EQ(game->uiData->getPlayer(kForm, ST_BossShop::BLOCK_PANEL_BUTTON0 + 1)->m_transparency, int(0xff888888u));
    s->touchEnded(&b);
    EXPECT_EQ(game->uiData->getPlayer(kForm, ST_BossShop::BLOCK_PANEL_BUTTON0 + 1)->m_transparency, -1);
    // The carousel and the start button ignore touches while it is open.
    drag(s, 480, carouselY(), -200, 0);
    EXPECT_EQ(s->m_carouselX, 480);
    tap(s, kForm, ST_BossShop::BLOCK_START);
    // The pending state is still this screen's own, so the tap asked for no change.
    EXPECT_EQ(pending(), TARN::GST_BOSS_SHOP);
    tap(s, kForm, ST_BossShop::BLOCK_PANEL_CLOSE);
    EXPECT_FALSE(s->m_bPanelOpen);
    tap(s, kForm, ST_BossShop::BLOCK_BACK);
    EXPECT_EQ(pending(), TARN::GST_SEL_BOSS_LEVEL);
}
