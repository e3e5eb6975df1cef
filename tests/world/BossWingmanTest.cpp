/*
 * Checks an escort that hangs on a boss: where it rides, how it takes damage, when it attacks and
 * how it dies. The tests write records, let the fixture make the boss and then the escort from
 * them, set fields by hand and step the escort alone or the whole object manager. The boss must
 * come first, because the escort takes its offset from the boss's position while it is being set
 * up. The link word in the escort's record holds the boss's actor number, through which the escort
 * keeps following the boss's position and state.
 */
#include <gtest/gtest.h>

#include "BossWingman.h"
#include "CBoss.h"
#include "CEnemy.h"
#include "CEnemyFixture.h"
#include "CHero.h"

using namespace TARN;
using namespace combat_test;

class BossWingmanTest : public CombatTest {
protected:
    CBoss* boss(int actor, int x, int y)
    {
        std::vector<int16_t>& r = combatRecord(CLASS_ID_BOSS, actor, x, y);
        r[COBJ_DAT_BOSS_LEVEL] = 1000;
        r[COBJ_DAT_BOSS_ROLE] = 1;
        r[COBJ_DAT_MOTION] = 1;
        return make<CBoss>(r, CLASS_ID_BOSS);
    }
    // A negative path word means no path, so by default the escort has none to walk. Role 4 at
    // level 200 gives 200 hit points, which the damage tests rely on.
    BossWingman* escort(int actor, int link, int x, int y, int path0 = -1, int path1 = -1)
    {
        std::vector<int16_t>& r = combatRecord(CLASS_ID_BOSS_WINGMAN, actor, x, y);
        r[COBJ_DAT_LINK] = int16_t(link);
        r[COBJ_DAT_BOSS_LEVEL] = 200;
        r[COBJ_DAT_BOSS_ROLE] = 4;
        r[COBJ_DAT_MOTION] = 1;
        r[COBJ_DAT_FACE] = 2;
        r[21] = int16_t(path0);
        r[22] = int16_t(path1);
        return make<BossWingman>(r, CLASS_ID_BOSS_WINGMAN);
    }
    // Runs the object manager's logic pass over every listed object that is not dead, n times.
    void managerFrames(int n)
    {
        ObjMgr* m = game->objMgr;
        for (int f = 0; f < n; ++f) {
            // Rebuilt each frame, so that an object which died in the last one gets no more logic.
            m->m_logicList.clear();
            for (int i = 0; i < m->getObjCount(); ++i)
                if (!m->getObjectByListID(unsigned(i))->cobj_checkFlag(COBJ_FLAG_DEAD)) m->add2LogicList(i);
            for (const auto& e : m->m_objList) e.second->cobj_setBox(COBJ_BOX_NONE);
            m->Logic();
        }
    }
};

TEST_F(BossWingmanTest, RidesAtTheOffsetTakenAtSetUpAndDiesWithItsBoss)
{
    CBoss* b = boss(200, 480, 270);
    BossWingman* w = escort(201, 200, 500, 200);
    // 500 - 480 = 20 and 200 - 270 = -70; later positions are the boss's plus these.
    EXPECT_FLOAT_EQ(w->m_offsetX, 20);
    EXPECT_FLOAT_EQ(w->m_offsetY, -70);
    EXPECT_EQ(w->m_pro[0], 200);
    b->m_x = 530;
    b->m_y = 300;
    step(w);
    EXPECT_FLOAT_EQ(w->m_x, 550);
    EXPECT_FLOAT_EQ(w->m_y, 230);

    // Even a quarter of this hit is far above the boss's 1000 hit points, so one call kills it.
    b->addHp(-100000);
    ASSERT_EQ(b->m_state, XOBJ_STATE_DYING);
    managerFrames(1);
    EXPECT_EQ(w->m_state, XOBJ_STATE_DYING);
    EXPECT_EQ(w->m_player->getActionID(), 3);
    // While it dies it still rides on its boss.
    b->m_x = 600;
    step(w);
    EXPECT_FLOAT_EQ(w->m_x, 620);
    // Counted when both are already dying: the remaining frames must add no further sound.
    int sounds = effectsPlayed();
    managerFrames(60);
    EXPECT_TRUE(b->cobj_checkFlag(COBJ_FLAG_DEAD));
    EXPECT_TRUE(w->cobj_checkFlag(COBJ_FLAG_DEAD));
    EXPECT_EQ(effectsPlayed(), sounds);
    // Boss 1000 or 1500, escort 500 or 600; the escort drops nothing, the boss its rings.
    EXPECT_TRUE(game->score == 1500 || game->score == 1600 || game->score == 2000 || game->score == 2100)
        << game->score;
    EXPECT_EQ(dropsOf(LEVUP_COIN_1, DROP_TYPE_BOSS), drops()->getCount());
}

