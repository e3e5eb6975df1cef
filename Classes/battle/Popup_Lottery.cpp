/*
 * Runs a slot of two reels whose result is fixed before they move. setPopup opens the popup,
 * setdoLottery draws a prize and sets the reel targets, and updatePopup, called once a frame,
 * moves the reels, pays the prize when the count reel stops, times the stamp and closes the popup.
 * The prize is kept as a row and a column, which the spin, the payment and the next spin's start
 * position read through prize().
 */
#include "Popup_Lottery.h"

#include <algorithm>
#include <cstdio>

#include "CGame.h"
#include "G_Image.h"
#include "G_ImageNum.h"
#include "SaveItems.h"
#include "Tools.h"
#include "engine/Render.h"

namespace TARN {

// Rows are equally likely and columns are weighted by columnOfDraw. Row 1, column 1 is {1, 1}:
// item 1 with COUNT_DATA[1] = 2 pieces, at 1/5 of 15 per cent, or 3 per cent.
const Popup_Lottery::Prize Popup_Lottery::PRIZE_DATA[5][5] = {
    {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}},
    {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}, {{4, 2}, {4, 4}, {3, 0}, {3, 2}, {3, 4}},
    {{4, 4}, {4, 5}, {4, 6}, {4, 7}, {4, 8}},
};
const int32_t Popup_Lottery::COUNT_DATA[9] = {1, 2, 1, 1, 1, 1, 1, 2, 1};

Popup_Lottery* Popup_Lottery::m_pShared = nullptr;

namespace {

constexpr float kStampY = 345;
constexpr int kCentre = 2 | 16;

}  // namespace

Popup_Lottery* Popup_Lottery::getShared()
{
    if (!m_pShared) m_pShared = new Popup_Lottery();
    return m_pShared;
}

void Popup_Lottery::destroyShared()
{
    delete m_pShared;
    m_pShared = nullptr;
}

Popup_Lottery::Popup_Lottery()
{
    init();
    m_pBgImage = G_Image::create("lottery_bg.gifppic");
    m_pStampImage = G_Image::create("lottery_deco.gifppic");
    m_pBackImage = G_Image::create("b_cancel.gifppic");
    for (int i = 0; i < 5; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%s%d%s", "b_item", i + 1, ".gifppic");
        m_pItemImages[i] = G_Image::create(name);
    }
    // The start prize only fixes the cells the reels show before the first spin.
    m_prizeRow = Tools::getRandom(5u);
    m_prizeCol = Tools::getRandom(5u);
    m_itemReelPos = m_itemReelTarget = prize().item * kCell;
    m_countReelPos = m_countReelTarget = prize().countIndex * kCell;
}

Popup_Lottery::~Popup_Lottery()
{
    delete m_pBgImage;
    delete m_pStampImage;
    delete m_pBackImage;
    for (G_Image*& img : m_pItemImages) delete img;
}

void Popup_Lottery::init()
{
    m_contentW = 960;
    m_contentH = 540;
    setAnchorPoint(0.5f, 0.5f);
    setPosition(480, 270);
}

const Popup_Lottery::Prize& Popup_Lottery::prize() const
{
    const int row = std::clamp<int>(m_prizeRow, 0, 4), col = std::clamp<int>(m_prizeCol, 0, 4);
    return PRIZE_DATA[row][col];
}

// Opening does not start a spin; that takes a separate setdoLottery call. Opening a popup that is
// open already does not replay the zoom.
void Popup_Lottery::setPopup(bool open)
{
    if (open && !m_bPopup) {
        m_bPopup = true;
        m_stampFrames = -1;
        m_zoomFrames = 10;
    } else if (!open && m_bPopup) {
        m_bPopup = false;
    }
    m_closeFrames = 0;
}

void Popup_Lottery::setdoLottery() { doLottery(); }

int Popup_Lottery::columnOfDraw(int r)
{
    if (r <= 0) return 4;
    if (r <= 9) return 3;
    if (r <= 19) return 2;
    if (r <= 34) return 1;
    return 0;
}

void Popup_Lottery::doLottery()
{
    // Drawn in its own statement, because C++ does not fix the order in which arguments are
    // evaluated.
    const int row = Tools::getRandom(5u);
    startSpin(row, Tools::getRandom(100u));
}

void Popup_Lottery::startSpin(int row, int r)
{
    // Back to the cells of the last prize without its whole turns: what shows does not change.
    m_itemReelPos = prize().item * kCell;
    m_countReelPos = prize().countIndex * kCell;
    m_itemReelSpeed = m_countReelSpeed = 0;

    // prize() means the new prize from here on, so the start positions above have to be taken
    // first.
    m_prizeRow = std::clamp(row, 0, 4);
    m_prizeCol = columnOfDraw(r);
    // Five whole turns beyond the prize's cell, even when the prize is the last one again.
    m_itemReelTarget = prize().item * kCell + kTurns * kItemCells * kCell;
    // For count index 4 this is 280 + 5 * 9 * 70 = 3430. The count reel travels at least 3150 -
    // 560 = 2590 units and the item reel at most 1750 + 280 = 2030, so the count reel stops last.
    m_countReelTarget = prize().countIndex * kCell + kTurns * kCountCells * kCell;
    m_bItemReelTurning = m_bCountReelTurning = true;
    m_stampFrames = -1;
}

