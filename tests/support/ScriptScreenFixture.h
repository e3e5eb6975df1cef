// The demo pack's tables, UI forms and managers installed in the global record, with demo level
// 0 loaded (its craft included) on the headless engine. Tests replace the level's scripts and
// talk texts with bytes of their own, add probe objects, and stand in a screen as the current
// one so that screen requests behave as in the game.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "AnimMgr.h"
#include "CGame.h"
#include "CScriptLogic.h"
#include "Camera.h"
#include "FileBin.h"
#include "GameData.h"
#include "GameReset.h"
#include "GameState.h"
#include "GlobalData.h"
#include "HeadlessEngine.h"
#include "ObjMgr.h"
#include "ParticleData.h"
#include "SceneMgr.h"
#include "ScriptData.h"
#include "UIData.h"
#include "XOBJ.h"
#include "builder/ScriptFiles.h"

// A screen that does nothing, standing for the battle or any other screen.
class StubScreen : public TARN::GameState {
public:
    using TARN::GameState::GameState;
    void logic() override {}
};

// An object that records the states it is given.
class ProbeObj : public TARN::XOBJ {
public:
    void setState(int state) override
    {
        states.push_back(state);
        m_state = state;
    }
    std::vector<int> states;
};

class ScriptScreenTest : public testsupport::HeadlessEngine {
protected:
    void SetUp() override
    {
        HeadlessEngine::SetUp();
        game = TARN::CGame::getInstance();
        game->drawScaleX = game->drawScaleY = 1.0f;
        game->foreverMode = false;
        game->teachingStep = 100;
        game->pendingHeroX = game->pendingHeroY = -1;
        game->rushFrames = 0;
        game->effectsOn = true;
        game->musicOn = true;
        game->crazyClickPending = 1;
        game->scoreRank = -1;
        game->scriptDlgWorldRuns = false;
        game->setCurLevelId(0);
        if (!game->scriptVars) game->scriptVars = new int16_t[100]();
        std::memset(game->scriptVars, 0, 100 * sizeof(int16_t));
        if (!game->touchIds) game->touchIds = new int32_t[2]{-1, -1};
        testsupport::makeManagers();
        bool loading = true;
        while (loading) game->sceneMgr->loadRes(0, loading);
        cam = testsupport::resetCamera();
        becomeCurrent(TARN::GST_RUN);
    }

    void TearDown() override
    {
        game->curState = nullptr;
        delete m_screen;
        m_screen = nullptr;
        testsupport::freeManagers();
        game->pendingStateFlag = TARN::GST_NONE;
        game->preStateFlag = TARN::GST_NONE;
        Singleton<TARN::AnimMgr>::getInstance()->freeRes();
        HeadlessEngine::TearDown();
    }

public:
    // Makes a screen current as the screen machine would leave it; the fixture owns it.
    void becomeCurrent(TARN::GameState* screen)
    {
        game->curState = nullptr;
        delete m_screen;
        m_screen = screen;
        game->curState = screen;
        game->pendingStateFlag = screen->getStateFlag();
    }
    void becomeCurrent(TARN::GST_FLAG flag) { becomeCurrent(new StubScreen(flag)); }
    // Builds a screen the way the screen machine does: the old one is deleted first.
    template <class Screen>
    Screen* enter(TARN::GST_FLAG flag)
    {
        game->curState = nullptr;
        delete m_screen;
        m_screen = nullptr;
        auto* screen = new Screen(flag);
        becomeCurrent(screen);
        return screen;
    }

    TARN::ScriptData* script() const { return game->sceneMgr->getScriptData(); }

    // Replaces the level's scripts and talk texts.
    void installScripts(const std::vector<std::vector<pack::ScriptEntrySource>>& scripts,
                        const std::vector<pack::TalkTextSource>& talk = {})
    {
        TARN::FileBin sd(pack::writeLevelScripts(scripts));
        ASSERT_TRUE(script()->_Script_Load_SD(&sd));
        TARN::FileBin st(pack::writeTalkTexts(talk));
        ASSERT_TRUE(script()->_Script_Load_ST(&st));
    }

    // A probe object of the given class at (x, y) with the given script, listed under its actor id.
    ProbeObj* probe(int aiid, int actor, int scriptIndex, float x = 0, float y = 0)
    {
        m_records.emplace_back(34, 0);
        std::vector<int16_t>& r = m_records.back();
        r[TARN::COBJ_DAT_ACTORID] = int16_t(actor);
        r[TARN::COBJ_DAT_SCRIPT] = int16_t(scriptIndex);
        auto* o = new ProbeObj();
        o->m_aiid = aiid;
        o->m_dat = r.data();
        o->m_x = x;
        o->m_y = y;
        game->objMgr->add2ObjList(int16_t(actor), o);
        return o;
    }

    // A touch at the centre of a block of a UI form.
    eng::Touch at(int form, int block) const
    {
        int r[4] = {0, 0, 0, 0};
        game->uiData->getBlock(form, block, r);
        eng::Touch t;
        t.x = float(r[0] + r[2] / 2);
        t.y = float(r[1] + r[3] / 2);
        return t;
    }

    TARN::XOBJ* hero() const { return game->objMgr->m_hero; }
    int pending() const { return game->pendingStateFlag; }

    TARN::CGame* game = nullptr;
    TARN::Camera* cam = nullptr;
    TARN::GameState* m_screen = nullptr;
    std::list<std::vector<int16_t>> m_records;
};
