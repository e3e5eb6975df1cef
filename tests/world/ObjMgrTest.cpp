/*
 * Runs the object manager and its factory on small hand-built worlds. A record becomes an object,
 * the object joins the manager's list under its actor id, and the tests then drive sorting, logic
 * steps and removal passes and read the manager's indices back. The order of calls matters:
 * sortActor sets the hero index and the fixed count, while an object flagged for removal leaves
 * only in updateContainer. The kill-rate and camera tests also watch counters and speeds kept in
 * the shared game object and camera.
 */
#include <gtest/gtest.h>

#include "CCameraCtrl.h"
#include "COrnament.h"
#include "ObjFac.h"
#include "OrnamentList.h"
#include "SceneData.h"
#include "ScriptData.h"
#include "WorldGame.h"

using namespace TARN;

class ObjMgrTest : public WorldGame {
protected:
    XOBJ* add(int cls, int actor, int flag, int y)
    {
        // The object keeps the record's address in m_dat, so the buffer that record() hands out
        // has to stay alive as long as the object does.
        XOBJ* o = ObjFac::createByDat(record(cls, actor, flag, 0, y).data(), cls);
        // EXPECT is used because an ASSERT returns without a value, which a function returning a
        // pointer does not allow.
        EXPECT_NE(o, nullptr);
        game->objMgr->add2ObjList(short(actor), o);
        return o;
    }
    std::vector<int> actorOrder()
    {
        std::vector<int> ids;
        for (const auto& e : game->objMgr->m_objList) ids.push_back(e.first);
        return ids;
    }
};

TEST_F(ObjMgrTest, FactoryMakesTheClassOfEachId)
{
    struct Case {
        int cls;
        bool made;
        int counted;
    } cases[] = {{0, true, 0},    {30, true, 1},  {31, true, 0},  {32, true, 0}, {33, true, 1},  {34, true, 1},
                 {35, true, 1},   {60, true, 0},  {90, true, 1},  {91, true, 1}, {100, true, 0}, {101, true, 0},
                 {102, false, 0}, {104, true, 0}, {120, true, 0}, {7, false, 0}};
    for (const Case& c : cases) {
        game->objectsCreated = 0;
        // The record says class 0 in every case, yet m_aiid must equal c.cls: the class comes from
        // the second argument of createByDat, not from the record.
        std::vector<int16_t>& r = record(0, 4, 0x12, 33, 44);
        // The object never enters the manager's list, so the test owns it and deletes it at the
        // end of the pass.
        XOBJ* o = ObjFac::createByDat(r.data(), c.cls);
        EXPECT_EQ(o != nullptr, c.made) << c.cls;
        EXPECT_EQ(game->objectsCreated, c.counted) << c.cls;
        if (!o) continue;
        EXPECT_EQ(o->m_aiid, c.cls);
        // Combat classes start their path walker, which sets the path flag.
        EXPECT_EQ(o->m_flag & ~COBJ_FLAG_PATH, 0x12);
        EXPECT_FLOAT_EQ(o->m_x, 33);
        EXPECT_FLOAT_EQ(o->m_y, 44);
        EXPECT_EQ(o->m_dat, r.data());
        EXPECT_EQ(o->m_bDeathPending, 1);
        delete o;
    }
}

// The result screen's kill rate relates the level's kills to its made objects: every enemy,
// bomber, boss and escort counts on both sides and a flying obstacle on neither, so a level
// whose every enemy went down shows 100 %, however many obstacles a rush brought.
TEST_F(ObjMgrTest, DowningEveryMadeEnemyMatchesTheMadeCount)
{
    game->objectsCreated = game->levelKills = 0;
    std::vector<XOBJ*> made;
    int actor = 40;
    for (int cls :
         {CLASS_ID_ENEMY, CLASS_ID_ENEMY_B, CLASS_ID_ENEMY_WARN, CLASS_ID_BOMBER, CLASS_ID_BOSS, CLASS_ID_BOSS_WINGMAN})
        made.push_back(add(cls, actor++, COBJ_FLAG_ALIVE | COBJ_FLAG_ACTIVE, 200));
    // Each obstacle lives on the stack for one pass. Building it must leave objectsCreated at the
    // 6 reached by the loop above.
    for (int kind = 0; kind < ORN_KIND_COUNT; ++kind)
        COrnament obstacle(Singleton<OrnamentList>::getInstance()->getAnimationID(), kind);
    EXPECT_EQ(game->objectsCreated, 6);
    // No updateContainer runs here, so the dying objects stay in the list and their pointers hold
    // for the second setState.
    for (XOBJ* o : made) {
        o->setState(XOBJ_STATE_DYING);
        o->setState(XOBJ_STATE_DYING);  // a second death counts nothing
    }
    EXPECT_EQ(game->levelKills, 6);
}

