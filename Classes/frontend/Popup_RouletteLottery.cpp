/*
 * Runs the lottery wheel: releasing the spin button draws a sector, the frame updates turn the
 * wheel to it, and the reward follows once it stands. The result is fixed in curLotteryId when the
 * spin starts, so the turning is only for show. m_bTurning makes the touch handlers swallow input
 * meanwhile, and m_bRewardGiven limits a spin to one payment. Both turning and payment hang on
 * updatePopup, so the host has to keep calling it for a spin to finish.
 */
#include "Popup_RouletteLottery.h"

#include <algorithm>

#include "CGame.h"
#include "G_ButtonGroup.h"
#include "G_Image.h"
#include "Recorder.h"
#include "SaveItems.h"
#include "Tools.h"
#include "UIData.h"

namespace TARN {

// The weights add up to 100, the bound doLottery passes to the draw, so each is a percentage.
// Sector 3 weighs 0 and cannot come up, which is why getReward has no case for it. Keep the sum
// when changing one.
const int32_t Popup_RouletteLottery::ROULETTE_WEIGHT_DATA[10] = {12, 12, 40, 0, 6, 4, 4, 1, 1, 20};

Popup_RouletteLottery* Popup_RouletteLottery::m_pShared = nullptr;

namespace {

// A null touch counts as a miss, so doTouchEnded needs no test of its own.
bool inBlock(const eng::Touch* t, int block)
{
    UIData* ui = game()->uiData;
    return t && ui->isPointerInBlock(t->x, t->y, UI_FORM_ROULETTE, block);
}

// Built anew for each touch call, so nothing stored in the group object lasts from press to
// release.
G_ButtonGroup wheelButtons()
{
    return G_ButtonGroup(UI_FORM_ROULETTE, {Popup_RouletteLottery::BLOCK_SPIN, Popup_RouletteLottery::BLOCK_CLOSE},
                         G_ButtonGroup::CLICK_ON_PRESS);
}

}  // namespace

// Created on first use. A pointer kept across destroyShared is dangling, so ask again after it.
Popup_RouletteLottery* Popup_RouletteLottery::getShared()
{
    if (!m_pShared) m_pShared = new Popup_RouletteLottery();
    return m_pShared;
}

void Popup_RouletteLottery::destroyShared()
{
    delete m_pShared;
    m_pShared = nullptr;
}

Popup_RouletteLottery::Popup_RouletteLottery() : m_formScope({UI_FORM_ROULETTE}, G_FormScope::OPEN_LATER)
{
    openForm();
    m_pTurntable = G_Image::create("Turntable.gifppic");
}

Popup_RouletteLottery::~Popup_RouletteLottery() { delete m_pTurntable; }

void Popup_RouletteLottery::openForm() { m_formScope.openAll(); }

void Popup_RouletteLottery::setPopup(bool open)
{
    m_bPopup = open;
    // Opening an open form keeps its players (and the highlight's frame); a missing one comes back.
    if (open) openForm();
}

// Takes the first sector whose running sum exceeds r; the sums are 12, 24, 64, 64, 70, 74, 78, 79,
// 80, 100. A draw of 24 gives sector 2, as 24 does not exceed itself, and 64 passes over sector 3
// to give 4.
int Popup_RouletteLottery::sectorOfDraw(int r)
{
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        sum += ROULETTE_WEIGHT_DATA[i];
        if (sum > r) return i;
    }
    return 9;  // r outside 0-99: the last sector, as the weights run out there
}

void Popup_RouletteLottery::doLottery() { startSpin(Tools::getRandom(100u)); }

void Popup_RouletteLottery::startSpin(int r)
{
    // Uses the sector of the last spin, so it must come before curLotteryId is replaced. From
    // sector 2 the wheel starts at 72 + 18 = 90; a draw of 99 picks sector 9 and the target 324 +
    // 1800 = 2124. Starting from the sector also drops the whole turns already made.
    m_turnAngle = curLotteryId * kSectorAngle + kSectorAngle / 2;
    curLotteryId = sectorOfDraw(r);
    m_turnTarget = curLotteryId * kSectorAngle + kFullTurns;
    m_bTurning = true;
    m_bRewardGiven = false;
}

void Popup_RouletteLottery::updateTurn()
{
    if (!m_bTurning) return;
    // With the target 2124 the brake sets in at 1824. The speed climbs 3, 6 and so on to 33, then
    // 35; braking takes it through 32 and 29 down to 5 and then holds it at 3, because at 0 the
    // wheel would never arrive.
    if (m_turnAngle < m_turnTarget - kBrakeAngle) {
        m_turnSpeed = std::min(m_turnSpeed + kSpeedStep, kMaxSpeed);
    } else {
        m_turnSpeed -= kSpeedStep;
        if (m_turnSpeed <= 2) m_turnSpeed = 3;
    }
    m_turnAngle += m_turnSpeed;
    // A step can pass the target, so the angle is set back onto it exactly.
    if (m_turnAngle >= m_turnTarget) {
        m_turnAngle = m_turnTarget;
        m_turnSpeed = 0;
        m_bTurning = false;
    }
}

