/*
 * Shows one tab at a time and ties the craft in play to it: showTab sets the tab and curPlaneId
 * together, and the price, the level and the upgrade all start from curPlaneId. Touches go to the
 * roulette popup first and reach the shop's buttons only when it returns 0; the buttons act on
 * release. The preview positions live in the global record and are advanced by both logic and
 * paintSpecialWeapons. Painting depends on its order: backdrop, moving previews, backdrop strips
 * that cut them to their windows, then the buttons, and the popup on top.
 */
#include "ST_SHOP.h"

#include <cstdio>

#include "CGame.h"
#include "G_ButtonGroup.h"
#include "Image.h"
#include "Popup_RouletteLottery.h"
#include "Recorder.h"
#include "Tools.h"
#include "UIData.h"

namespace TARN {

// Two prices per craft, from level 0 and from level 1: craft 5 costs 1000 and then 10000.
const int32_t ST_SHOP::PLANE_UPGRADE_PRICE[6] = {1000, 10000, 5000, 50000, 5000, 50000};

namespace {

const int kForms[] = {UI_FORM_SHOP, UI_FORM_13, UI_FORM_14, UI_FORM_15, UI_FORM_16, UI_FORM_23, UI_FORM_24};
const int kPressed = int(0xff999999u);

enum {
    SHOP_COINS = 4,
    SHOP_UPGRADE_SCREEN = 5,
    SHOP_MENU = 6,
    SHOP_LEVEL_MARK = 10,
    SHOP_PANEL_A = 11,
    SHOP_PANEL_B = 12,
    SHOP_FIRST_TAB_HEADER = 14,
    SHOP_TAB_HEADER_SLOT = 15,
    SHOP_NEXT_TAB = 17,
    SHOP_PREV_TAB = 18,
    SHOP_FIRST_LEVEL_BOX = 19,
    SHOP_UPGRADE = 28,
    SHOP_WINDOW_A = 29,
    SHOP_WINDOW_B = 30,
    SHOP_PRICE_PANEL = 37,
    SHOP_PRICE = 38,
    SHOP_ROULETTE = 40,
    SHOP_TITLE = 41,
};
constexpr int kTabs = 3;
constexpr int kTopLevel = 2;

// Per tab: the craft, the look drawn as its title on block 41 and the first of the three looks
// drawn on the level boxes 19 to 21, and per window the weapon picture and its top.
struct TabLooks {
    int plane;
    int title;
    int firstLevelBox;
    int picture[2];
};
// The row is the tab number, not craft - 5: tab 0 is craft 7, while the price table and
// planeUpgradeLevel start at craft 5.
const TabLooks kTabLooks[kTabs] = {
    {7, 43, 25, {3, 4}},
    {5, 41, 19, {1, 2}},
    {6, 42, 22, {5, 6}},
};

G_ButtonGroup shopButtons()
{
    return G_ButtonGroup(UI_FORM_SHOP,
                         {SHOP_NEXT_TAB, SHOP_PREV_TAB, SHOP_UPGRADE_SCREEN, SHOP_MENU, SHOP_UPGRADE, SHOP_ROULETTE},
                         G_ButtonGroup::CLICK_ON_PRESS, kPressed);
}

// The current craft's upgrade level, -1 for a craft outside 5 to 7.
int32_t* planeLevel()
{
    // The result points into the global record, so raising the level through it changes the saved
    // progress directly. A craft outside the range gives a null pointer, which callers must test
    // before reading.
    CGame* g = game();
    const int i = g->curPlaneId - 5;
    return i >= 0 && i < 3 ? &g->planeUpgradeLevel[i] : nullptr;
}

float widthOf(const Image* img) { return img ? img->getImgW() : 0.0f; }

}  // namespace

int ST_SHOP::tabPlane(int tab) { return tab >= 0 && tab < kTabs ? kTabLooks[tab].plane : 5; }

int ST_SHOP::tabPicture(int tab, int window)
{
    return tab >= 0 && tab < kTabs && window >= 0 && window < 2 ? kTabLooks[tab].picture[window] : 0;
}

int ST_SHOP::pictureTop(int tab, int window, int y, int h)
{
    // Tab and window fold into one number from 0 to 5. Tab 1, window 1 is case 3, so a window at y
    // 100 with height 90 puts the picture at 130. The last pair, tab 2 with window 1, falls to the
    // default.
    switch (tab * 2 + window) {
        case 0:
            return y + 18;
        case 1:
            return y + 6;
        case 2:
            return y + 2;
        case 3:
            return y + h / 3;
        case 4:
            return y + h / 2;
        default:
            return y + h / 4;
    }
}

int32_t ST_SHOP::nextLevelPrice()
{
    const int32_t* level = planeLevel();
    // The level is saved progress: only 0 and 1 have a next level in the table.
    if (!level || *level < 0 || *level >= kTopLevel) return -1;
    // Craft 6 at level 1 reads index (6 - 5) * 2 + 1 = 3, which is 50000.
    return PLANE_UPGRADE_PRICE[(game()->curPlaneId - 5) * 2 + *level];
}

ST_SHOP::ST_SHOP(GST_FLAG flag) : GameState(flag), m_formScope(kForms)
{
    CGame* g = game();
    g->wingmanActionId = 0;
    m_pMaskImage = std::make_unique<Image>(Tools::guiPic("tkxz", ".gifjpic").c_str());
    for (int n = 1; n <= 6; ++n)
        m_pWeaponImages[n - 1] =
            std::make_unique<Image>(Tools::guiPic("weaponimg", (std::to_string(n) + ".gifppic").c_str()).c_str());
    // The requested tab serves one opening only: it is read and then set back to -1, so the next
    // visit starts on tab 1 unless a new request is made.
    const int start = g->shopStartTab;
    g->shopStartTab = -1;
    // The craft follows the tab shown, also when the shop opens on another tab than craft 5's.
    showTab(start >= 0 && start < kTabs ? start : 1);
    g->dialogPending = false;
    int r[4] = {0, 0, 0, 0};
    g->uiData->getBlock(UI_FORM_SHOP, SHOP_WINDOW_A, r);
    g->shopScrollA = int32_t(float(r[0]) - widthOf(weaponImage(3)));
    g->shopScrollB = int32_t(float(r[0]) - widthOf(weaponImage(4)));
}

ST_SHOP::~ST_SHOP() = default;

Image* ST_SHOP::weaponImage(int n) const
{
    // Pictures count from 1 and the array from 0. A picture that failed to load is reported as
    // null too, so callers need a single test; the screen keeps ownership of what is returned.
    if (n < 1 || n > 6) return nullptr;
    Image* img = m_pWeaponImages[n - 1].get();
    return img && img->isLoaded() ? img : nullptr;
}

void ST_SHOP::showTab(int tab)
{
    m_shopTab = tab;
    game()->curPlaneId = int16_t(tabPlane(tab));
}

void ST_SHOP::logic()
{
    // While the popup reports itself busy the previews lose these steps of 6, but they still creep
    // by the 1 that each paint adds.
    if (Popup_RouletteLottery::getShared()->updatePopup() != 0) return;
    CGame* g = game();
    // Bounded: paintSpecialWeapons wraps them to the window's left each time they pass it.
    if (g->shopScrollA < INT32_MAX - 6) g->shopScrollA += 6;
    if (g->shopScrollB < INT32_MAX - 6) g->shopScrollB += 6;
}

void ST_SHOP::paintSpecialWeapons()
{
    CGame* g = game();
    UIData* ui = g->uiData;
    int win[2][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}};
    ui->getBlock(UI_FORM_SHOP, SHOP_WINDOW_A, win[0]);
    ui->getBlock(UI_FORM_SHOP, SHOP_WINDOW_B, win[1]);
    // Pointers to the two record fields let one loop serve both windows and write the new
    // positions back.
    int32_t* scroll[2] = {&g->shopScrollA, &g->shopScrollB};
    const int tab = m_shopTab >= 0 && m_shopTab < kTabs ? m_shopTab : 1;
    for (int w = 0; w < 2; ++w) {
        const int* r = win[w];
        Image* pic = weaponImage(kTabLooks[tab].picture[w]);
        // A picture that did not load has no width and is not drawn; its position still wraps.
        const int width = int(widthOf(pic));
        int32_t& s = *scroll[w];
        // The test uses the position before the step. With the window's left at 100, its width 300
        // and a picture 80 wide, a position of 401 is past 400, so it restarts at 20, just outside
        // the left edge. The strict comparison below skips drawing at 20, and the picture enters
        // at 21.
        const bool past = s > r[0] + r[2];
        ++s;
        if (past) s = r[0] - width;
        if (pic && s > r[0] - width && s < r[0] + r[2]) {
            pic->setPosition(float(s), float(pictureTop(tab, w, r[1], r[3])), 0, 9);
            pic->drawPicture();
        }
    }
    // The previews are drawn whole and stick out of their windows, so the backdrop must be painted
    // over the overhang after them. Without a loaded backdrop they stay uncut.
    Image* mask = m_pMaskImage.get();
    if (!mask || !mask->isLoaded()) return;
    const int x1 = win[0][0], y1 = win[0][1], w1 = win[0][2], h1 = win[0][3];
    const int x2 = win[1][0], w2 = win[1][2];
    // Strips above, left, between, right and below. They take top and height from window A alone,
    // so window B has to share both and lie to its right. With A at x 100, B at x 500, both 300
    // wide, the middle strip starts at 400 and is 100 wide.
    const int around[5][4] = {
        {0, 0, 960, y1},
        {0, y1, x1, h1},
        {x1 + w1, y1, x2 - x1 - w1, h1},
        {x2 + w2, y1, 960 - x2 - w2, h1},
        {0, y1 + h1, 960, 540 - y1 - h1},
    };
    for (const auto& m : around) {
        // Windows that overlap or leave the screen give empty strips; a negative size would
        // draw the picture mirrored over the windows.
        if (m[2] <= 0 || m[3] <= 0) continue;
        mask->setPosition(float(m[0]), float(m[1]), float(m[2]), float(m[3]), float(m[0]), float(m[1]), 0, nullptr, 9);
        mask->drawPicture();
    }
}