TEST_F(ObjMgrTest, SortPutsFixedThenHeroThenByYDescending)
{
    add(32, 1, 0, 100);
    add(32, 2, COBJ_FLAG_FIXED, 50);
    // The hero has the lowest y of the objects that are not fixed. Sorting by y alone would put it
    // last, so its place after the fixed ones shows that its class decides.
    add(0, 3, COBJ_FLAG_ENABLE, 10);
    add(32, 4, 0, 300);
    add(32, 5, COBJ_FLAG_FIXED, 5);
    add(32, 6, 0, 200);
    ObjMgr* m = game->objMgr;
    m->sortActor();
    EXPECT_EQ(actorOrder(), (std::vector<int>{2, 5, 3, 4, 6, 1}));
    // Actors 2 and 5 fill indices 0 and 1, the hero takes 2, and the others begin at 3.
    EXPECT_EQ(m->m_fixedCount, 2);
    EXPECT_EQ(m->m_heroIndex, 2);
    EXPECT_EQ(m->m_pendingStart, 3);
    // Sorting a list that is already in order must change nothing.
    m->sortActor();
    EXPECT_EQ(actorOrder(), (std::vector<int>{2, 5, 3, 4, 6, 1}));
}

TEST_F(ObjMgrTest, RemovalWaitsOneOrTwoPasses)
{
    XOBJ* hero = add(0, 1, COBJ_FLAG_ENABLE | COBJ_FLAG_ALIVE, 0);
    game->objMgr->sortActor();
    XOBJ* fresh = add(120, 7, COBJ_FLAG_ALIVE, 0);
    XOBJ* counted = add(120, 8, COBJ_FLAG_ALIVE, 0);
    // Handles are taken while both objects exist. After removal a raw pointer can't be followed,
    // but fromHandle answers null for an object that is gone.
    uint32_t freshHandle = fresh->getHandle(), countedHandle = counted->getHandle();
    fresh->m_bRemove = 1;  // flagged with m_timer 0: one more pass
    counted->m_bRemove = 1;
    counted->m_timer = 1;  // already counted: goes at the next pass
    ObjMgr* m = game->objMgr;
    m->updateContainer();
    EXPECT_EQ(XOBJ::fromHandle(countedHandle), nullptr);
    ASSERT_EQ(XOBJ::fromHandle(freshHandle), fresh);
    // Three objects less the counted one: the hero and the fresh one remain, the latter until the
    // next pass.
    EXPECT_EQ(m->getObjCount(), 2);
    m->updateContainer();
    EXPECT_EQ(XOBJ::fromHandle(freshHandle), nullptr);
    EXPECT_EQ(m->getObjCount(), 1);
    EXPECT_EQ(m->m_heroIndex, 0);
    EXPECT_EQ(m->m_hero, nullptr);  // never installed as the hero here
    EXPECT_EQ(m->getObjectByListID(0), hero);
}