void Popup_RouletteLottery::getReward()
{
    // m_bRewardGiven starts out true, so opening the popup without a spin pays nothing although
    // curLotteryId is 0.
    if (m_bTurning || m_bRewardGiven || curLotteryId < 0) return;
    m_bRewardGiven = true;
    CGame* g = game();
    switch (curLotteryId) {
        case 0:
            addToRecord(g->coins, 5000);
            break;
        case 1:
            addToRecord(g->itemStock[3], 1);
            break;
        case 2:
            addToRecord(g->coins, 1000);
            break;
        case 4:
            addToRecord(g->itemStock[2], 2);
            break;
        case 5:
            addToRecord(g->itemStock[1], 3);
            break;
        case 6:
            addToRecord(g->itemStock[0], 4);
            break;
        case 7:
            // The sectors run against the craft index: 7 gives craft 1 and 8 gives craft 0.
            // Winning an owned craft again adds nothing.
            g->planeOwned[1] = 1;
            break;
        case 8:
            g->planeOwned[0] = 1;
            break;
        case 9:
            addToRecord(g->coins, 2000);
            break;
        default:
            break;
    }
    // The ticket taken at the spin's start reaches the file with this save.
    Recorder::saveGameData();
}

int Popup_RouletteLottery::updatePopup()
{
    if (!m_bPopup) return 0;
    // Turned first, so that getReward sees the wheel stopped in the same call.
    updateTurn();
    getReward();
    return 1;
}

int Popup_RouletteLottery::drawPopup()
{
    if (!m_bPopup) return 0;
    visit();
    return 1;
}

// While open the popup takes every touch, also while the wheel turns: the host's buttons under
// it must not act (and must not leave the screen) in the middle of a spin.
int Popup_RouletteLottery::doTouchBegan(eng::Touch* touch)
{
    if (!m_bPopup) return 0;
    if (m_bTurning) return 1;
    if (touch) wheelButtons().press(touch->x, touch->y);
    return 1;
}

int Popup_RouletteLottery::doTouchMoved(eng::Touch* touch)
{
    if (!m_bPopup) return 0;
    if (m_bTurning) return 1;
    if (touch) wheelButtons().retintClicking(touch->x, touch->y);
    return 1;
}

int Popup_RouletteLottery::doTouchEnded(eng::Touch* touch)
{
    if (!m_bPopup) return 0;
    if (m_bTurning) return 1;
    if (inBlock(touch, BLOCK_SPIN)) {
        CGame* g = game();
        if (g->lotteryTickets > 0) {
            --g->lotteryTickets;
            doLottery();
        }
        wheelButtons().show(BLOCK_SPIN, false);
    }
    if (inBlock(touch, BLOCK_CLOSE)) {
        setPopup(false);
        wheelButtons().show(BLOCK_CLOSE, false);
    }
    return 1;
}

void Popup_RouletteLottery::draw()
{
    // A call from outside a visit is passed on to visit(), so the drawing below runs only while
    // m_visiting is set.
    if (!m_visiting) {
        visit();
        return;
    }
    const __color dim = {0, 0, 0, 180};
    Tools::fillRect(0, 0, 960, 540, &dim);
    CGame* g = game();
    UIData* ui = g->uiData;
    ui->drawBlockAnim(UI_FORM_ROULETTE, BLOCK_PANEL);
    ui->drawBlockAnim(UI_FORM_ROULETTE, BLOCK_PANEL_TOP);
    if (m_pTurntable) {
        int r[4] = {0, 0, 0, 0};
        ui->getBlock(UI_FORM_ROULETTE, BLOCK_WHEEL, r);
        m_pTurntable->setRotateAngle(float(m_turnAngle));
        m_pTurntable->draw(float(r[0] + r[2] / 2), float(r[1] + r[3] / 2), 2 | 16, 0);
    }
    for (int block : {BLOCK_POINTER, BLOCK_SPIN, BLOCK_CLOSE}) ui->drawBlockAnim(UI_FORM_ROULETTE, block);
    // curLotteryId already holds the result during the spin; passing it before the wheel stands
    // would give it away.
    ui->drawblockAnimHold(UI_FORM_ROULETTE, BLOCK_HIGHLIGHT, m_bTurning ? -1 : curLotteryId);
    ui->drawImageNum(g->imgShuziss, g->lotteryTickets, UI_FORM_ROULETTE, BLOCK_TICKETS, 9);
    if (g->lotteryTickets <= 0) {
        ui->drawAnimToDest(UI_FORM_ROULETTE, BLOCK_NO_TICKET, UI_FORM_ROULETTE, BLOCK_PANEL_TOP);
        ui->drawBlockAnim(UI_FORM_ROULETTE, BLOCK_NO_TICKET_HINT);
    }
}

}  // namespace TARN
