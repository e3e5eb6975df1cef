/*
 * Checks the bomber's dive, its damage and the ways it dies. The fixture puts the start angle and
 * speed into a record; the bomber solves its downward acceleration on its first step, from the
 * craft's x and the scroll speed, so both must be set before that step. From then on the sideways
 * speed stays the same and the fall grows. The ground line at y 473, contact with the craft or
 * lost hit points bring on the dying state, during which drops and score are paid out.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CBomber.h"
#include "CEnemyFixture.h"
#include "CHero.h"

using namespace TARN;
using namespace combat_test;

class CBomberTest : public CombatTest {
protected:
    // The angle travels in the delay word and the speed in the fire word. The default level of 16
    // gives 16 hit points.
    CBomber* bomber(int actor, int x, int y, int angle, int speed, int level = 16)
    {
        std::vector<int16_t>& r = combatRecord(CLASS_ID_BOMBER, actor, x, y);
        r[COBJ_DAT_LEVEL] = int16_t(level);
        r[COBJ_DAT_ROLE] = 3;
        r[COBJ_DAT_DELAY] = int16_t(angle);
        r[COBJ_DAT_FIRE] = int16_t(speed);
        m_last = &r;
        return make<CBomber>(r, CLASS_ID_BOMBER);
    }
    // Record of the bomber made last, kept so that a test can change its drop words after the
    // bomber exists.
    std::vector<int16_t>* m_last = nullptr;
};

TEST_F(CBomberTest, TheDiveMeetsTheGroundLineAtTheCraft)
{
    // With t the steps until bomber and craft share an x, the acceleration is 2 * (473 - 100) / (t
    // * t): 746 / 10000 for t = 100 and 746 / 40000 for t = 200. A zero distance or a zero
    // relative speed gives no usable t, and the result must then be 0 rather than infinite.
    struct Case {
        const char* what;
        float craftX, scroll;
        double ay;
    } cases[] = {
        {"the check case: t = 800 / |-6 - 2| = 100", 400, 2, 746.0 / 10000},
        {"scrolling the other way: t = 800 / 4 = 200", 400, -2, 746.0 / 40000},
        {"straight above the craft: no time, no added fall", 1200, 2, 0},
        {"flying at the scroll speed: no relative speed", 400, -6, 0},
    };
    int actor = 10;
    for (const Case& c : cases) {
        craftAt(c.craftX, 435);
        cam->setSpeedX(c.scroll);
        CBomber* b = bomber(actor++, 1200, 100, 180, 6);
        EXPECT_FLOAT_EQ(b->m_angle, 180) << c.what;
        EXPECT_FLOAT_EQ(b->m_speed, 6) << c.what;
        // Nothing is solved at creation; the flag marks the solving as still to be done.
        EXPECT_TRUE(b->m_bFirstFrame);
        step(b);
        EXPECT_FALSE(b->m_bFirstFrame);
        EXPECT_TRUE(std::isfinite(b->m_ay)) << c.what;
        EXPECT_NEAR(b->m_ay, c.ay, 1e-6) << c.what;
        // The time to the craft is distance over relative speed, which holds only while the
        // sideways speed is constant.
        EXPECT_FLOAT_EQ(b->m_ax, 0);
        // The first step moves by the start velocity, then adds the acceleration.
        EXPECT_FLOAT_EQ(b->m_x, 1194) << c.what;
        EXPECT_NEAR(b->m_y, 100, 1e-4) << c.what;
        EXPECT_NEAR(b->m_vy, c.ay, 1e-4) << c.what;
    }
}

TEST_F(CBomberTest, TheCheckCaseDiveReachesTheGroundAtTheCraftAfterAHundredSteps)
{
    craftAt(400, 100);  // out of the dive's way: only its x counts
    cam->setSpeedX(2);
    CBomber* b = bomber(20, 1200, 100, 180, 6);
    b->cobj_clearFlag(COBJ_FLAG_ACTIVE);
    int steps = 0;
    while (b->m_state == XOBJ_STATE_LIVE && steps < 300) {
        // The craft keeps its place in the scrolling view.
        CEnemyHero()->m_x += 2;
        // Each step moves before it accelerates, so n steps fall 0.0746 * n * (n - 1) / 2: about
        // 369.3 after 100 and 376.7 after 101, while the line is 373 below the start.
        step(b);
        ++steps;
    }
    // The solved curve reaches 473 at t = 100; the stepped sum arrives one step later.
    EXPECT_NEAR(steps, 101, 1);
    // After 101 steps the bomber is at 1200 - 606 = 594 and the craft at 400 + 202 = 602, inside
    // the tolerance of 12.
    EXPECT_NEAR(b->m_x, CEnemyHero()->m_x, 12);
}

// The amount and sign of a hit are ignored. Exactly 0 points still counts as alive, so 16 points
// last for two hits and the third kills.
TEST_F(CBomberTest, EveryHitCostsEightHealingIncluded)
{
    CBomber* b = bomber(30, 600, 100, 180, 0, 16);
    ASSERT_EQ(b->m_pro[0], 16);
    b->addHp(+50);
    EXPECT_EQ(b->m_pro[0], 8);
    b->addHp(-1000);
    EXPECT_EQ(b->m_pro[0], 0);
    EXPECT_EQ(b->m_state, XOBJ_STATE_LIVE);
    EXPECT_FALSE(b->m_bKilled);
    b->addHp(-1);
    EXPECT_EQ(b->m_state, XOBJ_STATE_DYING);
    EXPECT_TRUE(b->m_bKilled);
    EXPECT_EQ(b->m_player->m_transparency, int32_t(0xffaaaaaa));
}

// A crash or a ram pays and may drop its item (ids above 4 become 4); only a kill by damage
// also drops crystals and energy.
TEST_F(CBomberTest, OnlyAKillByDamageDropsCrystalsAndEnergy)
{
    struct Case {
        const char* what;
        bool byDamage;
    } cases[] = {{"crash below the ground line", false}, {"shot down", true}};
    int actor = 40;
    for (const Case& c : cases) {
        drops()->clearAll();
        game->score = 0;
        // With one hit point, a single hit kills. The drop words are written after creation and
        // still take effect, because they are read when the bomber dies; a rate of 100 makes the
        // item certain.
        CBomber* b = bomber(actor++, 600, 480, 180, 0, 1);
        (*m_last)[COBJ_DAT_DROP] = 9;
        (*m_last)[COBJ_DAT_DROPRATE] = 100;
        b->cobj_clearFlag(COBJ_FLAG_ACTIVE);
        if (c.byDamage) {
            // Lifted above the ground line, so that the hit and not a crash starts the dying.
            b->m_y = 300;
            b->addHp(-1);
        }
        step(b);  // crash (y 480 is below 473) or first dying step
        ASSERT_EQ(b->m_state, XOBJ_STATE_DYING) << c.what;
        step(b);
        EXPECT_EQ(dropsOf(LEVUP_LIFE, DROP_TYPE_ENEMY_ITEM), 1) << c.what;
        EXPECT_EQ(dropsOf(LEVUP_ENERGY, DROP_TYPE_ENEMY_ENERGY), c.byDamage ? 1 : 0) << c.what;
        if (!c.byDamage) {
            EXPECT_EQ(drops()->getCount(), 1) << c.what;
        }
        ASSERT_TRUE(stepUntilActionOver(b));
        EXPECT_TRUE(game->score == 70 || game->score == 80 || game->score == 100) << game->score;
        EXPECT_TRUE(b->cobj_checkFlag(COBJ_FLAG_DEAD));
    }
    // Not reset between the cases: the crash and the shot count as one kill each.
    EXPECT_EQ(game->levelKills, 2);
}

TEST_F(CBomberTest, RammingTheCraftKillsTheBomberAndCostsTwenty)
{
    CraftDouble* craft = craftAt(600, 200);
    // Speed 0 at the craft's own position makes the two meet on the first step.
    CBomber* b = bomber(50, 600, 200, 180, 0);
    step(b);
    EXPECT_EQ(b->m_state, XOBJ_STATE_DYING);
    EXPECT_EQ(craft->hits, (std::vector<int>{-20}));
    EXPECT_EQ(game->levelKills, 1);
    EXPECT_EQ(game->comboTimer, 60);
}

TEST_F(CBomberTest, EndlessModeOverridesTheDiveAngle)
{
    game->foreverMode = true;
    // The record's angle of 45 is replaced by 20 with the mirror flag and by 180 without it. The
    // heading is 360 minus the stored angle, so 20 gives 340 and 180 stays 180.
    struct Case {
        int flag;
        float heading;
        int written;
    } cases[] = {{0x1a | COBJ_FLAG_MIRROR, 340, 20}, {0x1a, 180, 180}};
    int actor = 60;
    for (const Case& c : cases) {
        std::vector<int16_t>& r = combatRecord(CLASS_ID_BOMBER, actor, 600, 100);
        // The bomber helper has no argument for the flag word, which must be in place before
        // set-up, so the record is filled here.
        r[COBJ_DAT_FLAG] = int16_t(c.flag);
        r[COBJ_DAT_DELAY] = 45;
        CBomber* b = make<CBomber>(r, CLASS_ID_BOMBER);
        ++actor;
        EXPECT_FLOAT_EQ(b->m_angle, c.heading);
        EXPECT_EQ(r[COBJ_DAT_DELAY], c.written);
    }
    game->foreverMode = false;
}
