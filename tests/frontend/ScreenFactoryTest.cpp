// Every screen of the factory built, run and drawn for a frame over the demo pack, then deleted.
#include <gtest/gtest.h>

#include "CGameStateFac.h"
#include "ScriptScreenFixture.h"

using namespace TARN;

class ScreenFactoryTest : public ScriptScreenTest {};

// The screens over the battle come first: the main menu frees the battle's animations when it
// goes, and in the game only a level load leads from it back to a battle.
TEST_F(ScreenFactoryTest, BuildsEveryScreen)
{
    const int order[] = {3, 4, 5, 6, 7, 8, 12, 14, 15, 16, 20, 1, 2, 9, 10, 11, 13, 17, 18, 19, 21, 22, 23, 24};
    static_assert(sizeof(order) / sizeof(order[0]) == GST_BOSS_SHOP, "every screen once");
    for (int f : order) {
        SCOPED_TRACE(f);
        game->preStateFlag = GST_RUN;
        GameState* s = CGameStateFac::CreateState(GST_FLAG(f));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getStateFlag(), f);
        becomeCurrent(s);
        for (int k = 0; k < 2; ++k) {
            s->logic();
            s->paint();
            frame();
        }
    }
}
