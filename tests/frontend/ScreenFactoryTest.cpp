// Every screen of the factory built, run and drawn for a frame over the demo pack, then deleted.
#include <gtest/gtest.h>

#include "../battle/ScriptScreenFixture.h"
#include "CGameStateFac.h"

using namespace TARN;

class ScreenFactoryTest : public ScriptScreenTest {};

TEST_F(ScreenFactoryTest, BuildsEveryScreen) {
    for (int f = GST_LOGO; f <= GST_BOSS_SHOP; ++f) {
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