// The cap comes first, then a division by four that rounds down: -200 becomes -80 and costs 20, -7
// costs 2 and -1 still costs 1.
TEST_F(BossWingmanTest, HitsAreCappedAtEightyAndQuartered)
{
    boss(200, 480, 270);
    BossWingman* w = escort(201, 200, 500, 200);
    struct Case {
        int hit, cost;
    } cases[] = {{-200, 20}, {-80, 20}, {-7, 2}, {-1, 1}};
    for (const Case& c : cases) {
        w->m_pro[0] = 100;
        w->addHp(c.hit);
        EXPECT_EQ(100 - w->m_pro[0], c.cost) << c.hit;
    }
    // The last case left 99 points; healing stops at the full 200.
    w->addHp(+1000);
    EXPECT_EQ(w->m_pro[0], 200);
    w->m_pro[0] = 20;
    w->addHp(-80);
    EXPECT_EQ(w->m_state, XOBJ_STATE_DYING);
    // A hit on a dying escort must not push its points below zero.
    w->addHp(-80);
    EXPECT_EQ(w->m_pro[0], 0);
}

// The escort's key frames fire every 10 frames, but only while its boss fights and does not
// pause; without a real boss it neither attacks nor moves.
TEST_F(BossWingmanTest, AttacksOnlyWhileItsBossFights)
{
    // Slot, pause and state go straight into the boss's m_path[4], m_phaseDelay and m_state. An
    // attack needs a slot above 0, no pause and a living boss; placing needs only a boss, even a
    // dying one.
    struct Case {
        const char* what;
        int link;
        int slot, pause, state;
        bool attacks, placed;
    } cases[] = {
        {"boss on its entry path", 200, 0, 0, 0, false, true},
        {"boss fighting", 200, 1, 0, 0, true, true},
        {"boss on its last path", 200, 3, 0, 0, true, true},
        {"boss pausing", 200, 2, 1, 0, false, true},
        {"boss dying", 200, 1, 0, 1, false, true},
        {"no such boss", 77, 1, 0, 0, false, false},
        {"linked to an enemy", 300, 1, 0, 0, false, false},
    };
    CBoss* b = boss(200, 480, 270);
    // An object that exists but is no boss: finding the linked actor is not enough, its type
    // counts too.
    std::vector<int16_t>& er = combatRecord(CLASS_ID_ENEMY, 300, 700, 100);
    er[COBJ_DAT_MOTION] = 1;
    make<CEnemy>(er, CLASS_ID_ENEMY);
    int actor = 400;
    for (const Case& c : cases) {
        // The boss is not stepped in this test, so the values set by hand hold for all 30 steps of
        // the escort.
        b->m_path[4] = c.slot;
        b->m_phaseDelay = c.pause;
        b->m_state = c.state;
        BossWingman* w = escort(actor++, c.link, 500, 200);
        // Moved off its place, so that x 500 afterwards can only come from the boss's 480 plus the
        // offset of 20.
        w->m_x = 10;
        w->m_y = 10;
        // Shots left by the case before would otherwise count as this escort's.
        particles()->clearList(PARTICLE_OWNER_ALL);
        step(w, 30);
        EXPECT_EQ(particles()->getEnemyCount() > 0, c.attacks) << c.what;
        EXPECT_EQ(w->m_x == 500, c.placed) << c.what;
    }
}

TEST_F(BossWingmanTest, WalksPathTwentyTwoWhenSetAndTwentyOneOtherwise)
{
    boss(200, 480, 270);
    // With both paths given the second wins and the slot is 1; with -1 in its place the walk uses
    // the first path in slot 0.
    BossWingman* a = escort(201, 200, 500, 200, PATH_FOUR_RIGHT, PATH_TWO_DOWN);
    BossWingman* b = escort(202, 200, 500, 340, PATH_FOUR_RIGHT, -1);
    EXPECT_EQ(a->m_path[4], 1);
    EXPECT_EQ(a->m_path[0], PATH_TWO_DOWN);
    EXPECT_EQ(b->m_path[4], 0);
    EXPECT_EQ(b->m_path[0], PATH_FOUR_RIGHT);
    // The path times the escort's actions; it never moves it.
    step(b, 10);
    EXPECT_FLOAT_EQ(b->m_x, 500);
    EXPECT_FLOAT_EQ(b->m_y, 340);
}

TEST_F(BossWingmanTest, ContactCostsThreeUnlessTheSecondShieldIsUp)
{
    CraftDouble* craft = craftAt(500, 200);
    // The boss is kept well below the craft and is not stepped, so the hits come from the escort
    // alone.
    boss(200, 480, 470);
    BossWingman* w = escort(201, 200, 500, 200);
    step(w, 2);
    EXPECT_EQ(craft->hits, (std::vector<int>{-3, -3}));
    // Touching the craft costs the escort nothing.
    EXPECT_EQ(w->m_pro[0], 200);
    craft->m_shieldScendsTime = 5;
    step(w);
    EXPECT_EQ(craft->hits.size(), 2u);
}