void ST_SHOP::paint()
{
    CGame* g = game();
    UIData* ui = g->uiData;
    if (m_pMaskImage && m_pMaskImage->isLoaded()) {
        m_pMaskImage->setPosition(0, 0, 0, 0);
        m_pMaskImage->drawPicture();
    }
    paintSpecialWeapons();
    for (int b : {SHOP_COINS, SHOP_UPGRADE_SCREEN, SHOP_MENU}) ui->drawBlockAnim(UI_FORM_SHOP, b);
    ui->drawBlockDynamicAnim(UI_FORM_SHOP, SHOP_LEVEL_MARK, 0.9f, 0.005f);
    const int32_t* level = planeLevel();
    // The level is checked again because it indexes a block: levels 0 to 2 move the mark onto
    // boxes 19 to 21.
    if (level && *level >= 0 && *level <= kTopLevel)
        ui->drawAnimToDest(UI_FORM_SHOP, SHOP_LEVEL_MARK, UI_FORM_SHOP, SHOP_FIRST_LEVEL_BOX + *level);
    ui->drawBlockDynamicAnim(UI_FORM_SHOP, SHOP_NEXT_TAB, 0.9f, 0.005f);
    ui->drawBlockDynamicAnim(UI_FORM_SHOP, SHOP_PREV_TAB, 0.9f, 0.005f);
    for (int b : {SHOP_LEVEL_MARK, SHOP_PANEL_A, SHOP_PANEL_B, SHOP_NEXT_TAB, SHOP_PREV_TAB})
        ui->drawBlockAnim(UI_FORM_SHOP, b);

    const int tab = m_shopTab >= 0 && m_shopTab < kTabs ? m_shopTab : 1;
    const TabLooks& looks = kTabLooks[tab];
    ui->drawAnimToDest(UI_FORM_SHOP, SHOP_FIRST_TAB_HEADER + tab, UI_FORM_SHOP, SHOP_TAB_HEADER_SLOT);
    ui->drawAnimToDest(UI_FORM_SHOP, looks.title, UI_FORM_SHOP, SHOP_TITLE);
    for (int i = 0; i < 3; ++i)
        ui->drawAnimToDest(UI_FORM_SHOP, looks.firstLevelBox + i, UI_FORM_SHOP, SHOP_FIRST_LEVEL_BOX + i);

    // At the top level the price is -1, and the price panel, the number and the upgrade button all
    // stay undrawn.
    const int32_t price = nextLevelPrice();
    if (price >= 0) {
        ui->drawBlockAnim(UI_FORM_SHOP, SHOP_PRICE_PANEL);
        ui->drawImageNum(g->imgRankingNum, price, UI_FORM_SHOP, SHOP_PRICE, 9);
        ui->drawBlockAnim(UI_FORM_SHOP, SHOP_UPGRADE);
    }
    ui->drawImageNum(g->imgRankingNum, g->coins, UI_FORM_SHOP, SHOP_COINS, 9);
    ui->drawBlockDynamicAnim(UI_FORM_SHOP, SHOP_ROULETTE, 0.9f, 0.008f);
    Popup_RouletteLottery::getShared()->drawPopup();
}