bool Popup_Lottery::turnReel(bool& turning, int32_t& pos, int32_t target, int32_t& speed)
{
    if (!turning) return false;
    // At full speed a reel starts braking with 161 to 180 units left and arrives in 12 to 15
    // frames. The floor of 1 keeps it moving, and the min below stops it from passing the target,
    // which the equality test relies on.
    if (target - pos > kSlowDown)
        speed = std::min(speed + 1, kMaxSpeed);
    else
        speed = std::max(speed - 1, 1);
    pos = std::min(pos + speed, target);
    if (pos != target) return false;
    speed = 0;
    turning = false;
    return true;
}

int Popup_Lottery::updatePopup()
{
    if (!m_bPopup) return 0;
    if (m_zoomFrames > 0) --m_zoomFrames;
    if (m_stampFrames > 0) {
        --m_stampFrames;
        return 1;
    }
    // The stamp's 10 frames come first; then the count runs from 1 to 51, so the popup closes 61
    // frames after the count reel stops.
    if (m_closeFrames > 0) {
        const bool due = m_closeFrames > kCloseAfter;
        ++m_closeFrames;
        if (due) setPopup(false);
        return 1;
    }
    turnReel(m_bItemReelTurning, m_itemReelPos, m_itemReelTarget, m_itemReelSpeed);
    // The item reel has the shorter way and has stopped earlier, so this reel's stop alone ends
    // the spin and pays once.
    if (turnReel(m_bCountReelTurning, m_countReelPos, m_countReelTarget, m_countReelSpeed)) {
        m_stampFrames = kStampFrames;
        m_closeFrames = 1;
        getLottery();
    }
    return 1;
}

void Popup_Lottery::getLottery()
{
    const Prize& p = prize();
    const int32_t n = COUNT_DATA[std::clamp<int>(p.countIndex, 0, kCountCells - 1)];
    CGame* g = CGame::getInstance();
    if (p.item >= 0 && p.item <= 3)
        addToRecord(g->itemStock[p.item], n);
    else if (p.item == 4)
        addToRecord(g->lotteryTickets, n);
}

// The first update leaves 9, a scale of 0.25; the scale then grows by 0.1 a frame to 1.05 and
// settles at 1.
float Popup_Lottery::zoomScale() const { return m_zoomFrames > 0 ? 1.15f - float(m_zoomFrames) / 10.0f : 1.0f; }

int Popup_Lottery::drawPopup()
{
    if (!m_bPopup) return 0;
    setScale(zoomScale());
    visit();
    return 1;
}

int Popup_Lottery::doTouchBegan(eng::Touch*) { return m_bPopup ? 1 : 0; }
int Popup_Lottery::doTouchMoved(eng::Touch*) { return m_bPopup ? 1 : 0; }
int Popup_Lottery::doTouchEnded(eng::Touch*) { return m_bPopup ? 1 : 0; }

void Popup_Lottery::drawReel(int32_t pos, int cells, float x, bool items)
{
    const int period = cells * kCell;
    int off = int(pos % period);
    if (off < 0) off += period;  // a position is never negative; kept safe all the same
    if (off > 0) off -= period;
    // Here -period < off <= 0, the offset of cell 0 from the centre line. Position 100 on the item
    // reel gives 100 - 350 = -250, and the loop draws cell 2 at y = 200 and cell 1 at y = 270; at
    // rest a single cell shows.
    for (int i = 0; off <= kCell - 1; off += kCell) {
        if (off >= -(kCell - 1)) {
            // Cells with higher numbers stand further up, so walking down the window counts them
            // backwards.
            const int cell = (cells - i) % cells;
            const float y = kReelY + float(off);
            if (items) {
                if (G_Image* img = m_pItemImages[cell]) img->draw(x, y, kCentre, 0);
            } else {
                // The number font is white: each count sits on a tile of its own over the white.
                const __color tile = {0x30, 0x50, 0x90, 0xff};
                Tools::fillRect(int(x) - 32, int(y) - 32, 64, 64, &tile);
                char text[16];
                std::snprintf(text, sizeof text, "*%d", int(COUNT_DATA[cell]));
                G_ImageNum::drawImageNum(0, text, x, y, kCentre, 1.0f);
            }
        }
        i = (i + 1) % cells;
    }
}

void Popup_Lottery::draw()
{
    if (!m_visiting) {
        visit();
        return;
    }
    // The anchor: the node's scale applies about the middle of its content.
    eng::pushTransform(eng::Transform{1, 1, -m_ax * m_contentW, -m_ay * m_contentH});
    if (m_pBackImage) m_pBackImage->draw(480, 270, kCentre, 0);
    const __color white = {255, 255, 255, 255};
    Tools::fillRect(380, 170, 200, 200, &white);
    drawReel(m_itemReelPos, kItemCells, kItemReelX, true);
    drawReel(m_countReelPos, kCountCells, kCountReelX, false);
    if (m_pBgImage) m_pBgImage->draw(480, 270, kCentre, 0);
    if (m_stampFrames >= 0 && m_pStampImage) {
        // Shrinks from 4.8 at 10 frames to 0.8 at 0, the size it keeps while the popup stays up.
        const float s = 0.8f + 0.4f * float(m_stampFrames);
        m_pStampImage->setScale(s, s);
        m_pStampImage->draw(480, kStampY, kCentre, 0);
    }
    eng::popTransform();
}

}  // namespace TARN
