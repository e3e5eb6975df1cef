/*
 * Shows the campaign levels on a strip that follows the finger, and starts an open level when a
 * touch is released on it without a drag. Each touch goes to the roulette popup first, and only
 * what the popup leaves reaches the fixed buttons and the level tiles. The shared state is
 * m_scrollX: touchMoved changes it, logic brings it back into range, and both drawing and hit
 * tests add it through levelRect, so a tile is hit where it is drawn.
 */
#include "ST_SelLeve.h"

#include <cstdio>

#include "CGame.h"
#include "Popup_RouletteLottery.h"
#include "Recorder.h"
#include "ST_LOAD.h"
#include "SoundPlayer.h"
#include "Tools.h"
#include "UIData.h"
#include "engine/Node.h"

namespace TARN {

namespace {

Popup_RouletteLottery* roulette() { return Popup_RouletteLottery::getShared(); }
const int kForms[] = {UI_FORM_LEVEL_SELECT, UI_FORM_15};

// The level tiles, tinted while pressed; their hit test is levelHolds (the map scrolls).
G_ButtonGroup levelTiles()
{
    std::vector<int> blocks;
    for (int i = 0; i < ST_SelLeve::LEVEL_COUNT; ++i) blocks.push_back(ST_SelLeve::BLOCK_FIRST_LEVEL + i);
    // CLICK_NONE because the touch handlers call playButtonClick for tiles themselves.
    return G_ButtonGroup(UI_FORM_LEVEL_SELECT, blocks, G_ButtonGroup::CLICK_NONE);
}
}  // namespace

ST_SelLeve::ST_SelLeve(GST_FLAG flag) : GameState(flag), m_formScope(kForms)
{
    CGame* g = game();
    UIData* ui = g->uiData;
    g->systemOverBattle = 0;
    m_bgSprite = eng::Sprite::create(Tools::guiPic("levelbg", ".gifjpic"));
    if (m_bgSprite) m_bgSprite->setPosition(480, 270);
    m_scrollX = 0;
    m_firstUnclearedLevel = 0;
    g->dialogPending = false;
    Recorder::readGameData();
    // Stops at the first level not marked 1. If levels 0 to 2 are cleared and 3 is not, blocks 2,
    // 3 and 4 are switched and m_firstUnclearedLevel becomes 3; later levels are not looked at.
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        if (g->levelCleared[i] != 1) {
            m_firstUnclearedLevel = i;
            break;
        }
        ui->changePlayer(UI_FORM_LEVEL_SELECT, BLOCK_FIRST_LEVEL + i, true);
    }
}

ST_SelLeve::~ST_SelLeve() { m_bgSprite.reset(); }

// Fills rect with x, y, width and height. Only x takes the scroll, since the strip moves sideways.
void ST_SelLeve::levelRect(int level, int* rect) const
{
    rect[0] = rect[1] = rect[2] = rect[3] = 0;
    game()->uiData->getBlock(UI_FORM_LEVEL_SELECT, BLOCK_FIRST_LEVEL + level, rect);
    rect[0] += m_scrollX;
}

// Turns width and height into a far corner for the test. With m_scrollX at -300, a tile laid out
// at x 400 and 100 wide is hit between 100 and 200.
bool ST_SelLeve::levelHolds(int level, float x, float y) const
{
    int r[4];
    levelRect(level, r);
    return Tools::isPointInRect(int(x), int(y), r[0], r[1], r[0] + r[2], r[1] + r[3]);
}

void ST_SelLeve::logic()
{
    if (roulette()->updatePopup()) return;
    // touchMoved adds moves without a limit, so the range from SCROLL_MIN to 0 is restored here,
    // on the next update that the popup does not take over.
    if (m_scrollX > 0) m_scrollX = 0;
    if (m_scrollX < SCROLL_MIN) m_scrollX = SCROLL_MIN;
}

