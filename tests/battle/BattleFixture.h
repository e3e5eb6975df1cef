// The demo pack's tables, managers and HUD pictures installed in the global record as the
// start-up leaves them, over a headless engine; level 0 can be loaded whole. Everything is
// freed again after each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "AnimMgr.h"
#include "CDropList.h"
#include "CGame.h"
#include "CHero.h"
#include "CParticleList.h"
#include "Camera.h"
#include "G_Image.h"
#include "GameData.h"
#include "GameEffect.h"
#include "GameReset.h"
#include "GlobalData.h"
#include "HeadlessEngine.h"
#include "Image.h"
#include "ObjMgr.h"
#include "OrnamentList.h"
#include "ParticleData.h"
#include "Popup_CrazyClick.h"
#include "Popup_Lottery.h"
#include "ST_RUN.h"
#include "SceneData.h"
#include "SceneMgr.h"
#include "UIData.h"

// g and cam are borrowed: the fixture never deletes the objects themselves. g is the game's shared
// record, so a field that a case changes has to be put back here or by the case itself.
class BattleFixture : public testsupport::HeadlessEngine {
protected:
    void SetUp() override
    {
        HeadlessEngine::SetUp();
        g = TARN::CGame::getInstance();
        g->drawScaleX = g->drawScaleY = 1.0f;
        // Touch scales are relative to a 960 by 540 screen: a view 1920 wide gives touchScaleX 2.
        g->touchScaleX = float(m_viewW) / 960.0f;
        g->touchScaleY = float(m_viewH) / 540.0f;
        // Arrays the record already holds are freed before new ones replace them; deleting null is
        // harmless.
        delete[] g->touchIds;
        g->touchIds = new int32_t[2]{-1, -1};
        delete[] g->scriptVars;
        // The empty parentheses zero all 100 variables.
        g->scriptVars = new int16_t[100]();
        g->curState = nullptr;
        g->pendingStateFlag = TARN::GST_NONE;
        g->preStateFlag = TARN::GST_NONE;
        resetCounters();
        testsupport::makeManagers();
        g->imgRedGroove = new TARN::G_Image("redGroove.gifppic");
        g->imgBlueGroove = new TARN::G_Image("blueGroove.gifppic");
        g->imgClip = new TARN::G_Image("clip.gifppic");
        g->imgBossHp = new TARN::G_Image("bossHp.gifppic");
        g->imgKillNum = new TARN::G_Image("killNum.gifppic");
        g->imgNum1 = new TARN::Image("gui_pic/num1.gifppic");
        g->imgRankingNum = new TARN::Image("gui_pic/rankingNum.gifppic");
        // Each case makes its own popups, over this case's forms, on first use.
        TARN::Popup_Lottery::destroyShared();
        TARN::Popup_CrazyClick::destroyShared();
        cam = testsupport::resetCamera();
    }

    // Undoes SetUp in an order that matters: the popups stand on this case's forms, so they go
    // before the managers, and the pictures are deleted while the engine is still up.
    void TearDown() override
    {
        testsupport::clearSharedLists();
        TARN::Popup_Lottery::destroyShared();
        TARN::Popup_CrazyClick::destroyShared();
        testsupport::freeManagers();
        // The record stays reachable after the delete, so each pointer is nulled and no later code
        // finds a freed picture.
        for (TARN::G_Image** img : {&g->imgRedGroove, &g->imgBlueGroove, &g->imgClip, &g->imgBossHp, &g->imgKillNum}) {
            delete *img;
            *img = nullptr;
        }
        for (TARN::Image** img : {&g->imgNum1, &g->imgRankingNum}) {
            delete *img;
            *img = nullptr;
        }
        Singleton<TARN::AnimMgr>::getInstance()->freeRes();
        g->pendingStateFlag = TARN::GST_NONE;
        HeadlessEngine::TearDown();
    }

    // The record's battle fields as a fresh launch and a level load leave them.
    void resetCounters()
    {
        // Called first, so the values set below win wherever both touch the same field.
        g->resetLevelCounters();
        g->overlayAlpha = g->comboTimer = g->comboKills = 0;
        g->comboShown = -1;
        g->comboScale = 1.0f;
        g->comboScaleShrinking = false;
        for (int k = 0; k < 4; ++k) g->itemCooldown[k] = g->itemStock[k] = g->itemStockBonus[k] = 0;
        for (int32_t& c : g->skillCharge) c = 0;
        g->skillCooldown = 10;
        g->timeReward = g->timeRewardSaved = 0;
        g->lifeCount = 0;
        g->shieldUpgradeLevel = 0;
        g->dialogPending = g->bombRequest = g->skillOn = g->secondSkillOn = g->skillSwitchLatch = false;
        g->foreverMode = false;
        // Not the aim lesson (step 7), during which the head-up display leaves the turret alone.
        g->teachingStep = 28;
        g->effectsOn = false;
        g->curPlaneId = 5;
        g->coins = 0;
        g->item0Uses = 0;
        g->energyMax = 81;
        g->warningFrames = 0;
        for (int32_t& u : g->secondSkillUnlocked) u = 1;
    }

    // loadRes() does a part of the work per call and clears loading when it is done. The limit of
    // 10000 calls turns a load that never finishes into a failed test instead of a hang.
    void loadLevel(int level)
    {
        bool loading = true;
        for (int i = 0; loading && i < 10000; ++i) g->sceneMgr->loadRes(level, loading);
        ASSERT_FALSE(loading);
        ASSERT_NE(hero(), nullptr);
    }

    // Null until a level is loaded, and also when there are no managers.
    TARN::XOBJ* hero() const { return g->objMgr ? g->objMgr->m_hero : nullptr; }
    TARN::SceneData* scene() const { return g->sceneMgr ? g->sceneMgr->getSceneData() : nullptr; }

    TARN::CGame* g = nullptr;
    TARN::Camera* cam = nullptr;
};

// Level 0 loaded and its battle screen made.
class BattleRunFixture : public BattleFixture {
protected:
    void SetUp() override
    {
        // The battle screen is made last, over a level that is already loaded.
        BattleFixture::SetUp();
        loadLevel(0);
        run = std::make_unique<TARN::ST_RUN>(TARN::GST_RUN);
    }
    void TearDown() override
    {
        // The screen goes first, while the managers and pictures it works with still exist.
        run.reset();
        BattleFixture::TearDown();
    }

    // The centre of a button of the battle-buttons form, screen units.
    void centre(int block, float& x, float& y) const
    {
        // A block is x, y, width, height: {300, 400, 80, 60} has its centre at (340, 430).
        int r[4] = {0, 0, 0, 0};
        g->uiData->getBlock(TARN::UI_FORM_BATTLE_BUTTONS, block, r);
        x = float(r[0]) + float(r[2]) / 2;
        y = float(r[1]) + float(r[3]) / 2;
    }

    std::unique_ptr<TARN::ST_RUN> run;
};
