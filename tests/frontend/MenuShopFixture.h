// The demo pack's tables and UI forms in the global record over a headless engine, for the main
// menu and the craft shop: the record's menu fields start as a fresh launch leaves them, the
// clock stands on a chosen day, and screens are built and made current the way the screen
// machine does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>

#include "AnimMgr.h"
#include "AnimPlayer.h"
#include "CGame.h"
#include "GameReset.h"
#include "GameState.h"
#include "HeadlessEngine.h"
#include "Image.h"
#include "Popup_RouletteLottery.h"
#include "Recorder.h"
#include "UIData.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Platform.h"

class MenuShopFixture : public testsupport::HeadlessEngine {
protected:
    void SetUp() override
    {
        HeadlessEngine::SetUp();
        g = TARN::CGame::getInstance();
        g->drawScaleX = g->drawScaleY = 1.0f;
        g->curState = nullptr;
        g->pendingStateFlag = TARN::GST_NONE;
        g->preStateFlag = TARN::GST_NONE;
        for (int32_t& s : g->sdkSwitches) s = 0;
        g->effectsOn = g->musicOn = true;
        g->foreverMode = g->dialogPending = false;
        g->score = 0;
        g->scoreRank = -1;
        g->coins = 0;
        for (int32_t& i : g->itemStock) i = 0;
        g->signInPending = g->dailyGiftPending = false;
        g->lastSignInDate = g->signInStreak = g->signInDay = g->signInCount = g->dailyGiftDate = 0;
        g->firstMenuVisit = true;
        g->mainMenuVisits = 0;
        g->curPlaneId = 5;
        g->shopStartTab = -1;
        for (int32_t& l : g->planeUpgradeLevel) l = 0;
        eng::HostPlatform::shared().musicEnabled = true;
        eng::HostPlatform::shared().openUrlCalls = 0;
        eng::HostPlatform::shared().lastOpenedUrl = -1;
        testsupport::makeManagers();
        g->imgRankingNum = new TARN::Image("gui_pic/rankingNum.gifppic");
        TARN::Popup_RouletteLottery::getShared()->setPopup(false);
        today(20200101);
    }

    void TearDown() override
    {
        g->curState = nullptr;
        delete m_screen;
        m_screen = nullptr;
        delete g->imgRankingNum;
        g->imgRankingNum = nullptr;
        testsupport::freeManagers();
        Singleton<TARN::AnimMgr>::getInstance()->freeRes();
        TARN::Popup_RouletteLottery::getShared()->setPopup(false);
        g->pendingStateFlag = TARN::GST_NONE;
        g->preStateFlag = TARN::GST_NONE;
        eng::HostPlatform::shared().musicEnabled = true;
        HeadlessEngine::TearDown();
    }

    // Puts the fixed clock at noon of a yyyymmdd day.
    static void today(int date)
    {
        std::tm t{};
        t.tm_year = date / 10000 - 1900;
        t.tm_mon = date / 100 % 100 - 1;
        t.tm_mday = date % 100;
        t.tm_hour = 12;
        eng::Clock::useFixedClock(int64_t(timegm(&t)));
    }

    // Builds a screen as the screen machine does: the old one goes first.
    template <class Screen>
    Screen* enter(TARN::GST_FLAG flag)
    {
        g->curState = nullptr;
        delete m_screen;
        m_screen = nullptr;
        auto* screen = new Screen(flag);
        m_screen = screen;
        g->curState = screen;
        g->pendingStateFlag = flag;
        return screen;
    }

    // One frame of the current screen: its logic, then its paint.
    void screenFrame()
    {
        m_backend->beginFrame(true);
        m_screen->logic();
        m_screen->paint();
        m_backend->endFrame();
        eng::Clock::advanceMicros(25000);
    }

    TARN::GST_FLAG pending() const { return TARN::GST_FLAG(g->pendingStateFlag); }

    // The centre of a block, as a touch.
    eng::Touch at(int form, int block) const
    {
        int r[4] = {0, 0, 0, 0};
        g->uiData->getBlock(form, block, r);
        eng::Touch t;
        t.x = float(r[0] + r[2] / 2);
        t.y = float(r[1] + r[3] / 2);
        return t;
    }
    static eng::Touch point(float x, float y)
    {
        eng::Touch t;
        t.x = x;
        t.y = y;
        return t;
    }
    void tap(eng::Touch t)
    {
        m_screen->touchBegan(&t);
        m_screen->touchEnded(&t);
    }
    void tap(int form, int block) { tap(at(form, block)); }

    // The demo layout keeps its buttons apart; a test lays one block over another's rectangle.
    void layOver(int form, int block, int under)
    {
        const int16_t* from = g->uiData->getBlockData(form, under);
        auto* to = const_cast<int16_t*>(g->uiData->getBlockData(form, block));
        ASSERT_TRUE(from && to);
        for (int v : {TARN::UI_BLOCK_X, TARN::UI_BLOCK_Y, TARN::UI_BLOCK_W, TARN::UI_BLOCK_H}) to[v] = from[v];
    }

    int tint(int form, int block) const
    {
        const TARN::AnimPlayer* p = g->uiData->getPlayer(form, block);
        return p ? p->m_transparency : 0;
    }

    // The saved progress read back into a record whose fields were cleared first.
    void readSave()
    {
        g->coins = g->signInCount = g->lastSignInDate = g->dailyGiftDate = 0;
        for (int32_t& i : g->itemStock) i = 0;
        for (int32_t& l : g->planeUpgradeLevel) l = 0;
        TARN::Recorder::readGameData();
    }

    TARN::CGame* g = nullptr;
    TARN::GameState* m_screen = nullptr;
};
