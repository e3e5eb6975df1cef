/*
 * Checks how dropped goods are made, move and are picked up. The tests put items into the shared
 * drop list, or build one outside it, and step them against a hero placed by hand. A crystal
 * spends its counter m_life in free motion that depends on its drop type, then homes on the hero
 * or on a point at the top of the view; plain goods fall to the ground line at y 473. Contact
 * switches an item to the picked state, whose action plays out before the item leaves the list.
 */
#include <cmath>

#include "HeroFixture.h"

using namespace TARN;

class CDropGoodsTest : public HeroWorldTest {
protected:
    CDropList* drops() { return Singleton<CDropList>::getInstance(); }
    // Newest item, or null when the list is empty. The pointer is of use only while the item stays
    // in the list.
    CDropGoods* last() { return drops()->m_dropList.empty() ? nullptr : drops()->m_dropList.back(); }
    // Relies on create appending at the back. For a goods kind that create refuses, the result is
    // the item made before, or null.
    CDropGoods* drop(float x, float y, int goods, int type, float angle = 0, float speed = 0)
    {
        drops()->create(x, y, goods, -1, 0, angle, type, speed);
        return last();
    }
    // One frame as the battle screen runs it: the manager's box reset, then the drops.
    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i, ++frame) {
            if (XOBJ* h = g->objMgr->m_hero) h->cobj_setBox(COBJ_BOX_NONE);
            drops()->Logic();
        }
    }
};

TEST_F(CDropGoodsTest, CreateKeepsOnlyGoodsKindsZeroToSixteen)
{
    flyingHero(100, 100);
    for (int kind : {-1, 17, 40}) drops()->create(400, 300, kind, -1, 0, 0, DROP_TYPE_ENEMY, 0);
    EXPECT_EQ(drops()->getCount(), 0);
    // Both ends of the range, 16 and 0, are accepted, so the count of 2 below comes from these
    // calls alone.
    drops()->create(400, 300, 16, -1, 0, 0, DROP_TYPE_ENEMY, 0);
    drops()->create(400, 300, 0, -1, 0, 0, DROP_TYPE_ENEMY, 0);
    EXPECT_EQ(drops()->getCount(), 2);
    drops()->clearAll();
    EXPECT_EQ(drops()->getCount(), 0);
}

TEST_F(CDropGoodsTest, GateGoodsSubKindsFollowTheirWeights)
{
    // A roll from 0 to 99 is held against the running sums of the weights 40, 25, 15, 10, 7 and 3,
    // which are 40, 65, 80, 90, 97 and 100. The cases sit on both sides of each limit: 64 is still
    // sub-kind 1, 65 is sub-kind 2.
    const int cases[][2] = {{0, 0},  {39, 0}, {40, 1}, {64, 1}, {65, 2}, {79, 2},
                            {80, 3}, {89, 3}, {90, 4}, {96, 4}, {97, 5}, {99, 5}};
    for (const auto& c : cases) EXPECT_EQ(CDropGoods::gateSubKind(c[0]), c[1]) << c[0];
    // Over many drops every sub-kind turns up in about its share.
    int seen[6] = {};
    for (int i = 0; i < 2000; ++i) {
        CDropGoods d(400, 300, 16, -1, 0, 0, DROP_TYPE_ENEMY, 0);
        ++seen[d.m_subKind];
    }
    const int weights[6] = {40, 25, 15, 10, 7, 3};
    // Dividing by 20 turns a count out of 2000 into percent: 800 items of sub-kind 0 are its 40.
    // The tolerance of 4 points leaves room for the random draw.
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(seen[k] / 20.0, weights[k], 4.0) << k;
}

