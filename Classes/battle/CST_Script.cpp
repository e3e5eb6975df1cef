#include "CST_Script.h"

#include "BattleHud.h"
#include "BattleScene.h"
#include "CGame.h"
#include "CScriptLogic.h"
#include "SceneMgr.h"
#include "ScriptData.h"
#include "UIData.h"
#include "XOBJ.h"

namespace TARN {

namespace {

ScriptData* scriptData()
{
    CGame* g = CGame::getInstance();
    return g->sceneMgr ? g->sceneMgr->getScriptData() : nullptr;
}

}  // namespace

CST_Script::CST_Script(GST_FLAG flag) : GameState(flag), m_formScope({UI_FORM_BATTLE_HUD, UI_FORM_BATTLE_BUTTONS}) {}

CST_Script::~CST_Script() = default;

void CST_Script::logic()
{
    CGame* g = CGame::getInstance();
    ScriptData* d = scriptData();
    if (!d) {
        // No level: nothing to run, and nothing to come back to but the battle.
        g->SetState(GST_RUN);
        return;
    }
    if (d->m_wait > 0) {
        --d->m_wait;
        return;
    }
    if (!CScriptLogic::executeScript()) return;
    if (d->m_runObj) {
        d->m_runObj->m_bScriptRun = 0;
        d->m_runObj = nullptr;
    }
    // Returning to this screen itself, to the dialogue (which comes back here with no entry
    // left to run) or to no known screen would keep the two up for ever.
    const int ret = d->m_retState;
    const bool known = ret >= GST_LOGO && ret <= GST_BOSS_SHOP && ret != GST_SCRIPT && ret != GST_SCRIPT_DLG;
    g->SetState(known ? GST_FLAG(ret) : GST_RUN);
}

void CST_Script::paint()
{
    BattleScene::paintScene(BattleScene::BATTLE_MARKS);
    paintNewGame();
    paintBossUI();
}

void CST_Script::paintNewGame() { BattleHud::paintNewGame(true); }

void CST_Script::paintBossUI() { BattleHud::paintBossUI(); }

}  // namespace TARN
