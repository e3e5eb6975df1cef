#include "Popup_CrazyClick.h"

#include <algorithm>

#include "CGame.h"
#include "G_ButtonGroup.h"
#include "G_FloatTipMgr.h"
#include "G_Image.h"
#include "SaveItems.h"
#include "Tools.h"
#include "UIData.h"
#include "engine/Clock.h"

namespace TARN {

Popup_CrazyClick* Popup_CrazyClick::m_pShared = nullptr;

namespace {

bool inBlock(const eng::Touch* t, int block)
{
    UIData* ui = game()->uiData;
    return t && ui->isPointerInBlock(t->x, t->y, UI_FORM_CRAZY_CLICK, block);
}

G_ButtonGroup tapButtons()
{
    return G_ButtonGroup(UI_FORM_CRAZY_CLICK, {Popup_CrazyClick::BLOCK_TAP, Popup_CrazyClick::BLOCK_SECOND},
                         G_ButtonGroup::CLICK_ON_PRESS);
}

}  // namespace

Popup_CrazyClick* Popup_CrazyClick::getShared()
{
    if (!m_pShared) m_pShared = new Popup_CrazyClick();
    return m_pShared;
}

void Popup_CrazyClick::destroyShared()
{
    delete m_pShared;
    m_pShared = nullptr;
}

Popup_CrazyClick::Popup_CrazyClick() : m_formScope({UI_FORM_CRAZY_CLICK, UI_FORM_TUTORIAL}, G_FormScope::OPEN_LATER)
{
    openForms();
    m_pTimeImage = G_Image::create("time.gifppic");
}

Popup_CrazyClick::~Popup_CrazyClick() { delete m_pTimeImage; }

// Opening a form that is open already keeps its one set of players, so the battle screen's
// own opening of the tutorial form and this one share them.
void Popup_CrazyClick::openForms() { m_formScope.openAll(); }

void Popup_CrazyClick::setPopup(bool open)
{
    m_bPopup = open;
    m_timeLeft = kTapFrames;
    m_total = 0;
    m_bStarted = false;
    m_afterFrames = 0;
    // The forms may have been closed under the popup (the tutorial form goes with the battle
    // screen that opened it); an opening brings back whatever is missing.
    if (open) openForms();
}

int Popup_CrazyClick::updatePopup()
{
    if (!m_bPopup) return 0;
    if (m_timeLeft > 0 && m_bStarted) --m_timeLeft;
    if (m_timeLeft <= 0 && m_bStarted) m_afterFrames = std::min(m_afterFrames + 1, INT32_MAX - 1);
    // The host's own tip step is skipped while the popup holds its frame.
    G_FloatTipMgr::getShared()->update();
    return 1;
}

int Popup_CrazyClick::doTouchBegan(eng::Touch* touch)
{
    if (!m_bPopup) return 0;
    if (touch) tapButtons().press(touch->x, touch->y);
    return 1;
}

int Popup_CrazyClick::doTouchMoved(eng::Touch* touch)
{
    if (!m_bPopup) return 0;
    if (touch) tapButtons().retintClicking(touch->x, touch->y);
    return 1;
}

int Popup_CrazyClick::doTouchEnded(eng::Touch* touch)
{
    if (!m_bPopup) return 0;
    // A touch that slid onto the second area and lifted there leaves no pressed tint behind.
    tapButtons().show(BLOCK_SECOND, false);
    if (inBlock(touch, BLOCK_TAP) && m_timeLeft > 0) {
        tapButtons().show(BLOCK_TAP, false);
        const int bonus = int(double(eng::lrand48()) / 2147483648.0 * 70.0 + 50.0);
        G_FloatTipMgr::getShared()->add(480, 270, 0, bonus);
        m_total += bonus;
        CGame* g = game();
        addToRecord(g->coins, bonus);
        m_bStarted = true;
    }
    if (inBlock(touch, BLOCK_CLOSE) && m_timeLeft <= 0 && m_afterFrames > kCloseAfter) {
        tapButtons().show(BLOCK_TAP, false);
        setPopup(false);
    }
    return 1;
}

int Popup_CrazyClick::drawPopup()
{
    if (!m_bPopup) return 0;
    visit();
    drawTimeBar();
    G_FloatTipMgr::getShared()->draw();
    return 1;
}

void Popup_CrazyClick::draw()
{
    if (!m_visiting) {
        visit();
        return;
    }
    UIData* ui = game()->uiData;
    const __color dim = {0, 0, 0, 180};
    Tools::fillRect(0, 0, 960, 540, &dim);
    for (int block : {BLOCK_CLOSE, BLOCK_PANEL_A, BLOCK_PANEL_B}) ui->drawBlockAnim(UI_FORM_CRAZY_CLICK, block);
    if (m_timeLeft > 0) {
        ui->drawBlockDynamicAnim(UI_FORM_CRAZY_CLICK, BLOCK_TAP, 0.98f, 0.005f);
        int r[4] = {0, 0, 0, 0};
        ui->getBlock(UI_FORM_CRAZY_CLICK, BLOCK_TAP, r);
        ui->drawBlockDynamicAnim(UI_FORM_TUTORIAL, kHandBlock, float(r[0] + r[2] / 2 + 20), float(r[1] + r[3] - 10),
                                 0.9f, 0.02f);
    } else {
        ui->drawBlockAnim(UI_FORM_CRAZY_CLICK, BLOCK_DONE);
        ui->drawImageNum(game()->imgNum4, m_total, UI_FORM_CRAZY_CLICK, BLOCK_TOTAL, 9);
    }
}

// The bar shrinks from its top as the time runs out; it stays full until the first paid tap.
void Popup_CrazyClick::drawTimeBar()
{
    UIData* ui = game()->uiData;
    if (!m_pTimeImage) return;
    int r[4] = {0, 0, 0, 0};
    ui->getBlock(UI_FORM_CRAZY_CLICK, BLOCK_TIME_BAR, r);
    const int w = m_pTimeImage->getImgW(), h = m_pTimeImage->getImgH();
    const int shown = int(int64_t(h) * std::clamp<int>(m_timeLeft, 0, kTapFrames) / kTapFrames);
    if (shown <= 0) return;
    m_pTimeImage->setTransColor(-1);
    m_pTimeImage->draw(float(r[0] - kTimeBarLeft), float(r[1] + h - kTimeBarAbove), 0, h - shown, w, shown, 1 | 32, 0);
}

}  // namespace TARN
