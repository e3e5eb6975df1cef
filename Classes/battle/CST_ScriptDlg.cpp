/*
 * Shows one talk of a level script as a run of pages over the battle. The constructor resets the
 * page counters, cuts the first page and shapes the whole talk; logic then counts frames, swaps in
 * the next page when the time is up and changes to another screen at the end. paint draws the
 * battle, the talk box and the current page. The page state lives in ScriptData, which comes from
 * the scene manager and not from this screen, so m_pageText is handed over from one talk to the
 * next.
 */
#include "CST_ScriptDlg.h"

#include "BattleHud.h"
#include "BattleScene.h"
#include "CDropList.h"
#include "CGame.h"
#include "CParticleList.h"
#include "Camera.h"
#include "DArray.h"
#include "G_String.h"
#include "Map.h"
#include "ObjMgr.h"
#include "OrnamentList.h"
#include "SceneMgr.h"
#include "ScriptData.h"
#include "UIData.h"

namespace TARN {

namespace {

const int kForms[] = {UI_FORM_TALK, UI_FORM_BATTLE_HUD, UI_FORM_BATTLE_BUTTONS};

ScriptData* scriptData()
{
    CGame* g = CGame::getInstance();
    return g->sceneMgr ? g->sceneMgr->getScriptData() : nullptr;
}

// The page of characters [from, to) of the current talk text; a missing text gives an empty page.
char* cutPage(ScriptData* d, int from, int to)
{
    char* text = d->getTalkText(d->m_textIndex);
    char* page = text ? ScriptData::GetPageStr_ScriptDLG(text, short(from), short(to)) : nullptr;
    // The caller owns the returned array and releases it with DArray::freeArray; the fallback is
    // an array of the same kind, so both cases are freed alike.
    return page ? page : static_cast<char*>(DArray::array_new(1, 1));
}

// A missing text counts as 0 characters, so the talk ends after one empty page.
int textChars(ScriptData* d)
{
    char* text = d->getTalkText(d->m_textIndex);
    return text ? ScriptData::str_CharNum_C(text) : 0;
}

// The page in the special speaker's box or the talking side's.
void writePage(UIData* ui, const ScriptData* d, const char* page)
{
    // prepareTalk and paint both come through here, so the box, font and size shaped in advance
    // are the ones drawn later.
    int rect[4] = {0, 0, 0, 0};
    ui->getBlock(UI_FORM_TALK, d->m_speaker == 12 ? 1 : (d->m_talkSide == 0 ? 5 : 7), rect);
    G_String::setStrFC(24, 0x00FFFFFF);
    G_String::drawStrInRect_GB(page, rect, 9);
}

// Every page the talk will show, shaped with the screen: a page turn then draws texts ready made.
void prepareTalk(UIData* ui, ScriptData* d)
{
    // The guard has to live until the loop is done, so that writePage shapes the pages instead of
    // drawing them.
    const G_String::ShapeOnly shape;
    // With 130 characters the loop shapes pages 0, 1 and 2 and stops there, since 3 * 60 is more
    // than 130.
    const int n = textChars(d);
    for (int p = 0;; ++p) {
        char* page = cutPage(d, CST_ScriptDlg::kPageChars * p, CST_ScriptDlg::kPageChars * (p + 1));
        writePage(ui, d, page);
        DArray::freeArray(page);
        // The page where logic's page turn stops.
        if ((p + 1) * CST_ScriptDlg::kPageChars > n) break;
    }
}

}  // namespace

CST_ScriptDlg::CST_ScriptDlg(GST_FLAG flag) : GameState(flag), m_formScope(kForms)
{
    CGame* g = CGame::getInstance();
    if (ScriptData* d = scriptData()) {
        d->m_pageChars = kPageChars;
        d->m_pageIdx = 0;
        d->m_textChars = int16_t(textChars(d));
        DArray::freeArray(d->m_pageText);
        d->m_pageText = cutPage(d, 0, kPageChars);
        if (UIData* ui = g->uiData) prepareTalk(ui, d);
    }
    g->scriptDlgFrames = 0;
}

CST_ScriptDlg::~CST_ScriptDlg()
{
    CGame* g = CGame::getInstance();
    if (ScriptData* d = scriptData()) {
        DArray::freeArray(d->m_pageText);
        // Cleared because ScriptData lives on: the next talk's constructor frees m_pageText again,
        // and a stale pointer would be freed twice.
        d->m_pageText = nullptr;
    }
    g->ClearString();
}

bool CST_ScriptDlg::touchBegan(eng::Touch* touch)
{
    CGame* g = CGame::getInstance();
    if (touch) g->aimPoint = {touch->x, touch->y};
    return true;
}

void CST_ScriptDlg::touchMoved(eng::Touch* touch)
{
    CGame* g = CGame::getInstance();
    g->prevTouchPoint = g->aimPoint;
    if (touch) g->aimPoint = {touch->x, touch->y};
}

void CST_ScriptDlg::touchEnded(eng::Touch*) {}

void CST_ScriptDlg::logic()
{
    CGame* g = CGame::getInstance();
    ScriptData* d = scriptData();
    if (!d) {
        g->SetState(GST_RUN);
        return;
    }
    // The counter climbs from 0 to 91 before a page of 60 characters gives way, as 91 is the first
    // value above 60 + 30.
    if (g->scriptDlgFrames > d->m_pageChars + 30) {
        const int n = textChars(d);
        if ((d->m_pageIdx + 1) * d->m_pageChars > n) {
            // The talk came from the sequence screen; anything else would leave this box up.
            const GST_FLAG back = g->getPreStateFlag();
            g->SetState(back == GST_NONE || back == GST_SCRIPT_DLG ? GST_SCRIPT : back);
            return;
        }
        DArray::freeArray(d->m_pageText);
        ++d->m_pageIdx;
        d->m_pageText = cutPage(d, d->m_pageChars * d->m_pageIdx, d->m_pageChars * (d->m_pageIdx + 1));
        g->scriptDlgFrames = 0;
    } else {
        ++g->scriptDlgFrames;
    }
    Singleton<OrnamentList>::getInstance()->Logic();
    // Ornaments move in either case; the map, objects, drops, particles and camera wait for this
    // flag.
    if (!g->scriptDlgWorldRuns) return;
    if (Map* map = g->sceneMgr ? g->sceneMgr->getMap() : nullptr) map->Logic();
    if (g->objMgr) g->objMgr->updateContainer();
    Singleton<CDropList>::getInstance()->Logic();
    if (g->objMgr) g->objMgr->Logic();
    Singleton<CParticleList>::getInstance()->Logic();
    Singleton<Camera>::getInstance()->update();
}

void CST_ScriptDlg::paint()
{
    BattleScene::paintScene(BattleScene::WINGMAN | BattleScene::BATTLE_MARKS);
    paintNewGame();
    paintBossUI();
    CGame* g = CGame::getInstance();
    UIData* ui = g->uiData;
    ScriptData* d = scriptData();
    if (!d) return;
    G_String::setStrFC(24, 0x00FFFFFF);
    const char* page = d->m_pageText ? d->m_pageText : "";
    if (d->m_speaker == 12) {
        ui->drawBlockAnimOnce(UI_FORM_TALK, 7);
        // The text waits until the box's one-time animation has reached its last frame.
        if (ui->uid_IsDrawLastFrame()) writePage(ui, d, page);
        return;
    }
    const bool first = d->m_talkSide == 0;
    ui->drawBlockAnim(UI_FORM_TALK, first ? 2 : 3);
    ui->drawBlockAnim(UI_FORM_TALK, first ? 4 : 6);
    writePage(ui, d, page);
}

void CST_ScriptDlg::paintNewGame() { BattleHud::paintNewGame(true); }

void CST_ScriptDlg::paintBossUI() { BattleHud::paintBossUI(); }

}  // namespace TARN