TEST_F(CDropGoodsTest, CountersAndTargetsByDropType)
{
    struct Case {
        int type, life, target;
    };
    // For crystals the drop type sets both the number of free steps and the place they fly to
    // afterwards.
    const Case cases[] = {{DROP_TYPE_ENEMY, 30, DROP_TARGET_HERO},
                          {DROP_TYPE_PARTICLE, 30, DROP_TARGET_HERO},
                          {DROP_TYPE_BOSS, 80, DROP_TARGET_TOP_CENTRE},
                          {DROP_TYPE_HERO, 80, DROP_TARGET_HERO},
                          {DROP_TYPE_ENEMY_ITEM, 80, DROP_TARGET_HERO},
                          {DROP_TYPE_BOX, 80, DROP_TARGET_TOP_CENTRE},
                          {DROP_TYPE_ENEMY_COIN, 10, DROP_TARGET_TOP_CENTRE},
                          {DROP_TYPE_ENEMY_ENERGY, 10, DROP_TARGET_TOP_RIGHT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CDropGoods crystal(400, 300, LEVUP_COIN_1, -1, 0, 0, c.type, 3);
        EXPECT_TRUE(crystal.isCrystal());
        EXPECT_EQ(crystal.m_life, c.life);
        EXPECT_EQ(crystal.m_target, c.target);
        // The same drop types with a plain kind: counter and target no longer depend on the type.
        CDropGoods plain(400, 300, LEVUP_WEAPON, -1, 0, 0, c.type, 3);
        EXPECT_FALSE(plain.isCrystal());
        EXPECT_EQ(plain.m_life, 600);
        EXPECT_EQ(plain.m_target, DROP_TARGET_HERO);
    }
    CDropGoods boss(400, 300, LEVUP_COIN_1, -1, 0, 0, DROP_TYPE_BOSS, 3);
    // The given speed of 3 is spread by up to half a unit either way, so only a range can be
    // checked.
    EXPECT_GE(boss.m_vx, 2.5f);
    EXPECT_LT(boss.m_vx, 3.5f);
}

TEST_F(CDropGoodsTest, PlainGoodsFallToTheGroundLineAndLieThere)
{
    flyingHero(100, 100);
    const float ground = 540 - 67;
    // One item starts below the line and is set onto it in its first step; the other starts above
    // and falls 6 a step.
    CDropGoods* below = drop(400, 500, LEVUP_WEAPON, DROP_TYPE_ENEMY_ITEM);
    CDropGoods* above = drop(600, 460, LEVUP_SHIELD, DROP_TYPE_ENEMY_ITEM);
    step();
    EXPECT_FLOAT_EQ(below->m_y, ground);
    EXPECT_FLOAT_EQ(above->m_y, 466);
    step();
    EXPECT_FLOAT_EQ(above->m_y, 472);
    // 472 is still above the line at 473, so the item falls a full 6 once more before the line is
    // applied.
    step();
    EXPECT_FLOAT_EQ(above->m_y, 478);  // overshoot by up to 5 ...
    step();
    EXPECT_FLOAT_EQ(above->m_y, ground);  // ... is set back onto the line
    // More steps than the 600 in m_life, which puts no limit on plain goods.
    step(1000);
    EXPECT_EQ(drops()->getCount(), 2);  // no time limit
    EXPECT_FLOAT_EQ(below->m_x, 400);
}

TEST_F(CDropGoodsTest, ItemsFarOutsideTheViewAreDropped)
{
    flyingHero(100, 100);
    drop(400, 400, LEVUP_WEAPON, DROP_TYPE_ENEMY_ITEM);
    // The view runs 50 units a frame. After 10 frames the item's centre is 100 left of the view
    // and its right part still within the limit; after 11 the centre is 150 left and the whole
    // rectangle beyond it.
    cam->setSpeedX(50);
    int frames = 0;
    while (drops()->getCount() > 0 && frames < 100) {
        cam->update();
        step();
        ++frames;
    }
    // Gone on the first frame its rectangle lies more than 100 units left of the view.
    EXPECT_EQ(frames, 11);
}

TEST_F(CDropGoodsTest, ParticleCrystalDriftsMovesStraightThenHomes)
{
    flyingHero(100, 100);
    cam->setSpeedX(2);
    CDropGoods* c = drop(500, 300, LEVUP_ENERGY, DROP_TYPE_PARTICLE);
    // The velocity given at creation is kept through the drift and moves the item only from step
    // 19 on.
    float vx = c->m_vx, vy = c->m_vy;
    // The 30 free steps of this drop type split into 18 that sink by 2 without sideways motion and
    // 12 along the start velocity.
    for (int i = 0; i < 18; ++i) {
        float x = c->m_x, y = c->m_y;
        step();
        EXPECT_FLOAT_EQ(c->m_x, x);
        EXPECT_FLOAT_EQ(c->m_y, y + 2);
    }
    for (int i = 0; i < 12; ++i) {
        float x = c->m_x, y = c->m_y;
        step();
        EXPECT_FLOAT_EQ(c->m_x, x + vx);
        EXPECT_FLOAT_EQ(c->m_y, y + vy);
    }
    EXPECT_EQ(c->m_life, 0);
    // A counter that has just reached 0 does not home yet; that begins with the next step.
    EXPECT_FALSE(c->m_bAttracted);
    step();
    EXPECT_TRUE(c->m_bAttracted);
}

TEST_F(CDropGoodsTest, FreeMotionByDropTypeAndBounceAtTheEdges)
{
    struct Case {
        const char* what;
        int type;
        float angle;  // creation angle
        // Position and velocity before the step, then after it. The left edge lies at x -50 and
        // the top edge at y -30, and they are tested after the move: -49 - 1.5 = -50.5 is past the
        // edge, so vx turns to +1.5.
        float x, y, vx, vy;
        float xAfter, yAfter, vxAfter, vyAfter;
    };
    // A creation angle of 30 becomes a heading of 330. With y pointing down, a speed of 2 moves
    // the item by about +1.73 and -1, to (401.73, 299).
    const double c30 = std::cos(330 * 3.14159265358979323846 / 180), s30 = std::sin(330 * 3.14159265358979323846 / 180);
    const Case cases[] = {
        {"enemy straight", DROP_TYPE_ENEMY, 0, 400, 300, 1.5f, -1.2f, 401.5f, 298.8f, 1.5f, -1.2f},
        {"item straight", DROP_TYPE_ENEMY_ITEM, 0, 400, 300, -1.5f, 1.2f, 398.5f, 301.2f, -1.5f, 1.2f},
        {"coin straight", DROP_TYPE_ENEMY_COIN, 0, 400, 300, 1, 1, 401, 301, 1, 1},
        {"energy straight", DROP_TYPE_ENEMY_ENERGY, 0, 400, 300, 1, 1, 401, 301, 1, 1},
        {"boss angled", DROP_TYPE_BOSS, 30, 400, 300, 2, 2, float(400 + 2 * c30), float(300 + 2 * s30), 2, 2},
        {"hero angled", DROP_TYPE_HERO, 30, 400, 300, 2, 2, float(400 + 2 * c30), float(300 + 2 * s30), 2, 2},
        {"left edge turns x", DROP_TYPE_ENEMY, 0, -49, 300, -1.5f, 1, -50.5f, 301, 1.5f, 1},
        {"top edge turns y", DROP_TYPE_ENEMY, 0, 400, -29, 1, -1.5f, 401, -30.5f, 1, 1.5f},
        {"bottom sends it up by the scroll", DROP_TYPE_ENEMY, 0, 400, 539, 1, 1.5f, 401, 540.5f, 1, 2 - 1.5f},
    };
    flyingHero(100, 100);
    cam->setSpeedX(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built outside the list, so that crystalLogic is the only thing that moves it.
        CDropGoods d(c.x, c.y, LEVUP_COIN_1, -1, 0, c.angle, c.type, 2);
        ASSERT_GT(d.m_life, 1);
        // Replaces the velocity chosen by the constructor, so that the results can be compared
        // exactly.
        d.m_vx = c.vx;
        d.m_vy = c.vy;
        int life = d.m_life;
        d.crystalLogic();
        EXPECT_NEAR(d.m_x, c.xAfter, 1e-4);
        EXPECT_NEAR(d.m_y, c.yAfter, 1e-4);
        EXPECT_FLOAT_EQ(d.m_vx, c.vxAfter);
        EXPECT_FLOAT_EQ(d.m_vy, c.vyAfter);
        EXPECT_EQ(d.m_life, life - 1);
    }
}

TEST_F(CDropGoodsTest, HomingSpeedsUpToThirtyAndJumpsOntoTheTarget)
{
    CHero* h = flyingHero(100, 300);
    CDropGoods* c = drop(700, 300, LEVUP_COIN_1, DROP_TYPE_ENEMY);
    // Skips the free motion, so the next step already homes.
    c->m_life = 0;
    // Homing starts at 10 and gains 4 a step up to 30. These seven steps cover about 150 of the
    // 600 units, so the jump near the target does not come into play.
    const float speeds[] = {10, 14, 18, 22, 26, 30, 30};
    for (float v : speeds) {
        // Measured before the step: the item moves by v along the line to the hero, and dx / d is
        // the share of that in x.
        float dx = h->m_x - c->m_x, dy = h->m_y - c->m_y;
        float d = std::sqrt(dx * dx + dy * dy);
        float x = c->m_x;
        step();
        EXPECT_TRUE(c->m_bAttracted);
        EXPECT_NEAR(c->m_x - x, v * dx / d, 0.01) << v;
    }
    EXPECT_FLOAT_EQ(c->m_vx, 30);
    // 24 is inside the jump distance of 25 but not within 20, which brings out both effects
    // checked below.
    c->m_x = h->m_x + 24;
    c->m_y = h->m_y;
    c->absorptionGoodsLogic();
    // The jump at 25 is followed by the fall of a distance of 20 or more, as the game has it;
    // the next step, now within 20, puts the item right on the target.
    EXPECT_FLOAT_EQ(c->m_x, h->m_x);
    EXPECT_FLOAT_EQ(c->m_y, h->m_y + 2);
    c->absorptionGoodsLogic();
    EXPECT_FLOAT_EQ(c->m_x, h->m_x);
    EXPECT_FLOAT_EQ(c->m_y, h->m_y);
}

TEST_F(CDropGoodsTest, PickUpComesOneFrameAfterContact)
{
    loadHeroArt();
    CHero* h = flyingHero(300, 300);
    ASSERT_NE(h->m_player, nullptr);
    // A weapon whose box ends 3 units above the craft's (its top at y 288) falls onto it this
    // frame; the goods' box reaches 36 below their centre.
    CDropGoods* d = drop(300, 300 - 12 - 36 - 3, LEVUP_WEAPON, DROP_TYPE_ENEMY_ITEM);
    // The centre starts at 249, so the box ends at 285. The fall to 255 takes it to 291, past the
    // craft's top at 288, yet the pick-up waits for the next frame.
    step();
    EXPECT_EQ(d->m_pickState, DROP_STATE_ACTIVE);
    EXPECT_FLOAT_EQ(d->m_y, 255);
    step();
    EXPECT_EQ(d->m_pickState, DROP_STATE_PICKED);
    // The weapon level rises on the frame of the pick-up, not at the end of the picked action.
    EXPECT_EQ(h->m_pro[HERO_PRO_WEAPON_LEVEL], 1);
    EXPECT_EQ(d->m_actionId, 17);
    // The picked action (six frames) plays once; then the item goes.
    int frames = 0;
    while (drops()->getCount() > 0 && frames < 50) {
        step();
        ++frames;
    }
    EXPECT_EQ(frames, 6);
    EXPECT_EQ(h->m_pro[HERO_PRO_WEAPON_LEVEL], 1);  // taken once
}

// Goods on the ground line (67 above the view's bottom) are reached by the craft flown as low
// as the view lets it, and not from higher up.
TEST_F(CDropGoodsTest, GoodsOnTheGroundAreReachedFromTheLowestFlight)
{
    loadHeroArt();
    for (const bool lowest : {true, false}) {
        SCOPED_TRACE(lowest ? "lowest" : "above");
        drops()->clearAll();
        // At 515 the craft's top, 12 above its centre, is at 503, while the goods' box reaches
        // down to 509, so they overlap; at 420 the craft is too high.
        flyingHero(300, lowest ? 540 - 25 : 540 - 120);
        CDropGoods* d = drop(300, 540 - 67, LEVUP_WEAPON, DROP_TYPE_ENEMY_ITEM);
        // Several frames, so that the miss from higher up is not just a pick-up that comes late.
        step(3);
        EXPECT_EQ(d->m_pickState, lowest ? DROP_STATE_PICKED : DROP_STATE_ACTIVE);
    }
}

TEST_F(CDropGoodsTest, GateGoodsAtTheCraftPassItsSubKind)
{
    loadHeroArt();
    CHero* h = flyingHero(300, 300);
    CDropGoods* d = drop(300, 300, LEVUP_GATE_POINTS, DROP_TYPE_ENEMY_ITEM);
    // Drawn at random at creation; fixed here so that the picked action is known: 33 + 4 = 37.
    d->m_subKind = 4;
    step();
    EXPECT_EQ(d->m_pickState, DROP_STATE_PICKED);
    EXPECT_EQ(d->m_actionId, 33 + 4);
    EXPECT_EQ(g->anim44Gate, 9);
    (void)h;
}

TEST_F(CDropGoodsTest, TopOfViewPointsCollectWhateverTheCraftDoes)
{
    struct Case {
        int type;
        float x;
        int heroState;
        bool collected;
    };
    // The first two rows lie near their type's target point; the third is a top right crystal near
    // the top centre, out of reach. The last two show that nothing is collected while the hero is
    // dying or entering.
    const Case cases[] = {{DROP_TYPE_ENEMY_COIN, 505, HERO_STATE_NORMAL, true},
                          {DROP_TYPE_ENEMY_ENERGY, 745, HERO_STATE_NORMAL, true},
                          {DROP_TYPE_ENEMY_ENERGY, 505, HERO_STATE_NORMAL, false},
                          {DROP_TYPE_ENEMY_COIN, 505, HERO_STATE_DYING, false},
                          {DROP_TYPE_ENEMY_COIN, 505, HERO_STATE_ENTER_UP, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        drops()->clearAll();
        g->coins = 0;
        // Far from the item, so that contact with the craft cannot be what collects it.
        CHero* h = flyingHero(100, 400);
        h->m_state = c.heroState;
        CDropGoods* d = drop(c.x, 10, LEVUP_COIN_1, c.type);
        d->m_life = 1;  // its last free step
        d->m_vx = 0;
        d->m_vy = 0;
        step();
        EXPECT_EQ(d->m_pickState == DROP_STATE_PICKED, c.collected);
        EXPECT_EQ(g->coins, c.collected ? 1 : 0);
    }
}

TEST_F(CDropGoodsTest, BoxCrystalsFlyUpFallAndHomeOnLanding)
{
    flyingHero(100, 100);
    CDropGoods* c = drop(400, 440, LEVUP_COIN_1, DROP_TYPE_BOX, 90, 14);
    // An angle of 90 points straight up, which is a negative y speed.
    EXPECT_NEAR(c->m_launchVx, 0, 1e-5);
    EXPECT_FLOAT_EQ(c->m_launchVy, -14);
    step();
    EXPECT_FLOAT_EQ(c->m_y, 426);
    // The upward speed shrinks by 2 a step: 14 + 12 + ... + 2 = 56 units up, to y 384, before the
    // fall.
    EXPECT_FLOAT_EQ(c->m_launchVy, -12);
    int frames = 1;
    // Landing ends the free flight by setting the counter to -1, long before the 80 free steps are
    // used up.
    while (c->m_life > -1 && frames < 100) {
        step();
        ++frames;
    }
    // Up 14 + 12 + ... then down until it reaches the ground line at 473.
    EXPECT_GE(c->m_y, 473);
    EXPECT_EQ(c->m_life, -1);
    EXPECT_FALSE(c->m_bAttracted);
    step();
    EXPECT_TRUE(c->m_bAttracted);
}

TEST_F(CDropGoodsTest, DealerGoodsComeFromTheDealersList)
{
    // In this style the child process runs the test again from its start instead of going on from
    // a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GameData* old = g->gameData;
    // Without game data the lookup must stop at its assertion. The death happens in the child
    // process, so this one goes on and has to put the pointer back.
    g->gameData = nullptr;
    EXPECT_DEATH(CDropGoods::getGoodsID(0), "DropGoods:261: getGoodsID: Assertion `false && \"shopID error\"' failed");
    g->gameData = old;
}