TEST_F(ObjMgrTest, RemovalNoticeClearsHoldersAndKeepsIndices)
{
    // loadRes works in steps and clears the flag when the level is complete. The loaded level also
    // supplies m_hero, which plain add calls do not set.
    bool loading = true;
    while (loading) game->sceneMgr->loadRes(0, loading);
    ObjMgr* m = game->objMgr;
    ASSERT_NE(m->m_hero, nullptr);
    int heroIndex = m->m_heroIndex;
    // New objects go to the end of the list, behind the hero, so taking this one out must not
    // shift the hero's index.
    XOBJ* spawned = add(120, 50, COBJ_FLAG_ALIVE, 0);
    ScriptData* script = game->sceneMgr->getScriptData();
    script->m_runObj = spawned;
    std::vector<XOBJ*> notified;
    int id = m->addRemovalListener([&](XOBJ* o) { notified.push_back(o); });
    spawned->m_bRemove = 1;
    spawned->m_timer = 1;
    m->updateContainer();
    EXPECT_EQ(script->m_runObj, nullptr);
    EXPECT_EQ(notified, (std::vector<XOBJ*>{spawned}));
    EXPECT_EQ(m->m_heroIndex, heroIndex);
    EXPECT_EQ(m->getObjectByListID(unsigned(heroIndex)), m->m_hero);
    // The listener holds a reference to the local vector, so it is taken off before the vector
    // goes out of scope; teardown may still remove objects.
    m->removeRemovalListener(id);
}

TEST_F(ObjMgrTest, FollowerOfADyingLeaderDiesAfterItsOwnStep)
{
    // Counts steps and stores the state without the side effects of a real class, so any change of
    // state seen below was made by the manager.
    struct Recorder : XOBJ {
        int steps = 0;
        void logic() override { ++steps; }
        void setState(int s) override { m_state = s; }
    };
    ObjMgr* m = game->objMgr;
    auto* leader = new Recorder();
    leader->m_dat = record(32, 1, 0, 0, 0).data();
    leader->m_state = XOBJ_STATE_DYING;
    leader->m_aiid = CLASS_ID_SCENERY;
    auto* follower = new Recorder();
    follower->m_dat = record(32, 2, 0, 0, 0).data();
    // The link names the leader by its actor id, 1, which is also the key it is listed under.
    follower->m_linkId = 1;
    follower->m_aiid = CLASS_ID_SCENERY;
    auto* hero = new Recorder();
    hero->m_dat = record(0, 3, 0, 0, 0).data();
    hero->m_aiid = CLASS_ID_HERO;
    // The hero gets the same link as the follower, to show that a dying leader does not take the
    // hero along.
    hero->m_linkId = 1;
    m->add2ObjList(1, leader);
    m->add2ObjList(2, follower);
    m->add2ObjList(3, hero);
    // The logic list takes list indices, not actor ids: 0, 1 and 2 stand for actors 1, 2 and 3.
    for (int i = 0; i < 3; ++i) m->add2LogicList(i);
    m->Logic();
    EXPECT_EQ(follower->steps, 1);
    EXPECT_EQ(follower->m_state, XOBJ_STATE_DYING);
    EXPECT_EQ(hero->m_state, XOBJ_STATE_LIVE);
}

TEST_F(ObjMgrTest, ControllersRunOnceTheirRectangleIsInView)
{
    std::vector<int16_t>& r = record(104, 9, COBJ_FLAG_CREATE, 0, 0);
    // Entries 10 to 13 are the rectangle's left, top, right and bottom; 15 and 16 are the camera
    // and map speeds that the controller sets.
    r[10] = 1000, r[11] = 0, r[12] = 1010, r[13] = 540;
    r[15] = -3, r[16] = 4;
    XOBJ* ctrl = ObjFac::createByDat(r.data(), CLASS_ID_CAMERA_CTRL);
    ObjMgr* m = game->objMgr;
    m->add2ObjList(9, ctrl);
    m->sortActor();
    cam->setSpeedX(2);
    for (int frame = 0; frame < 25; ++frame) {
        cam->update();
        m->updateContainer();
        m->Logic();
        // A controller has nothing to draw, so it must stay out of the paint list even when it is
        // in view.
        EXPECT_EQ(m->getPaintObjCount(), 0);
    }
    // Reached when the right edge passes 1000: left 40 at frame 20.
    EXPECT_TRUE(ctrl->cobj_checkFlag(COBJ_FLAG_ACTIVE));
    EXPECT_FLOAT_EQ(cam->getSpeedX(), -3);
    EXPECT_FLOAT_EQ(cam->getMapSpeedX(), 4);
    EXPECT_EQ(game->savedCameraSpeedX, -3);
    EXPECT_EQ(game->savedMapSpeedX, 4);
    // The timer is still 1 although the loop went on for frames after the rectangle was reached,
    // so the controller acted once.
    EXPECT_EQ(ctrl->m_timer, 1);
}
