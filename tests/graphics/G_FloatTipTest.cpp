/*
 * Checks the motion of a point and the life of floating tips, with one update() call standing for
 * one frame. The motion tests set velocity and acceleration first and the obstruct flag last, then
 * compare the position step by step. The tip tests let the manager advance its tips and read them
 * back through its list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "G_FloatTip.h"
#include "G_FloatTipMgr.h"
#include "G_Motion.h"

using TARN::G_FloatTip;
using TARN::G_FloatTipMgr;
using TARN::G_Motion;

TEST(G_MotionTest, ObstructStopsAnAxisWhenItsVelocityTurns)
{
    struct Case {
        const char* name;
        bool obstruct;
        // An update adds the velocity to x, then the acceleration to the velocity: 3, 2, 1, 0 give
        // 3, 5, 6, 6. Only the free point goes on with -1 and -2, back to 5 and 3.
        std::vector<float> xs;  // after each update
        bool stoppedX;
    } cases[] = {
        {"obstruct", true, {3, 5, 6, 6, 6, 6}, true},
        {"free", false, {3, 5, 6, 6, 5, 3}, false},
    };
    for (const Case& c : cases) {
        G_Motion m;
        m.setVelocity(3, 0);
        m.setAcceleration(-1, 0);
        m.setHasObstruct(c.obstruct);
        for (size_t i = 0; i < c.xs.size(); ++i) {
            m.update();
            EXPECT_FLOAT_EQ(m.getX(), c.xs[i]) << c.name << " update " << i + 1;
        }
        EXPECT_EQ(m.isStopX(), c.stoppedX) << c.name;
        EXPECT_EQ(m.isStopY(), c.obstruct) << c.name;  // velocity 0 on y stops at once
    }
}

TEST(G_MotionTest, SetHasObstructRestartsAStoppedPoint)
{
    G_Motion m;
    m.setVelocity(1, 0);
    m.setAcceleration(-1, 0);
    m.setHasObstruct(true);
    m.update();
    ASSERT_TRUE(m.isStopX());
    m.setVelocity(2, 0);
    // Setting the flag again clears both stop marks but keeps the position, so the next update
    // goes from 1 to 1 + 2 = 3.
    m.setHasObstruct(true);
    EXPECT_FALSE(m.isStopX());
    EXPECT_FALSE(m.isStopY());
    m.update();
    EXPECT_FLOAT_EQ(m.getX(), 3);
}

TEST(G_FloatTipTest, RisesSixUnitsAFrameAndDiesAfterForty)
{
    G_FloatTipMgr mgr;
    mgr.add(100, 300, 1, -35);
    ASSERT_EQ(mgr.tips().size(), 1u);
    const G_FloatTip* tip = mgr.tips()[0];
    const struct {
        int updates;
        float y;
    } path[] = {{1, 294}, {2, 288}, {40, 60}};
    int done = 0;
    for (const auto& p : path) {
        while (done < p.updates) {
            mgr.update();
            ++done;
        }
        ASSERT_EQ(mgr.tips().size(), 1u) << p.updates;
        EXPECT_FLOAT_EQ(tip->getX(), 100) << p.updates;
        EXPECT_FLOAT_EQ(tip->getY(), p.y) << p.updates;
    }
    // An over tip stays listed until the next update, so the pointer must not be read after that.
    EXPECT_TRUE(tip->isOver());
    mgr.update();  // the 41st
    EXPECT_TRUE(mgr.tips().empty());
}

TEST(G_FloatTipTest, ListKeepsOrderRemovesOnlyTheOverOnesAndIgnoresNull)
{
    G_FloatTipMgr mgr;
    mgr.add(nullptr);
    EXPECT_TRUE(mgr.tips().empty());
    mgr.add(0, 100, 2, 1);  // a kind that is never drawn still lives and dies
    for (int i = 0; i < 20; ++i) mgr.update();
    mgr.add(new G_FloatTip(0, 200, -1, 2));
    // The first tip now has 20 + 21 = 41 updates and is gone; the second has only its own 21.
    for (int i = 0; i < 21; ++i) mgr.update();
    ASSERT_EQ(mgr.tips().size(), 1u);
    EXPECT_EQ(mgr.tips()[0]->getTipValue(), 2);
    EXPECT_EQ(mgr.tips()[0]->getTipFrame(), 21);
    mgr.clear();
    EXPECT_TRUE(mgr.tips().empty());
    EXPECT_EQ(G_FloatTipMgr::getShared(), G_FloatTipMgr::getShared());
}
