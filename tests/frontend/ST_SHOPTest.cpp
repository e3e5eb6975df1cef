#include <gtest/gtest.h>

#include <filesystem>

#include "G_ButtonGroup.h"
#include "MenuShopFixture.h"
#include "ST_SHOP.h"
#include "engine/Backend.h"

using namespace TARN;

namespace {

const int kShopPressed = int(0xff999999u);

class ST_SHOPTest : public MenuShopFixture {
protected:
    ST_SHOP* shop() const { return static_cast<ST_SHOP*>(m_screen); }
    ST_SHOP* enterShop() { return enter<ST_SHOP>(GST_SHOP); }
    int rect(int block, int i) const
    {
        int r[4] = {0, 0, 0, 0};
        g->uiData->getBlock(UI_FORM_SHOP, block, r);
        return r[i];
    }
};

TEST_F(ST_SHOPTest, TabArrowsCycleTheCrafts)
{
    struct Case {
        int block;
        int tabs[3];
        int crafts[3];
    } cases[] = {
        {17, {2, 0, 1}, {6, 7, 5}},
        {18, {0, 2, 1}, {7, 6, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        enterShop();
        EXPECT_EQ(shop()->m_shopTab, 1);
        EXPECT_EQ(g->curPlaneId, 5);
        for (int i = 0; i < 3; ++i) {
            eng::Touch t = at(UI_FORM_SHOP, c.block);
            m_screen->touchBegan(&t);
            EXPECT_EQ(tint(UI_FORM_SHOP, c.block), kShopPressed);
            m_screen->touchEnded(&t);
            EXPECT_EQ(tint(UI_FORM_SHOP, c.block), -1);
            EXPECT_EQ(shop()->m_shopTab, c.tabs[i]);
            EXPECT_EQ(g->curPlaneId, c.crafts[i]);
        }
    }
}

TEST_F(ST_SHOPTest, TheShopOpensOnCraftFiveOrOnTheTabItIsGiven)
{
    struct Case {
        int startTab;
        int tab;
        int craft;
    } cases[] = {{-1, 1, 5}, {0, 0, 7}, {2, 2, 6}, {7, 1, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startTab);
        g->curPlaneId = 7;  // chosen on an earlier visit
        g->wingmanActionId = 3;
        g->shopStartTab = c.startTab;
        g->dialogPending = true;
        enterShop();
        EXPECT_EQ(shop()->m_shopTab, c.tab);
        EXPECT_EQ(g->curPlaneId, c.craft);  // the craft of the tab shown
        EXPECT_EQ(g->shopStartTab, -1);
        EXPECT_EQ(g->wingmanActionId, 0);
        EXPECT_FALSE(g->dialogPending);
    }
}

TEST_F(ST_SHOPTest, UpgradePricesByCraftAndLevel)
{
    struct Case {
        int tab;
        int level;
        int price;
    } cases[] = {
        {1, 0, 1000}, {1, 1, 10000}, {1, 2, -1}, {2, 0, 5000}, {2, 1, 50000}, {2, 2, -1},
        {0, 0, 5000}, {0, 1, 50000}, {0, 2, -1}, {1, -1, -1},  {1, 9, -1},
    };
    enterShop();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << " level " << c.level);
        while (shop()->m_shopTab != c.tab) tap(UI_FORM_SHOP, 17);
        g->planeUpgradeLevel[g->curPlaneId - 5] = c.level;
        EXPECT_EQ(ST_SHOP::nextLevelPrice(), c.price);
        g->coins = 60000;
        tap(UI_FORM_SHOP, 28);
        EXPECT_EQ(g->planeUpgradeLevel[g->curPlaneId - 5], c.price < 0 ? c.level : c.level + 1);
        EXPECT_EQ(g->coins, c.price < 0 ? 60000 : 60000 - c.price);
        screenFrame();  // the price panel and the level mark stay inside their tables
    }
}

TEST_F(ST_SHOPTest, AnUpgradeSavesWhetherOrNotItWasBought)
{
    const std::string save = Recorder::savePath();
    enterShop();
    g->coins = 999;
    std::filesystem::remove(save);
    tap(UI_FORM_SHOP, 28);
    EXPECT_EQ(g->planeUpgradeLevel[0], 0);
    EXPECT_EQ(g->coins, 999);
    ASSERT_TRUE(std::filesystem::exists(save));  // saved although nothing was bought

    g->coins = 1000;
    tap(UI_FORM_SHOP, 28);
    readSave();
    EXPECT_EQ(g->planeUpgradeLevel[0], 1);
    EXPECT_EQ(g->coins, 0);

    // At the top level the button is gone: a tap there only clicks and saves nothing.
    g->planeUpgradeLevel[0] = 2;
    std::filesystem::remove(save);
    tap(UI_FORM_SHOP, 28);
    EXPECT_FALSE(std::filesystem::exists(save));
}

TEST_F(ST_SHOPTest, PreviewsMoveSevenAFrameAndStartAgainFromTheLeft)
{
    enterShop();
    const int x = rect(29, 0), w = rect(29, 2);
    ASSERT_GT(w, 0);
    const int width = 260;  // weapon picture 1, tab 1's first preview
    g->shopScrollA = x + w - 20;
    screenFrame();
    EXPECT_EQ(g->shopScrollA, x + w - 13);
    screenFrame();
    EXPECT_EQ(g->shopScrollA, x + w - 6);
    screenFrame();
    EXPECT_EQ(g->shopScrollA, x + w + 1);
    // Past the right edge: the next paint puts it back at x - width, then it moves on.
    screenFrame();
    EXPECT_EQ(g->shopScrollA, x - width);
    screenFrame();
    EXPECT_EQ(g->shopScrollA, x - width + 7);
}

// Windows that overlap leave no room between them: that strip of the mask is left out rather
// than drawn with a negative width, which would mirror the backdrop over the windows.
TEST_F(ST_SHOPTest, TheMaskIsNeverDrawnMirrored)
{
    enterShop();
    layOver(UI_FORM_SHOP, 30, 29);
    backend().clearRecorded();
    screenFrame();
    int quads = 0;
    for (const eng::DrawCall& d : backend().recorded()) {
        if (d.kind != eng::DrawCall::Quads) continue;
        for (const eng::Quad& q : d.quads) {
            ++quads;
            EXPECT_LE(q.tl.x, q.tr.x);
            EXPECT_GE(q.tl.y, q.bl.y);
        }
    }
    EXPECT_GT(quads, 0);
}

TEST_F(ST_SHOPTest, PreviewStartPositions)
{
    enterShop();
    const int x = rect(29, 0);
    // Both start left of window 29 by the width of tab 0's pictures (3 and 4).
    EXPECT_EQ(g->shopScrollA, x - 240);
    EXPECT_EQ(g->shopScrollB, x - 200);
}

TEST_F(ST_SHOPTest, ButtonsToTheMenuAndTheUpgradeScreenAndTheBackKey)
{
    struct Case {
        int block;
        GST_FLAG screen;
    } cases[] = {{6, GST_MAIN_MENU}, {5, GST_SEL_PLANE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        enterShop();
        eng::Touch t = at(UI_FORM_SHOP, c.block);
        m_screen->touchBegan(&t);
        EXPECT_EQ(tint(UI_FORM_SHOP, c.block), kShopPressed);
        m_screen->touchEnded(&t);
        EXPECT_EQ(pending(), c.screen);
    }
    enterShop();
    g->preStateFlag = GST_RESULT;
    m_screen->backKeyPressed();
    EXPECT_EQ(pending(), GST_RESULT);
}

// The roulette has no wheel yet: it opens and closes at once; the shop goes on.
TEST_F(ST_SHOPTest, TheRouletteHoldsTheShopUntilItsCloseButton)
{
    enterShop();
    tap(UI_FORM_SHOP, 40);
    EXPECT_EQ(tint(UI_FORM_SHOP, 40), -1);
    Popup_RouletteLottery* roulette = Popup_RouletteLottery::getShared();
    EXPECT_TRUE(roulette->isPopup());
    // While it is open the shop's tabs under it do not answer.
    const int tab = shop()->m_shopTab;
    screenFrame();
    tap(UI_FORM_SHOP, 17);
    EXPECT_EQ(shop()->m_shopTab, tab);
    tap(UI_FORM_ROULETTE, Popup_RouletteLottery::BLOCK_CLOSE);
    EXPECT_FALSE(roulette->isPopup());
    const int32_t before = g->shopScrollA;
    screenFrame();
    screenFrame();
    EXPECT_EQ(g->shopScrollA, before + 14);
    tap(UI_FORM_SHOP, 17);
    EXPECT_EQ(shop()->m_shopTab, 2);
}

}  // namespace
