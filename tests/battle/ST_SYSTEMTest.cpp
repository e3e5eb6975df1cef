/*
 * Checks the menu screen that holds the scroll of the battle while it is open. Entering it stores
 * the camera speed and sets it to 0; buttons 3, 4 and 5 restore it and ask for another screen,
 * while button 2 only switches the effects. The speed must be set before each entry, because that
 * is when it is stored.
 */
#include <gtest/gtest.h>

#include "ST_SYSTEM.h"
#include "ScriptScreenFixture.h"

using namespace TARN;

class ST_SYSTEMTest : public ScriptScreenTest {
public:
    void SetUp() override
    {
        ScriptScreenTest::SetUp();
        cam->setSpeedX(3);
    }
    void tap(int block)
    {
        eng::Touch t = at(UI_FORM_SYSTEM, block);
        EXPECT_TRUE(m_screen->touchBegan(&t));
        m_screen->touchEnded(&t);
    }
    bool alternate(int block) const
    {
        const BlockPlayer* p = game->uiData->getBlockPlayer(UI_FORM_SYSTEM, block);
        return p && p->alternate;
    }
};

TEST_F(ST_SYSTEMTest, HoldsTheScrollAndShowsTheSoundState)
{
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        game->effectsOn = on;
        // The previous round left the camera at 0; without a new speed the second screen would
        // store that.
        cam->setSpeedX(3);
        auto* s = enter<ST_SYSTEM>(GST_SYSTEM);
        EXPECT_FLOAT_EQ(s->m_savedSpeed, 3);
        EXPECT_FLOAT_EQ(cam->getSpeedX(), 0);
        // The sound button shows its alternate picture while the effects are off.
        EXPECT_EQ(alternate(2), !on);
    }
}

// The sound switch changes only the effects switch; the other buttons give the scroll back and
// leave for their screen.
TEST_F(ST_SYSTEMTest, Buttons)
{
    const struct {
        const char* name;
        int block;
        bool effectsBefore, effectsAfter;
        GST_FLAG next;
        // The speed stays 0 as long as the menu remains and is 3 again once a button leaves it.
        float speed;
    } cases[] = {
        {"sound off", 2, true, false, GST_SYSTEM, 0},
        {"sound on", 2, false, true, GST_SYSTEM, 0},
        {"help", 3, true, true, GST_HELP, 3},
        {"about", 4, true, true, GST_ABOUT, 3},
        {"back to the battle", 5, false, false, GST_RUN, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game->effectsOn = c.effectsBefore;
        // Music starts off in every case and must still be off after the tap, whichever button it
        // was.
        game->musicOn = false;
        cam->setSpeedX(3);
        enter<ST_SYSTEM>(GST_SYSTEM);
        tap(c.block);
        EXPECT_EQ(game->effectsOn, c.effectsAfter);
        EXPECT_FALSE(game->musicOn);
        EXPECT_EQ(alternate(2), !c.effectsAfter);
        EXPECT_EQ(pending(), c.next);
        EXPECT_FLOAT_EQ(cam->getSpeedX(), c.speed);
    }
}

TEST_F(ST_SYSTEMTest, AMissAndTheBackKeyDoNothing)
{
    enter<ST_SYSTEM>(GST_SYSTEM);
    eng::Touch away;
    away.x = 5;
    away.y = 5;
    m_screen->touchBegan(&away);
    m_screen->touchEnded(&away);
    m_screen->backKeyPressed();
    EXPECT_EQ(pending(), GST_SYSTEM);
    EXPECT_FLOAT_EQ(cam->getSpeedX(), 0);
}
