// Homing missiles: the launch speed-up, the turn limit, target choice, hits and removal.
#include <gtest/gtest.h>

#include <cmath>

#include "AnimPlayer.h"
#include "CMissile.h"
#include "ProjectileFixture.h"
#include "SceneData.h"
#include "Tools.h"
#include "WorldGame.h"
#include "engine/Particles.h"

namespace projtest {
namespace {

const double kPi = 3.141592653589793;

class CMissileTest : public ProjectileWorld {
protected:
    void SetUp() override
    {
        ProjectileWorld::SetUp();
        heroRecord[20] = 25;  // the craft's missile damage
        missileRecord[COBJ_DAT_SCRIPT] = -1;
    }

    // A missile as createMissile leaves it, listed with the object manager (which owns it).
    CMissile* makeMissile(float x, float y, int state, bool friendly, bool lockHero, float vx, float vy)
    {
        auto* m = new CMissile();
        m->m_aiid = CLASS_ID_MISSILE;
        m->m_dat = missileRecord;
        m->m_x = x;
        m->m_y = y;
        LoopFac fac;
        m->m_player = fac.CreatePlayer(ANIM_MISSILE, 0, true);
        mgr->m_objList.push_back({2, m});
        m->initialize();
        m->setState(state);
        m->setFrendly(friendly);
        m->setBeginLockObj(lockHero);
        if (lockHero) m->setTargetObj(mgr->m_hero);
        m->createTrail();
        m->setMove_vxy(vx, vy);
        return m;
    }

    void run(CMissile* m, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            newFrame();
            m->cobj_setBox(COBJ_BOX_NONE);
            m->logic();
        }
    }

    static double heading(const CMissile* m) { return Tools::getAngle_Hor_R(0, 0, m->m_moveVX, m->m_moveVY); }