bool ST_SHOP::touchBegan(eng::Touch* touch)
{
    if (!touch) return true;
    if (Popup_RouletteLottery::getShared()->doTouchBegan(touch) != 0) return true;
    shopButtons().press(touch->x, touch->y);
    return true;
}

void ST_SHOP::touchMoved(eng::Touch* touch)
{
    if (!touch) return;
    if (Popup_RouletteLottery::getShared()->doTouchMoved(touch) != 0) return;
    G_ButtonGroup buttons = shopButtons();
    buttons.retint(touch->x, touch->y);
    // The tab arrows are silent on moves; the other buttons click on every move inside them.
    const int b = buttons.hit(touch->x, touch->y);
    if (b >= 0 && b != SHOP_NEXT_TAB && b != SHOP_PREV_TAB) playButtonClick();
}

void ST_SHOP::touchEnded(eng::Touch* touch)
{
    if (!touch) return;
    if (Popup_RouletteLottery::getShared()->doTouchEnded(touch) != 0) return;
    CGame* g = game();
    UIData* ui = g->uiData;
    // Tints go back on every release that reaches the shop, including one outside all buttons.
    shopButtons().restore();
    const float x = touch->x, y = touch->y;
    auto in = [&](int b) { return ui->isPointerInBlock(x, y, UI_FORM_SHOP, b); };
    if (in(SHOP_NEXT_TAB)) showTab((m_shopTab + 1) % kTabs);
    // Adding 2 modulo 3 steps one tab back without a negative number: tab 0 goes to 2 and tab 1 to
    // 0.
    if (in(SHOP_PREV_TAB)) showTab((m_shopTab + 2) % kTabs);
    if (in(SHOP_MENU)) {
        playButtonClick();
        g->SetState(GST_MAIN_MENU);
    }
    if (in(SHOP_UPGRADE_SCREEN)) {
        playButtonClick();
        g->SetState(GST_SEL_PLANE);
    }
    if (in(SHOP_UPGRADE)) upgradePlane();
    if (in(SHOP_ROULETTE)) Popup_RouletteLottery::getShared()->setPopup(true);
}

void ST_SHOP::upgradePlane()
{
    CGame* g = game();
    const int32_t price = nextLevelPrice();
    if (price < 0) return;
    if (g->coins >= price) {
        g->coins -= price;
        // The pointer needs no test here: a price of 0 or more is returned only when planeLevel
        // was not null. Coins equal to the price are enough and leave 0.
        ++*planeLevel();
    }
    // Saved whether or not the level rose.
    Recorder::saveGameData();
}

void ST_SHOP::backKeyPressed()
{
    CGame* g = game();
    g->SetState(g->getPreStateFlag());
}

}  // namespace TARN
