// A steady battle frame paints without taking memory from the heap: endless mode, its waves and
// their missiles with their smoke trails, once the battle has run for a while.
#include <gtest/gtest.h>

#include <memory>

#include "BattleFixture.h"
#include "CMissile.h"
#include "HeapCount.h"
#include "ST_RUN.h"

using namespace TARN;

class PaintAllocationTest : public BattleFixture {
protected:
    PaintAllocationTest() { m_record = false; }

    void SetUp() override
    {
        BattleFixture::SetUp();
        g->foreverMode = true;
        loadLevel(36);
        run = std::make_unique<ST_RUN>(GST_RUN);
    }
    void TearDown() override
    {
        run.reset();
        g->foreverMode = false;
        BattleFixture::TearDown();
    }

    // One battle frame; the heap blocks its paint took.
    long frame()
    {
        g->lifeCount = 100;  // shot down, the craft comes back: the battle goes on
        backend().beginFrame(false);
        run->logic();
        long blocks = 0;
        {
            const testsupport::HeapCount count;
            run->paint();
            blocks = count.blocks();
        }
        backend().endFrame();
        return blocks;
    }

    int missiles() const
    {
        int n = 0;
        for (const auto& e : g->objMgr->m_objList) n += e.second && e.second->m_aiid == CLASS_ID_MISSILE;
        return n;
    }

    std::unique_ptr<ST_RUN> run;
};

TEST_F(PaintAllocationTest, ASteadyEndlessBattleFramePaintsWithoutAllocating)
{
    for (int i = 0; i < 1200; ++i) frame();
    ASSERT_GT(missiles(), 0);
    // Frames whose calls are only counted, then frames whose calls are looked at (built and
    // checked as for drawing), with missiles coming and going on the way.
    for (bool looked : {false, true}) {
        SCOPED_TRACE(looked);
        backend().setChecking(looked);
        frame();  // the first looked-at frame finds its buffers
        long blocks = 0;
        for (int i = 0; i < 80; ++i) blocks += frame();
        EXPECT_EQ(blocks, 0);
    }
    backend().setChecking(false);
}