    int16_t missileRecord[40] = {};
};

TEST_F(CMissileTest, LaunchSpeedsUpForSixOrEightFrames)
{
    const struct {
        int state;
        int boosts;
    } cases[] = {{MISSILE_LAUNCH, 6}, {MISSILE_LAUNCH_LONG, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        CMissile* m = makeMissile(100, 270, c.state, true, false, 2, 0);
        for (int frame = 1; frame <= 12; ++frame) {
            run(m, 1);
            const int boosts = std::min(frame, c.boosts);
            EXPECT_NEAR(m->m_moveVX, 2 * std::pow(1.2, boosts), 1e-3) << "frame " << frame;
        }
        EXPECT_EQ(m->m_moveVY, 0);  // no target: it keeps its direction
    }
}

TEST_F(CMissileTest, TurnsAtMostATwelfthOfATurnPerFrameTheShortWay)
{
    Target* craft = makeHero(480, 100);  // straight above the missile
    CMissile* m = makeMissile(480, 400, MISSILE_HOMING_2, false, false, 10, 0);
    run(m, 1);
    EXPECT_EQ(m->getTargetObj(), craft);
    EXPECT_NEAR(heading(m), kPi / 6, 1e-4);
    EXPECT_NEAR(std::hypot(m->m_moveVX, m->m_moveVY), 10, 1e-4);
    run(m, 1);
    EXPECT_NEAR(heading(m), kPi / 3, 1e-3);

    // Across 0: a heading just above the axis and a target just below it turn by the gap only.
    const struct {
        const char* name;
        double from, to;
    } cases[] = {{"up to down across 0", 0.1, 2 * kPi - 0.08}, {"down to up across 0", 2 * kPi - 0.1, 0.08}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMissile* n = makeMissile(200, 300, MISSILE_HOMING_4, false, false, float(10 * std::cos(c.from)),
                                  float(-10 * std::sin(c.from)));
        craft->m_x = float(200 + 200 * std::cos(c.to));
        craft->m_y = float(300 - 200 * std::sin(c.to));
        run(n, 1);
        // The target's bearing from the missile's position before the move.
        EXPECT_NEAR(std::fmod(heading(n) + 2 * kPi, 2 * kPi), c.to, 2e-3);
    }

    // A target behind and a little above is approached turning up, not down.
    CMissile* b = makeMissile(200, 300, MISSILE_HOMING_2, false, false, 10, 0);
    craft->m_x = 0;
    craft->m_y = 280;
    run(b, 1);
    EXPECT_LT(b->m_moveVY, 0);
    EXPECT_NEAR(heading(b), kPi / 6, 1e-4);
}

TEST_F(CMissileTest, EnemyMissilesNeverStrikeTheCraft)
{
    Target* craft = makeHero(300, 300);
    CMissile* locked = makeMissile(260, 300, MISSILE_HOMING_2, false, true, 10, 0);
    CMissile* free = makeMissile(340, 300, MISSILE_HOMING_2, false, false, -10, 0);
    EXPECT_EQ(locked->getTargetObj(), craft);
    run(locked, 8);
    run(free, 8);
    EXPECT_EQ(free->getTargetObj(), craft);
    EXPECT_TRUE(craft->hits.empty());
    EXPECT_EQ(locked->m_state, MISSILE_HOMING_2);
    EXPECT_TRUE(locked->hasTrail());
}

// An enemy missile circles a craft that stays in view for ever, since it never strikes it: after
// 800 frames of flight it explodes, still without harm, and goes once the explosion has played.
// A player missile flies on.
TEST_F(CMissileTest, AnEnemyMissileEndsInItsExplosionAfterItsFlight)
{
    Target* craft = makeHero(300, 300);
    for (bool lockHero : {true, false}) {
        SCOPED_TRACE(lockHero);
        CMissile* m = makeMissile(260, 300, MISSILE_HOMING_2, false, lockHero, 10, 0);
        run(m, 800);
        EXPECT_EQ(m->m_state, MISSILE_HOMING_2);
        EXPECT_TRUE(m->hasTrail());
        EXPECT_EQ(m->m_outFrames, 0);  // it stayed around the craft
        run(m, 1);
        EXPECT_EQ(m->m_state, MISSILE_EXPLODE_3);
        EXPECT_FALSE(m->hasTrail());
        const float x = m->m_x, y = m->m_y;
        int frames = 0;
        while (!m->m_bRemove && frames < 200) {
            run(m, 1);
            ++frames;
        }
        EXPECT_TRUE(m->m_bRemove);
        EXPECT_EQ(m->m_x, x);
        EXPECT_EQ(m->m_y, y);
    }
    EXPECT_TRUE(craft->hits.empty());

    Target* enemyObj = addObject(CLASS_ID_ENEMY, 600, 300);
    CMissile* own = makeMissile(900, 100, MISSILE_LAUNCH, true, false, -0.25f, 0);
    own->setTargetObj(enemyObj);
    enemyObj->m_y = 1000;  // below the view: dropped, and the missile keeps its heading
    run(own, 900);
    EXPECT_EQ(own->m_state, MISSILE_LAUNCH);
    EXPECT_TRUE(own->hasTrail());
}

TEST_F(CMissileTest, PlayerMissileStrikesAnEnemyOrShootsAnEnemyMissileDown)
{
    makeHero(100, 500);
    Target* enemyObj = addObject(CLASS_ID_ENEMY, 300, 300);
    CMissile* m = makeMissile(240, 300, MISSILE_LAUNCH, true, false, 10, 0);
    run(m, 1);
    EXPECT_EQ(m->getTargetObj(), enemyObj);
    EXPECT_TRUE(enemyObj->hits.empty());
    run(m, 2);  // 12, then 14.4 and 17.28 units a frame: it reaches the box in the third
    EXPECT_EQ(enemyObj->hits, (std::vector<int>{-25}));
    EXPECT_EQ(m->m_state, MISSILE_EXPLODE_1);
    EXPECT_EQ(m->m_action, 1);
    EXPECT_FALSE(m->hasTrail());
    EXPECT_EQ(m->m_moveVX, 0);
    // An exploding missile no longer moves or strikes and goes when its action ends.
    const float x = m->m_x;
    int frames = 0;
    while (!m->m_bRemove && frames < 50) {
        run(m, 1);
        ++frames;
    }
    EXPECT_EQ(m->m_x, x);
    EXPECT_EQ(enemyObj->hits.size(), 1u);
    EXPECT_EQ(frames, 8);  // four entries of two frames
    EXPECT_TRUE(m->cobj_checkFlag(COBJ_FLAG_DEAD));

    // An enemy missile in the paint list is a target for a player missile, which downs it.
    CMissile* foe = makeMissile(600, 300, MISSILE_HOMING_2, false, true, 0, 0);
    mgr->m_paintList.push_back(int32_t(mgr->m_objList.size() - 1));
    mgr->m_paintLevel.push_back(OBJ_LEVEL_ACTOR);
    enemyObj->m_y = 2000;  // out of view: no longer a candidate
    CMissile* hunter = makeMissile(560, 300, MISSILE_LAUNCH_LONG, true, false, 10, 0);
    run(hunter, 3);
    EXPECT_EQ(foe->m_state, MISSILE_EXPLODE_3);
    EXPECT_FALSE(foe->hasTrail());
    EXPECT_EQ(hunter->m_state, MISSILE_EXPLODE_1);
}

TEST_F(CMissileTest, ChoosesTargetsInViewByAngleAndDistance)
{
    makeHero(100, 500);
    Target* aside = addObject(CLASS_ID_ENEMY, 680, 400);   // to the right: 90 degrees off
    Target* ahead = addObject(CLASS_ID_BOMBER, 480, 200);  // straight along the heading, as far
    addObject(CLASS_ID_ENEMY, 480, 1000);                  // out of view
    addObject(CLASS_ID_DECORATE, 480, 390);                // not a target class
    // The draw angle 0 gives the heading pi / 2 (up) until the missile has been painted.
    CMissile* m = makeMissile(480, 400, MISSILE_LAUNCH, true, false, 0, 0);
    run(m, 1);
    EXPECT_EQ(m->getTargetObj(), ahead);
    (void)aside;
    // It keeps its target until the target dies or falls below the view.
    ahead->m_y = 900;
    run(m, 1);
    EXPECT_EQ(m->getTargetObj(), aside);
    aside->m_y = 600;
    run(m, 1);
    EXPECT_EQ(m->getTargetObj(), nullptr);
}

TEST_F(CMissileTest, RemovedAfterSixteenFramesOutOfView)
{
    CMissile* m = makeMissile(-100, 300, MISSILE_HOMING_2, true, false, 0, 0);
    run(m, 16);
    EXPECT_EQ(m->m_outFrames, 16);
    EXPECT_FALSE(m->m_bRemove);
    run(m, 1);
    EXPECT_TRUE(m->m_bRemove);
    EXPECT_FALSE(m->cobj_checkFlag(COBJ_FLAG_ALIVE));

    // Coming back into view resets the count.
    CMissile* back = makeMissile(-100, 300, MISSILE_HOMING_2, true, false, 0, 0);
    run(back, 10);
    back->m_x = 100;
    run(back, 1);
    EXPECT_EQ(back->m_outFrames, 0);
}

// Damaged level data can place a missile as an object of its own, with no flight state (or
// one of no kind): it goes on its first step instead of ending the program.
TEST_F(CMissileTest, AMissileWithoutAFlightStateIsRemoved)
{
    for (int state : {-1, 99}) {
        CMissile* m = makeMissile(300, 300, state, true, false, 3, 0);
        run(m, 1);
        EXPECT_TRUE(m->m_bRemove) << state;
        EXPECT_FALSE(m->cobj_checkFlag(COBJ_FLAG_ALIVE)) << state;
        EXPECT_EQ(m->m_x, 300) << state;
    }
}

TEST_F(CMissileTest, ShotByAPlayerMissileOnlyInHomingStates)
{
    const struct {
        int state, amount, after;
    } cases[] = {{MISSILE_HOMING_2, -1, MISSILE_EXPLODE_3},
                 {MISSILE_HOMING_4, -5, MISSILE_EXPLODE_5},
                 {MISSILE_HOMING_2, 0, MISSILE_HOMING_2},
                 {MISSILE_LAUNCH, -5, MISSILE_LAUNCH},
                 {MISSILE_LAUNCH_LONG, -5, MISSILE_LAUNCH_LONG}};
    for (const auto& c : cases) {
        CMissile* m = makeMissile(300, 300, c.state, false, false, 0, 0);
        m->addHp(c.amount);
        EXPECT_EQ(m->m_state, c.after);
        EXPECT_EQ(m->hasTrail(), c.after == c.state);
    }
    EXPECT_EQ(missileExplodeState(MISSILE_LAUNCH_LONG), MISSILE_EXPLODE_1);
    EXPECT_EQ(missileExplodeState(MISSILE_EXPLODE_1), -1);
}

TEST_F(CMissileTest, PaintTurnsTheDrawAngleAlongTheMoveAndStepsTheTrail)
{
    CMissile* m = makeMissile(300, 300, MISSILE_HOMING_2, true, false, 0, 5);
    ASSERT_TRUE(m->hasTrail());
    run(m, 1);
    m->paint();
    // Moving straight down: 3 pi / 2 minus the direction 3 pi / 2.
    EXPECT_NEAR(m->m_rotate.angle, 0, 1e-5);
    EXPECT_FLOAT_EQ(m->m_rotate.pivotX, 300);
    EXPECT_FLOAT_EQ(m->m_rotate.pivotY, 540 - 305);
    for (int i = 0; i < 4; ++i) m->paint();
    EXPECT_GT(m->getTrail()->particleCount(), 0);
    // A missile that has not moved keeps its angle.
    m->m_rotate.angle = 1.0f;
    m->m_prevX = m->m_x;
    m->m_prevY = m->m_y;
    m->paint();
    EXPECT_FLOAT_EQ(m->m_rotate.angle, 1.0f);
}

// createMissile on the demo level: the missile template is its second record.
class CreateMissileTest : public WorldGame {};

TEST_F(CreateMissileTest, MadeFromTheLevelsTemplateAndListedUnderItsActorId)
{
    EXPECT_EQ(CMissile::createMissile(300, 200, MISSILE_LAUNCH, true, false), nullptr);  // no level yet

    bool loading = true;
    while (loading) game->sceneMgr->loadRes(0, loading);
    ObjMgr* mgr = game->objMgr;
    int16_t* tpl = game->sceneMgr->getSceneData()->getRecord(1);
    ASSERT_NE(tpl, nullptr);
    ASSERT_NE(mgr->m_hero, nullptr);
    eng::Node* trails = CMissile::trailNode();
    const size_t trailsBefore = trails->children().size();
    const int objectsBefore = mgr->getObjCount();

    const struct {
        const char* name;
        int state;
        bool friendly, lockHero;
    } cases[] = {
        {"craft's long launch", MISSILE_LAUNCH_LONG, true, false},
        {"enemy missile locked on the craft", MISSILE_HOMING_2, false, true},
        {"enemy missile free", MISSILE_HOMING_2, false, false},
    };
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMissile* m = CMissile::createMissile(310.5f, 220.25f, c.state, c.friendly, c.lockHero);
        ASSERT_NE(m, nullptr);
        ++made;
        ASSERT_EQ(mgr->getObjCount(), objectsBefore + made);
        EXPECT_EQ(mgr->m_objList.back().second, m);
        EXPECT_EQ(mgr->m_objList.back().first, tpl[COBJ_DAT_ACTORID]);
        EXPECT_EQ(m->m_aiid, CLASS_ID_MISSILE);
        EXPECT_EQ(m->m_dat, tpl);
        EXPECT_EQ(m->m_state, c.state);
        EXPECT_EQ(m->m_age, -1);
        EXPECT_EQ(m->m_action, 0);
        EXPECT_EQ(m->m_bFriendly, c.friendly ? 1 : 0);
        EXPECT_EQ(m->m_bLockHero, c.lockHero ? 1 : 0);
        EXPECT_EQ(m->getTargetObj(), c.lockHero ? mgr->m_hero : nullptr);
        EXPECT_FLOAT_EQ(m->m_x, 310.5f);
        EXPECT_FLOAT_EQ(m->m_y, 220.25f);
        EXPECT_EQ(m->m_outFrames, 0);
        EXPECT_TRUE(m->cobj_checkFlag(COBJ_FLAG_ALIVE));
        EXPECT_FALSE(m->cobj_checkFlag(COBJ_FLAG_DEAD | COBJ_FLAG_DYING));
        ASSERT_NE(m->m_player, nullptr);
        EXPECT_EQ(m->m_player->getAnimID(), tpl[COBJ_DAT_ANIID]);
        EXPECT_EQ(m->m_player->getActionID(), tpl[COBJ_DAT_ACTION]);
        ASSERT_TRUE(m->hasTrail());
        EXPECT_EQ(trails->children().size(), trailsBefore + size_t(made));
        m->setMove_vxy(4, 0);
        m->logic();
        EXPECT_GT(m->m_x, 310.5f);
    }
    // Deleting a missile takes its trail off the shared node.
    XOBJ* last = mgr->m_objList.back().second;
    mgr->m_objList.pop_back();
    delete last;
    EXPECT_EQ(trails->children().size(), trailsBefore + size_t(made - 1));
}

}  // namespace
}  // namespace projtest
