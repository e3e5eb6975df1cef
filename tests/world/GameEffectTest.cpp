// Effect animations over the battle: slots, timing, scrolling and their own players.
#include <gtest/gtest.h>

#include "AnimPlayer.h"
#include "ProjectileFixture.h"

namespace projtest {
namespace {

// The effects object is shared and outlives each test, so its slots are cleared both before and
// after.
class GameEffectTest : public ProjectileWorld {
protected:
    void SetUp() override
    {
        ProjectileWorld::SetUp();
        fx = GameEffect::getInstance();
        fx->game_ClearEffect();
    }
    void TearDown() override
    {
        fx->game_ClearEffect();
        ProjectileWorld::TearDown();
    }
    GameEffect* fx = nullptr;
};

TEST_F(GameEffectTest, EndsAfterTheSumOfItsDelays)
{
    const struct {
        int anim, action, frames;
    } cases[] = {{ANIM_SHOTS, SHOT_SPARK, 3}, {ANIM_ORNAMENT, 1, 6}, {ANIM_MISSILE, 1, 8}, {ANIM_SHOTS, BODY_LARGE, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        fx->game_ClearEffect();
        fx->game_InsertEffects(c.anim, c.action, 480, 270, 0);
        int frames = 0;
        // The limit of 100 ends the loop if an effect never finishes; the count then fails the
        // check below.
        while (fx->m_effects[0].active && frames < 100) {
            fx->game_LogicEffects();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
    }
    // Looping keeps it going.
    fx->game_InsertEffects(ANIM_SHOTS, SHOT_SPARK, 480, 270, 1);
    // Ten times the 3 frames that the same spark lasts without looping.
    for (int i = 0; i < 30; ++i) fx->game_LogicEffects();
    EXPECT_EQ(fx->m_effects[0].active, 1);
}

TEST_F(GameEffectTest, SlotsFillInOrderAndAFourthIsDropped)
{
    // Inserts at x 0, 100, 200 and 300. There are three slots, so the last one is lost and no
    // earlier effect gives way.
    for (int i = 0; i < 4; ++i) fx->game_InsertEffects(ANIM_SHOTS, SHOT_SPARK, 100 * i, 0, 1);
    EXPECT_EQ(fx->activeCount(), 3);
    EXPECT_EQ(fx->m_effects[0].x, 0);
    EXPECT_EQ(fx->m_effects[2].x, 200);
    // Freed by hand in the middle, to show that an insert takes the first free slot.
    fx->m_effects[1].active = 0;
    fx->game_InsertEffects(ANIM_SHOTS, SHOT_SPARK, 999, 0, 1);
    EXPECT_EQ(fx->m_effects[1].x, 999);
    // The clear keeps the players; the next insert replaces the slot's own.
    AnimPlayer* kept = fx->m_effects[0].player;
    fx->game_ClearEffect();
    EXPECT_EQ(fx->activeCount(), 0);
    EXPECT_EQ(fx->m_effects[0].player, kept);
    fx->game_InsertEffects(ANIM_SHOTS, SHOT_SPARK, 0, 0, 0);
    // Not compared with kept: the old player may be deleted by now, and a new one could get the
    // same address.
    EXPECT_NE(fx->m_effects[0].player, nullptr);
    fx->game_ClearAllScreenEffect();
    for (const ScreenEffectSlot& s : fx->m_screenEffects) EXPECT_EQ(s.kind, -1);
}

TEST_F(GameEffectTest, StaysInPlaceOnTheScreenWhileTheViewScrolls)
{
    cam->setSpeedX(2);
    fx->game_InsertEffects(ANIM_MISSILE, 1, int(cam->getCameraLeft() + 480), int(cam->getCameraTop() + 270), 1);
    for (int i = 0; i < 20; ++i) {
        // The view moves 2 a frame, so over 20 frames the effect's own x must grow by 40 to stay
        // 480 from the left edge.
        cam->update();
        fx->game_LogicEffects();
        EXPECT_EQ(fx->m_effects[0].x - cam->getCameraLeft(), 480);
    }
}

TEST_F(GameEffectTest, EachSlotPlaysItsOwnAnimationAndAnUnloadedOneSkipsItsSlot)
{
    fx->game_InsertEffects(ANIM_MISSILE, 1, 100, 100, 1);
    fx->game_InsertEffects(ANIM_SHOTS, SHOT_SPARK, 200, 100, 1);
    AnimPlayer* a = fx->m_effects[0].player;
    AnimPlayer* b = fx->m_effects[1].player;
    // Stops the test here, as both pointers are followed below.
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->getAnimID(), ANIM_MISSILE);
    EXPECT_EQ(b->getAnimID(), ANIM_SHOTS);
    for (int i = 0; i < 2; ++i) fx->game_PaintEffects();
    // Each advanced once per paint: the missile's entries last 2 frames, the spark's 1.
    EXPECT_EQ(a->getSquenceIdx(), 1);
    EXPECT_EQ(b->getSquenceIdx(), 2);

    fx->game_ClearEffect();
    fx->game_InsertEffects(100, 0, 0, 0, 1);  // never loaded
    fx->game_InsertEffects(ANIM_SHOTS, SHOT_SPARK, 0, 0, 1);
    // The spark lands in slot 1, so the unloaded effect does take slot 0 when inserted; this step
    // frees it and still advances the spark by one frame.
    fx->game_LogicEffects();
    EXPECT_EQ(fx->m_effects[0].active, 0);
    EXPECT_EQ(fx->m_effects[1].active, 1);
    EXPECT_EQ(fx->m_effects[1].frame, 1);
}

}  // namespace
}  // namespace projtest
