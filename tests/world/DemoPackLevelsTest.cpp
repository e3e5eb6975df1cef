// Every level of the demo pack, checked as a whole: each object gets the player its record
// names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimPlayer.h"
#include "LogCapture.h"
#include "Map.h"
#include "WorldGame.h"

using namespace TARN;

namespace {

const std::vector<int> kLevels = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 36};

class DemoPackLevelsTest : public WorldGame {};

}  // namespace

// Levels 3-7 had no animation group: their enemies had no players, boxes or shots and never
// finished dying. A refused player is logged (once per level); no level of the pack may log one.
TEST_F(DemoPackLevelsTest, EveryObjectGetsThePlayerItsRecordNames)
{
    for (int level : kLevels) {
        SCOPED_TRACE("level " + std::to_string(level));
        testsupport::LogCapture log;
        game->setCurLevelId(level);
        bool loading = true;
        while (loading) game->sceneMgr->loadRes(level, loading);
        ObjMgr* objs = game->objMgr;
        for (int i = 0; i < objs->getObjCount(); ++i) {
            XOBJ* o = objs->getObjectByListID(unsigned(i));
            if (!o || !o->m_dat || o->m_aiid == CLASS_ID_HERO) continue;
            if (o->dat(COBJ_DAT_ANIID) < 0 || o->dat(COBJ_DAT_ACTION) < 0) continue;
            EXPECT_NE(o->m_player, nullptr) << "actor " << o->dat(COBJ_DAT_ACTORID) << ", animation "
                                            << o->dat(COBJ_DAT_ANIID);
        }
        // A few seconds of the world: enemies fire, die and drop their goods.
        Map* map = game->sceneMgr->getMap();
        for (int frame = 0; frame < 400; ++frame) {
            cam->update();
            if (map) map->Logic();
            objs->updateContainer();
            Singleton<CDropList>::getInstance()->Logic();
            objs->Logic();
            Singleton<CParticleList>::getInstance()->Logic();
        }
        for (const std::string& line : log.lines())
            EXPECT_EQ(line.find("[AnimPlayerFac]"), std::string::npos) << line;
        testsupport::clearSharedLists();
        game->sceneMgr->freeRes();
    }
}