void ST_SelLeve::paint()
{
    CGame* g = game();
    if (m_bgSprite) {
        // The x position runs from 960 at the strip's start to 0 at SCROLL_MIN, so the background
        // moves with the tiles.
        m_bgSprite->setPosition(float(m_scrollX + 960), 270);
        m_bgSprite->visit();
    }
    UIData* ui = g->uiData;
    const int form = UI_FORM_LEVEL_SELECT;
    ui->drawBlockAnim(form, BLOCK_PANEL);
    int r[4];
    // Drawn before the open tiles, so if this level is open too, its tile is painted again over
    // the mark.
    if (m_firstUnclearedLevel >= 0 && m_firstUnclearedLevel < LEVEL_COUNT) {
        levelRect(m_firstUnclearedLevel, r);
        ui->drawAnimToBlock(form, BLOCK_NEXT_MARK, r);
        ui->drawAnimToBlock(form, BLOCK_FIRST_LEVEL + m_firstUnclearedLevel, r);
    }
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        if (!g->levelOpen[i]) continue;
        levelRect(i, r);
        ui->drawAnimToBlock(form, BLOCK_FIRST_LEVEL + i, r);
        ui->drawAnimToBlockAbove(form, BLOCK_OPEN_MARK, r);
        // Levels count from 0 in the code and from 1 on the screen.
        ui->drawGImageNumAbove(g->imgLevelNum, i + 1, r, 1.0f, 17);
    }
    ui->drawBlockAnim(form, BLOCK_SHOP);
    ui->drawBlockAnim(form, BLOCK_UPGRADE);
    ui->drawBlockDynamicAnim(form, BLOCK_ROULETTE, 0.9f, 0.01f);
    // Comes last so that the popup lies over the strip and the buttons.
    roulette()->drawPopup();
}

bool ST_SelLeve::touchBegan(eng::Touch* touch)
{
    if (!touch) return true;
    // A fresh drag state for every touch: a drag that ended on a button must not eat this tap.
    m_drag.began();
    if (roulette()->doTouchBegan(touch)) return true;
    // A fixed button takes the touch, so a tile under the same point is neither selected nor
    // tinted.
    if (m_buttons.press(touch->x, touch->y) >= 0) return true;
    const G_ButtonGroup tiles = levelTiles();
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        if (!levelHolds(i, touch->x, touch->y)) continue;
        m_selectedLevel = i;
        playButtonClick();
        tiles.show(BLOCK_FIRST_LEVEL + i, true);
    }
    return true;
}

void ST_SelLeve::touchMoved(eng::Touch* touch)
{
    if (!touch || roulette()->doTouchMoved(touch)) return;
    const float dx = touch->x - touch->prevX;
    m_drag.moved(dx);
    // The fraction is cut off toward zero: a move of 1.7 scrolls by 1 and one of 0.9 by nothing,
    // while m_drag receives the full value.
    m_scrollX += int(dx);
    m_buttons.retint(touch->x, touch->y);
    const G_ButtonGroup tiles = levelTiles();
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        // Tested after the scroll has changed, so the tint matches the tile's new place under the
        // finger.
        const bool in = levelHolds(i, touch->x, touch->y);
        if (in) m_selectedLevel = i;
        tiles.show(BLOCK_FIRST_LEVEL + i, in);
    }
}

void ST_SelLeve::touchEnded(eng::Touch* touch)
{
    if (!touch || roulette()->doTouchEnded(touch)) return;
    CGame* g = game();
    UIData* ui = g->uiData;
    const float x = touch->x, y = touch->y;
    const int button = m_buttons.release(x, y);
    // Every level button lets go of its press tint, also after a drag or on a locked level.
    levelTiles().restore();
    if (button == BLOCK_SHOP) {
        // The shop only: the level under the same point is not started as well.
        ui->changePlayer(UI_FORM_LEVEL_SELECT, BLOCK_SHOP, false);
        SoundPlayer::getInstance()->stopAllEffSound();
        g->SetState(GST_SHOP);
        return;
    }
    if (button == BLOCK_UPGRADE) {
        g->SetState(GST_SEL_PLANE);
        return;
    }
    if (button == BLOCK_ROULETTE) {
        roulette()->setPopup(true);
        return;
    }
    // Checked after the buttons, so a drag keeps a level from starting but does not cancel a
    // button that release has reported.
    if (m_drag.dragged()) {
        m_drag.clear();
        return;
    }
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        if (!levelHolds(i, x, y) || !g->levelOpen[i]) continue;
        // Must be set before the call below, which ignores a level other than the selected one.
        m_selectedLevel = i;
        playButtonClick();
        touchGoEndedLoad(i);
    }
}

void ST_SelLeve::touchGoEndedLoad(int level)
{
    if (level != m_selectedLevel) return;
    // Also clears endless mode, which a campaign level never runs in.
    ST_LOAD::requestLevel(level);
}

void ST_SelLeve::backKeyPressed()
{
    SoundPlayer::getInstance()->stopAllEffSound();
    game()->SetState(GST_MAIN_MENU);
}

}  // namespace TARN
