#include <gtest/gtest.h>

#include "AnimPlayer.h"
#include "CDecorate.h"
#include "Map.h"
#include "SceneData.h"
#include "ScriptData.h"
#include "WorldGame.h"

using namespace TARN;

class SceneMgrTest : public WorldGame {
protected:
    int loadLevel(int level)
    {
        bool loading = true;
        int calls = 0;
        while (loading && calls < 1000) {
            game->sceneMgr->loadRes(level, loading);
            ++calls;
        }
        return calls;
    }
};

TEST_F(SceneMgrTest, LoadTakesFiftyOneCallsPlusOnePerAnimation)
{
    SceneMgr* s = game->sceneMgr;
    bool off = false;
    s->loadRes(0, off);
    EXPECT_EQ(s->getLoadStep(), 0);
    EXPECT_EQ(s->getSceneData(), nullptr);
    // One more call for every animation of the demo level's group.
    size_t group = game->globalData->m_groupIds.at(0).size();
    EXPECT_EQ(loadLevel(0), 51 + int(group));
    EXPECT_NE(s->getSceneData(), nullptr);
    EXPECT_NE(s->getScriptData(), nullptr);
    EXPECT_NE(s->getMap(), nullptr);
    EXPECT_EQ(s->getLoadStep(), 0);
    ObjMgr* m = game->objMgr;
    ASSERT_NE(m->m_hero, nullptr);
    EXPECT_EQ(m->getObjectByListID(unsigned(m->m_heroIndex)), m->m_hero);
    // Hero, eight decorations, the controller, eighteen enemies and bombers, sixteen trackers of
    // the level's waves, the boss and its two escorts; the template and the set-up make nothing.
    EXPECT_EQ(m->getObjCount(), 47);
    EXPECT_EQ(s->getSceneData()->m_enemyTotal, 37);
    EXPECT_FLOAT_EQ(cam->getSpeedX(), 2);
    EXPECT_FLOAT_EQ(cam->getMapSpeedX(), 1);
    EXPECT_FLOAT_EQ(m->m_hero->m_y, 540 - 105);
    EXPECT_EQ(m->m_hero->m_state, 6);
}

TEST_F(SceneMgrTest, ALoadFreesTheEarlierLevelAndRestartsItsSteps)
{
    SceneMgr* s = game->sceneMgr;
    loadLevel(0);
    uint32_t heroHandle = game->objMgr->m_hero->getHandle();
    // Half a load, then a load of another level starts over from step 0.
    bool loading = true;
    for (int i = 0; i < 15; ++i) s->loadRes(0, loading);
    EXPECT_EQ(XOBJ::fromHandle(heroHandle), nullptr);
    EXPECT_EQ(game->objMgr->getObjCount(), 0);
    EXPECT_EQ(loadLevel(30),
              51 + 0 + (game->globalData->m_groupIds.size() > 30 ? int(game->globalData->m_groupIds[30].size()) : 0));
    // Level 30 has no files: an empty level, no objects, nothing dangling.
    EXPECT_EQ(s->getSceneData()->m_objRecordCount, 0);
    EXPECT_EQ(game->objMgr->getObjCount(), 0);
    EXPECT_EQ(game->objMgr->m_hero, nullptr);
    s->freeRes();
    EXPECT_EQ(s->getSceneData(), nullptr);
    EXPECT_EQ(s->getMap(), nullptr);
    s->freeRes();  // safe when nothing is loaded
}

TEST_F(SceneMgrTest, MapOfTheDemoLevel)
{
    loadLevel(0);
    Map* map = game->sceneMgr->getMap();
    EXPECT_EQ(map->getWidthByTitle(), 230);
    EXPECT_EQ(map->getHeightByTitle(), 256);
    EXPECT_EQ(map->getCellWidth(), 32);
    EXPECT_EQ(map->getWidth(), 7360);
    EXPECT_NE(map->getTileSet(0), nullptr);
    EXPECT_EQ(map->getTileSet(1), nullptr);
    EXPECT_EQ(map->getTileByte(0, 14), 0);
    EXPECT_EQ(map->getTileByte(0, 0), 255);
    // Physical code 1 is rewritten to 11.
    EXPECT_EQ(map->getTilePhyEnv(3, 15), 11);
    EXPECT_EQ(map->getTilePhyEnv(-1, 0), 15);
    for (int layer = 0; layer < 3; ++layer) EXPECT_TRUE(map->hasBackground(layer)) << layer;
    // Backgrounds move by the camera's background speed: far / 5, middle / 2, near by it.
    cam->setMapSpeedX(5);
    map->Logic();
    EXPECT_FLOAT_EQ(map->getBackgroundOffset(0), 1);
    EXPECT_FLOAT_EQ(map->getBackgroundOffset(1), 2.5f);
    EXPECT_FLOAT_EQ(map->getBackgroundOffset(2), 5);
    game->sceneMgr->getSceneData()->m_bSceneEnd = 1;
    game->foreverMode = true;
    map->Logic();
    EXPECT_FLOAT_EQ(map->getBackgroundOffset(2), 5);
}

// The craft chosen in the shop or the hangar flies, whatever the level's craft record names;
// the record decides only while no craft is chosen.
TEST_F(SceneMgrTest, TheChosenCraftFliesWhateverTheLevelRecordNames)
{
    struct Case {
        int16_t chosen, flies;
    };
    const Case cases[] = {{6, 6}, {7, 7}, {5, 5}, {0, 5}, {-1, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        game->curPlaneId = c.chosen;
        loadLevel(1);
        XOBJ* hero = game->objMgr->m_hero;
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(game->curPlaneId, c.flies);
        EXPECT_EQ(hero->dat(COBJ_DAT_ANIID), c.flies);
        ASSERT_NE(hero->m_player, nullptr);
        EXPECT_EQ(hero->m_player->getAnimID(), c.flies);
    }
}

// The progress marker's end: a role-5 boss's x, and on a level without one the map's right
// end, whatever the level before left behind.
TEST_F(SceneMgrTest, TheProgressEndIsARoleFiveBossOrTheMapsRightEnd)
{
    struct Case {
        int level;
        float endX;  // 0: the map's width
    };
    const Case cases[] = {{0, 6400}, {1, 0}, {0, 6400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        loadLevel(c.level);
        const float mapEnd = float(game->sceneMgr->getMap()->getWidth());
        EXPECT_GT(mapEnd, 960);
        EXPECT_FLOAT_EQ(game->levelEndX, c.endX != 0 ? c.endX : mapEnd);
    }
}
