// Flying obstacles: spawning during a rush, movement, contact, shooting down and coins.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "CDropGoods.h"
#include "ProjectileFixture.h"
#include "engine/Audio.h"

namespace projtest {
namespace {

class OrnamentListTest : public ProjectileWorld {
protected:
    int kindCount(int kind) const
    {
        int n = 0;
        for (int s = 0; s < ORN_SLOTS; ++s)
            if (orn->get(kind, s)) ++n;
        return n;
    }
    // Gives the number at the given index, from 0, that a seed produces, scaled to at least 0 and
    // below 1 by dividing by 2^31. It reseeds the shared generator and leaves it index + 1 draws
    // on, so code that relies on a certain sequence must seed again after calling this.
    double uniformAt(long seed, int index) const
    {
        eng::srand48(seed);
        double r = 0;
        for (int i = 0; i <= index; ++i) r = double(eng::lrand48()) / 2147483648.0;
        return r;
    }
};

TEST_F(OrnamentListTest, SpawnPeriodsDuringARush)
{
    orn->init(ORN_TYPE_TRAP);
    // One above the threshold of 60, the lowest value that counts as a rush.
    game->rushFrames = 61;
    std::map<int, std::vector<int>> spawns;
    int before[ORN_KIND_COUNT] = {};
    for (int frame = 1; frame <= 30; ++frame) {
        orn->Logic();
        for (int k = 0; k < ORN_KIND_COUNT; ++k) {
            const int n = kindCount(k);
            // A spawn is seen as a rise in the count, which works because none leaves within 30
            // frames: a blue obstacle made at frame 6 flies at 20 and covers about 480 of the 960
            // wide screen by the end.
            if (n > before[k]) spawns[k].push_back(frame);
            before[k] = n;
        }
    }
    EXPECT_EQ(spawns[ORN_KIND_YELLOW], (std::vector<int>{6, 12, 18, 24, 30}));
    EXPECT_EQ(spawns[ORN_KIND_BLUE], (std::vector<int>{6, 12, 18, 24, 30}));
    EXPECT_EQ(spawns[ORN_KIND_HELICOPTER], (std::vector<int>{14, 28}));
    EXPECT_EQ(spawns[ORN_KIND_GREEN], (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(spawns[ORN_KIND_PLAIN], (std::vector<int>{8, 16, 24}));
    EXPECT_EQ(game->objectsCreated, 0);  // obstacles are no part of the kill rate
}

TEST_F(OrnamentListTest, RushThresholdIsStrictAndModeNoneFreezes)
{
    orn->init(ORN_TYPE_TRAP);
    game->rushFrames = 60;
    // 40 frames are well over the longest period, 14, so a rush at exactly 60 would have shown
    // both spawns and moving counters.
    for (int i = 0; i < 40; ++i) orn->Logic();
    EXPECT_EQ(orn->count(), 0);
    for (int c : orn->m_spawnCounters) EXPECT_EQ(c, 0);

    orn->Create(ORN_KIND_GREEN);
    COrnament* o = orn->get(ORN_KIND_GREEN, 0);
    const float x = o->m_x;
    orn->Logic();  // no rush: no spawn, but obstacles still move
    EXPECT_NE(o->m_x, x);

    // Changing the mode does not clear the list: the green obstacle stays in slot 0, but Logic now
    // neither moves it nor spawns others.
    orn->init(ORN_TYPE_NONE);
    game->rushFrames = 500;
    const float frozen = o->m_x;
    for (int i = 0; i < 200; ++i) orn->Logic();
    EXPECT_EQ(orn->get(ORN_KIND_GREEN, 0), o);
    EXPECT_EQ(o->m_x, frozen);
    EXPECT_EQ(orn->count(), 1);
}

TEST_F(OrnamentListTest, AFullKindSpawnsNothingButItsCounterResets)
{
    orn->init(ORN_TYPE_TRAP);
    for (int i = 0; i < ORN_SLOTS; ++i) orn->Create(ORN_KIND_PLAIN);
    // Each kind has its own slots. With the plain ones full the search gives -1, while the first
    // green slot is still free.
    EXPECT_EQ(orn->getEmptyPos(), -1);
    EXPECT_EQ(orn->getEmptyGreenPos(), 0);
    // With no free slot, Create changes nothing.
    orn->Create(ORN_KIND_PLAIN);
    EXPECT_EQ(kindCount(ORN_KIND_PLAIN), ORN_SLOTS);
    // One frame short of the plain period: the next Logic brings the counter to 8, finds no slot
    // and must still return it to 0. Otherwise it would run past the period and spawn the moment a
    // slot came free.
    orn->m_spawnCounters[ORN_KIND_PLAIN] = 7;
    game->rushFrames = 100;
    orn->Logic();
    EXPECT_EQ(orn->m_spawnCounters[ORN_KIND_PLAIN], 0);
    // destoryAll keeps the mode and the counters.
    orn->destoryAll();
    EXPECT_EQ(orn->count(), 0);
    EXPECT_TRUE(orn->isTrap());
    // The single Logic call above took this counter from 0 to 1.
    EXPECT_EQ(orn->m_spawnCounters[ORN_KIND_YELLOW], 1);
}

TEST_F(OrnamentListTest, EntrySideHeightAndSpeedAlternate)
{
    // A camera speed other than zero is needed to tell the two directions apart in the movement
    // check below.
    cam->setSpeedX(2);
    const struct {
        int kind;
        float yLow, yHigh, speed;
    } bands[] = {{ORN_KIND_PLAIN, 80, 120, 12},
                 {ORN_KIND_GREEN, 160, 200, 12},
                 {ORN_KIND_HELICOPTER, 240, 280, 12},
                 {ORN_KIND_YELLOW, 120, 160, 16},
                 {ORN_KIND_BLUE, 160, 210, 20}};
    for (const auto& b : bands) {
        SCOPED_TRACE(b.kind);
        orn->Create(b.kind);
        orn->Create(b.kind);
        COrnament* first = orn->get(b.kind, 0);
        COrnament* second = orn->get(b.kind, 1);
        // The variant holds kind and side: odd enters from the left, even from the right. Each
        // variant has two actions, 2 * variant for flying and the one after it for being shot
        // down.
        EXPECT_EQ(first->m_variant, 2 * b.kind + 1);
        EXPECT_EQ(second->m_variant, 2 * b.kind);
        EXPECT_EQ(first->m_action, 2 * first->m_variant);
        EXPECT_EQ(first->m_hp, 30);
        const float w = float(first->m_box[2] - first->m_box[0]);
        EXPECT_GT(w, 0);
        EXPECT_FLOAT_EQ(first->m_x, 0 - w);     // from the left
        EXPECT_FLOAT_EQ(second->m_x, 960 + w);  // from the right
        for (COrnament* o : {first, second}) {
            EXPECT_GE(o->m_y, b.yLow);
            EXPECT_LT(o->m_y, b.yHigh);
            EXPECT_FLOAT_EQ(o->m_speed, b.speed);
        }
        const float x1 = first->m_x, x2 = second->m_x;
        EXPECT_TRUE(first->logic());
        EXPECT_TRUE(second->logic());
        // Only the obstacle from the left adds the camera speed. A plain one moves 2 + 12 = 14 to
        // the right, its partner 12 to the left.
        EXPECT_FLOAT_EQ(first->m_x, x1 + 2 + b.speed);
        EXPECT_FLOAT_EQ(second->m_x, x2 - b.speed);
    }
}

TEST_F(OrnamentListTest, LeavingTheFarSideRemoves)
{
    orn->init(ORN_TYPE_TRAP);
    orn->Create(ORN_KIND_PLAIN);  // from the left, flying right
    orn->Create(ORN_KIND_PLAIN);  // from the right, flying left
    COrnament* right = orn->get(ORN_KIND_PLAIN, 0);
    COrnament* left = orn->get(ORN_KIND_PLAIN, 1);
    // Both are put 40 outside the edge they fly towards, so the next step takes them further out
    // and Logic drops them. Neither pointer is used after that.
    right->m_x = 960 + 40;
    left->m_x = -40;
    orn->Logic();
    EXPECT_EQ(orn->count(), 0);
}

TEST_F(OrnamentListTest, TouchingTheCraftExplodesWithoutCoins)
{
    Target* craft = makeHero(480, 300);
    orn->Create(ORN_KIND_YELLOW);
    COrnament* o = orn->get(ORN_KIND_YELLOW, 0);
    o->m_x = 480 - 16;  // moves 16 to the right onto the craft
    o->m_y = 300;
    // The position was set by hand, so the collision box is brought in line with it before the
    // step.
    o->updateColBox();
    EXPECT_TRUE(o->logic());
    EXPECT_EQ(craft->hits, (std::vector<int>{-1}));
    // A touch plays action 1 whatever the variant. An obstacle from the left has an odd variant,
    // so being shot down would give at least 3.
    EXPECT_EQ(o->m_action, 1);
    EXPECT_EQ(o->getTrapState(), 1);
    EXPECT_EQ(CDropList::getInstance()->getCount(), 0);
    EXPECT_EQ(game->comboKills, 0);
    const float x = o->m_x;
    EXPECT_TRUE(o->logic());
    EXPECT_EQ(craft->hits.size(), 1u);  // no second touch while dying
    EXPECT_EQ(o->m_x, x);               // and no movement
    // The explosion's three entries of two frames end it.
    int frames = 1;
    while (o->logic() && frames < 50) ++frames;
    // The count starts at 1 for the step already checked above. Four more return true and the
    // sixth returns false, which matches three entries of two frames.
    EXPECT_EQ(frames, 5);
}

TEST_F(OrnamentListTest, ShotDownNeedsHitPointsBelowZero)
{
    orn->Create(ORN_KIND_GREEN);
    COrnament* o = orn->get(ORN_KIND_GREEN, 0);
    // 30 - 30 is exactly 0 and the obstacle flies on. Only the next point takes it below zero, and
    // the stored value is then set back to 0.
    o->addHp(-30);
    EXPECT_EQ(o->m_hp, 0);
    EXPECT_EQ(o->getTrapState(), 0);
    o->addHp(-1);
    EXPECT_EQ(o->m_hp, 0);
    EXPECT_EQ(o->getTrapState(), 1);
    EXPECT_EQ(o->m_action, 2 * o->m_variant + 1);

    orn->Create(ORN_KIND_GREEN);
    COrnament* p = orn->get(ORN_KIND_GREEN, 1);
    p->addHp(-31);
    EXPECT_EQ(p->getTrapState(), 1);
    // Both obstacles count towards the combo, one downed in two hits and one in a single hit.
    EXPECT_EQ(game->comboKills, 2);
    p->addHp(-100);  // ignored while dying
    EXPECT_EQ(p->m_hp, 0);
}

TEST_F(OrnamentListTest, ShotDownPlaysItsSoundOnce)
{
    game->effectsOn = true;
    // The audio engine is shared and its count may already be above zero, so only the difference
    // is checked.
    const int before = eng::AudioEngine::shared().effectsPlayed();
    orn->Create(ORN_KIND_PLAIN);
    COrnament* o = orn->get(ORN_KIND_PLAIN, 0);
    o->setStateTrap();
    o->setStateTrap();
    EXPECT_EQ(eng::AudioEngine::shared().effectsPlayed(), before + 1);
}

TEST_F(OrnamentListTest, CoinsWithASeededGenerator)
{
    // Find seeds for both outcomes: r2 above 0.5 (no coins) and r2 at or below it, with r1 giving
    // one to three coins.
    std::map<int, long> seedForCoins;
    for (long seed = 1; seed < 200 && seedForCoins.size() < 4; ++seed) {
        const double r1 = uniformAt(seed, 0), r2 = uniformAt(seed, 1);
        // The same rule as the code under test: r1 = 0.5 gives int(1.5) + 1 = 2 coins, provided r2
        // is at most 0.5.
        const int coins = r2 <= 0.5 ? int(r1 * 3) + 1 : 0;
        // emplace keeps the first seed found for each number of coins. The search ends once 0, 1,
        // 2 and 3 all have one.
        seedForCoins.emplace(coins, seed);
    }
    ASSERT_EQ(seedForCoins.size(), 4u);
    for (const auto& [coins, seed] : seedForCoins) {
        SCOPED_TRACE(coins);
        // Drops and obstacles of the previous pass are cleared, so the count starts at zero and
        // slot 0 holds the new obstacle.
        CDropList::getInstance()->clearAll();
        orn->destoryAll();
        orn->Create(ORN_KIND_BLUE);
        COrnament* o = orn->get(ORN_KIND_BLUE, 0);
        o->m_x = 500;
        o->m_y = 200;
        // Seeded after Create, so that numbers drawn while placing the obstacle can't shift the
        // sequence. The first two draws settle the coins, the later ones their positions.
        eng::srand48(seed);
        o->setStateTrap();
        CDropList* drops = CDropList::getInstance();
        ASSERT_EQ(drops->getCount(), coins);
        int i = 0;
        for (CDropGoods* g : drops->m_dropList) {
            EXPECT_EQ(g->m_goodsID, 9);
            EXPECT_EQ(g->m_dropType, 6);
            // Up and to the left, within 40 x (i + 1).
            EXPECT_LE(g->m_x, 500);
            // Strict, because the random factor stays below 1. The third coin, i = 2, lies less
            // than 120 away.
            EXPECT_GT(g->m_x, 500 - 40 * (i + 1));
            EXPECT_LE(g->m_y, 200);
            EXPECT_GT(g->m_y, 200 - 40 * (i + 1));
            if (i == 0) {
                // The first coin takes the third and fourth numbers of the sequence.
                EXPECT_NEAR(g->m_x, 500 - uniformAt(seed, 2) * 40, 1e-3);
                EXPECT_NEAR(g->m_y, 200 - uniformAt(seed, 3) * 40, 1e-3);
            }
            ++i;
        }
    }
}

}  // namespace
}  // namespace projtest
