#include <gtest/gtest.h>

#include "AnimMgr.h"
#include "CGame.h"
#include "GameData.h"
#include "GameReset.h"
#include "GlobalData.h"
#include "HeadlessEngine.h"
#include "ObjMgr.h"
#include "ParticleData.h"
#include "SceneMgr.h"
#include "UIData.h"
#include "engine/Label.h"

using namespace TARN;

class InitGameTest : public testsupport::HeadlessEngine {
protected:
    void TearDown() override {
        CGame* g = CGame::getInstance();
        g->ClearString();
        testsupport::freeManagers();
        Singleton<AnimMgr>::getInstance()->freeRes();
        HeadlessEngine::TearDown();
    }
};

TEST_F(InitGameTest, CreatesTheSixOwnedObjectsAndFixesUpTheRecord) {
    CGame* g = CGame::getInstance();
    for (int& s : g->sdkSwitches) s = 0;
    g->Init_Game();
    ASSERT_NE(g->globalData, nullptr);
    ASSERT_NE(g->gameData, nullptr);
    ASSERT_NE(g->particleData, nullptr);
    ASSERT_NE(g->sceneMgr, nullptr);
    ASSERT_NE(g->uiData, nullptr);
    ASSERT_NE(g->objMgr, nullptr);
    // The global table came first: the animation manager is sized from it.
    EXPECT_EQ(Singleton<AnimMgr>::getInstance()->getAnimCount(), g->globalData->m_aniTotal);
    EXPECT_GT(g->gameData->getGoodsCount(), 0);
    EXPECT_GT(g->particleData->getEmitterRowCount(), 0);
    EXPECT_EQ(g->sceneMgr->getSceneData(), nullptr);
    EXPECT_EQ(g->objMgr->getObjCount(), 0);
    EXPECT_EQ(g->pendingStateFlag, int(GST_MAIN_MENU));
    EXPECT_TRUE(g->levelOpen[0]);
    EXPECT_EQ(g->skillCharge[0], 60);
    EXPECT_EQ(g->skillCharge[1], 60);
    EXPECT_EQ(g->shieldHits, 0);
    EXPECT_EQ(g->touchIds[0], -1);
    for (float x : g->whileLineX) EXPECT_FLOAT_EQ(x, 960);
}

TEST_F(InitGameTest, BlockTextLinesAreAllCleared) {
    CGame* g = CGame::getInstance();
    const uint8_t white[3] = {255, 255, 255};
    size_t before = g->children().size();
    const int narrow[3] = {10, 10, 19};
    g->DrawStringInBlock("abcdef", narrow, white, 20, "font");
    EXPECT_EQ(g->children().size(), before);
    EXPECT_EQ(g->cgStringCount, 0);
    const int block[3] = {10, 10, 60};  // three characters per line
    g->DrawStringInBlock("abcdefgh", block, white, 20, "font");
    EXPECT_EQ(g->cgStringCount, 3);
    size_t lines = g->children().size() - before;
    EXPECT_LE(lines, 3u);
    // A shorter text replaces every earlier line.
    g->DrawStringInBlock("ab", block, white, 20, "font");
    EXPECT_LE(g->children().size() - before, 1u);
    g->ClearCGString();
    EXPECT_EQ(g->children().size(), before);
    g->DrawStringInBlock("abcdefgh", block, white, 20, "font");
    g->DrawString("top", 5, 5, white, 20, "font");
    g->ClearString();
    EXPECT_EQ(g->children().size(), before);
    EXPECT_EQ(g->textLabel, nullptr);
}
