#include <gtest/gtest.h>

#include "AnimMgr.h"
#include "CGame.h"
#include "ContractionMLG.h"
#include "GameData.h"
#include "GameReset.h"
#include "GlobalData.h"
#include "HeadlessEngine.h"
#include "ObjMgr.h"
#include "ParticleData.h"
#include "SceneMgr.h"
#include "UIData.h"
#include "engine/Label.h"
#include "engine/Texture.h"

using namespace TARN;

class InitGameTest : public testsupport::HeadlessEngine {
protected:
    void TearDown() override
    {
        CGame* g = CGame::getInstance();
        g->ClearString();
        testsupport::freeManagers();
        Singleton<AnimMgr>::getInstance()->freeRes();
        HeadlessEngine::TearDown();
    }
};

TEST_F(InitGameTest, CreatesTheSixOwnedObjectsAndFixesUpTheRecord)
{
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

// Start-up reads every UI sheet's picture but decodes none: a sheet's pixels are made when it is
// first drawn, so a run that never opens a screen never holds its sheets' pixels.
TEST_F(InitGameTest, StartUpLeavesTheUiSheetsUndecodedUntilTheyAreDrawn)
{
    CGame* g = CGame::getInstance();
    for (int& s : g->sdkSwitches) s = 0;
    g->Init_Game();
    ASSERT_NE(g->uiData, nullptr);
    const int sheets = g->uiData->getUIMlgCount();
    ASSERT_GT(sheets, 1);
    for (int i = 0; i < sheets; ++i) {
        ContractionMLG* sheet = g->uiData->getMlgs()[i];
        ASSERT_NE(sheet, nullptr) << i;
        ASSERT_NE(sheet->getTexture(), nullptr) << i;
        EXPECT_FALSE(sheet->getTexture()->decoded()) << i;
        EXPECT_GT(sheet->getTexture()->pixelsWide(), 0) << i;  // the size is known from the header
    }
    // The main menu's buttons drawn once: their sheets are decoded, the others stay as read.
    g->uiData->openFrame(UI_FORM_MAIN_MENU);
    backend().beginFrame(true);
    g->uiData->drawFrame(UI_FORM_MAIN_MENU);
    backend().endFrame();
    g->uiData->closeFrame(UI_FORM_MAIN_MENU);
    int decoded = 0;
    for (int i = 0; i < sheets; ++i) decoded += g->uiData->getMlgs()[i]->getTexture()->decoded();
    EXPECT_GT(decoded, 0);
    EXPECT_LT(decoded, sheets);
}

TEST_F(InitGameTest, BlockTextLinesAreAllCleared)
{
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
