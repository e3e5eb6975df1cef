// Files are read while a level loads, never in a battle frame: homing missiles with their
// trails, the craft's shots, drops and effects all come from what the load left in memory.
#include <gtest/gtest.h>

#include <algorithm>

#include "BattleFixture.h"
#include "CMissile.h"
#include "Popup_CrazyClick.h"
#include "Popup_Lottery.h"
#include "ST_RUN.h"
#include "engine/Files.h"
#include "engine/Node.h"

using namespace TARN;

class BattleFileReadsTest : public BattleRunFixture {};

TEST_F(BattleFileReadsTest, TwoThousandFramesOfLevelZeroOpenNoFile)
{
    // Damage leaves the craft whole on level 0 while this is set, so the battle never ends.
    g->tutorialRun = true;
    g->heroFireReady = 1;
    // The loading screen makes the shared popups, which read their pictures once; this fixture
    // starts the battle without it.
    Popup_Lottery::getShared();
    Popup_CrazyClick::getShared();
    const unsigned long before = eng::Files::shared().lookups();
    int framesWithMissiles = 0;
    size_t mostTrails = 0;
    for (int frame = 0; frame < 2000; ++frame) {
        run->logic();
        backend().beginFrame(false);
        run->paint();
        backend().endFrame();
        bool missile = false;
        for (int i = 0, n = g->objMgr->getObjCount(); i < n; ++i) {
            const XOBJ* o = g->objMgr->getObjectByListID(unsigned(i));
            missile = missile || (o && o->m_aiid == CLASS_ID_MISSILE);
        }
        framesWithMissiles += missile ? 1 : 0;
        mostTrails = std::max(mostTrails, CMissile::trailNode()->children().size());
    }
    EXPECT_EQ(eng::Files::shared().lookups() - before, 0u);
    // The frames did make missiles, each with its trail.
    EXPECT_GT(framesWithMissiles, 100);
    EXPECT_GT(mostTrails, 0u);
}
