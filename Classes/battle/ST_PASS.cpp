/*
 * Shows the level-end panel through the static methods of ST_RESULT, then on the first release
 * over block 9 or 10 marks progress, asks for the main menu and saves.
 */
#include "ST_PASS.h"

#include "CGame.h"
#include "Recorder.h"
#include "ST_RESULT.h"
#include "UIData.h"

namespace TARN {

ST_PASS::ST_PASS(GST_FLAG flag)
    : GameState(flag), m_formScope({UI_FORM_BATTLE_HUD, UI_FORM_BATTLE_BUTTONS, UI_FORM_LEVEL_END})
{
    // Kept once at opening, so the play time on the panel does not grow while it is shown.
    m_openTime = ST_RESULT::openPanel();
}

ST_PASS::~ST_PASS() = default;

void ST_PASS::paint() { ST_RESULT::paintPanel(m_openTime); }

bool ST_PASS::touchBegan(eng::Touch* touch) { return touch && ST_RESULT::pressButtons(touch->x, touch->y); }

void ST_PASS::touchMoved(eng::Touch* touch)
{
    if (touch) ST_RESULT::moveButtons(touch->x, touch->y);
}

void ST_PASS::touchEnded(eng::Touch* touch)
{
    CGame* g = game();
    UIData* ui = g->uiData;
    if (!touch || m_bDone) return;
    if (!ui->isPointerInBlock(touch->x, touch->y, UI_FORM_LEVEL_END, 9) &&
        !ui->isPointerInBlock(touch->x, touch->y, UI_FORM_LEVEL_END, 10))
        return;
    // Set before anything else, so a second release cannot save again.
    m_bDone = true;
    const int c = g->getCurLevelId();
    if (c >= 0 && c < 24) g->levelOpen[c] = true;
    if (c - 1 >= 0 && c - 1 < 24) g->levelCleared[c - 1] = 1;
    g->SetState(GST_MAIN_MENU);
    Recorder::saveGameData();
}

}  // namespace TARN
