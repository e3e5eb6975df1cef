#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "Map.h"
#include "SceneData.h"
#include "WorldGame.h"
#include "engine/Backend.h"

using namespace TARN;

namespace {

int quadCalls(const eng::Backend& b)
{
    int n = 0;
    for (const eng::DrawCall& d : b.recorded())
        if (d.kind == eng::DrawCall::Quads) ++n;
    return n;
}

}  // namespace

class LevelRunTest : public WorldGame {};

// The battle's world steps in the battle screen's order, and its paint: the map first, then
// the object layers 2, 1 and 0.
TEST_F(LevelRunTest, DemoLevelRunsTwoHundredFramesHeadless)
{
    bool loading = true;
    while (loading) game->sceneMgr->loadRes(0, loading);
    Map* map = game->sceneMgr->getMap();
    ObjMgr* objs = game->objMgr;
    ASSERT_NE(map, nullptr);
    std::set<int> drawnScenery;
    for (int frame = 0; frame < 200; ++frame) {
        cam->update();
        map->Logic();
        objs->updateContainer();
        objs->Logic();
        bool last = frame == 199;
        backend().clearRecorded();
        backend().beginFrame(last);
        map->Draw(int(cam->getCameraLeft()), int(cam->getCameraTop()));
        objs->Paint(OBJ_LEVEL_SCENERY);
        objs->Paint(OBJ_LEVEL_ACTOR);
        objs->Paint(OBJ_LEVEL_TOP);
        backend().endFrame();
        for (int i = 0; i < objs->getPaintObjCount(); ++i) {
            XOBJ* o = objs->getObjectByListID(unsigned(objs->getPaintObjID(unsigned(i))));
            if (o && o->m_aiid == CLASS_ID_DECORATE) drawnScenery.insert(o->dat(COBJ_DAT_ACTORID));
        }
    }
    // The controller at x 1200 was reached at frame 120 and sped the view up to 3.
    EXPECT_FLOAT_EQ(cam->getSpeedX(), 3);
    EXPECT_FLOAT_EQ(cam->getCameraLeft(), 2 * 120 + 3 * 80);
    EXPECT_EQ(drawnScenery, (std::set<int>{10, 11, 12}));
    ASSERT_TRUE(backend().screenshot(temp().file("level0.png")));
    if (const char* keep = std::getenv("VORNHOLD_KEEP_SHOTS")) backend().screenshot(std::string(keep) + "/level0.png");

    // Sky at the top left (the far layer's gradient), ground tiles along the bottom rows.
    eng::Color4B sky = backend().pixel(5, 5);
    EXPECT_GT(sky.b, sky.r);
    eng::Color4B grass = backend().pixel(480, 465);  // tile row 14, below the middle layer
    eng::Color4B dirt = backend().pixel(480, 484);   // row 15, above the near layer's lowest ridge
    EXPECT_NE(grass.g, sky.g);
    EXPECT_GT(dirt.r, dirt.b);
}

TEST_F(LevelRunTest, PaintFlushesOnceForEveryLayerChange)
{
    bool loading = true;
    while (loading) game->sceneMgr->loadRes(0, loading);
    ObjMgr* objs = game->objMgr;
    objs->updateContainer();
    // Decorations 10 (layer 1) and 11 (layer 2) are in view: two layers, two batches.
    backend().clearRecorded();
    backend().beginFrame(false);
    objs->Paint(OBJ_LEVEL_SCENERY);
    backend().endFrame();
    EXPECT_EQ(quadCalls(backend()), 2);
    // Nothing on the top level: the batches are emptied and drawn with nothing in them.
    backend().clearRecorded();
    backend().beginFrame(false);
    objs->Paint(OBJ_LEVEL_TOP);
    backend().endFrame();
    EXPECT_EQ(quadCalls(backend()), 0);
}
