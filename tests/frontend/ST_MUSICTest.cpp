/*
 * Checks the sound screen: its two volume sliders, the effects switch and the ways out. A touch
 * that begins on a slider's area starts a drag, moves turn the knob's place on the track into a
 * volume between 0 and 1, and the release ends the drag. The volumes and the switch are written
 * straight to the game object, which is where the tests read them. A release outside the panel
 * leaves the screen, so the drag tests let go over the track.
 */
#include <gtest/gtest.h>

#include "ST_MUSIC.h"
#include "ST_PAUSE.h"
#include "ScriptScreenFixture.h"

using namespace TARN;

// The volume is knob / length held to 0..1: 60 of 240 gives 0.25, -5 gives 0 and 300 gives 1. A
// length of zero or less gives 0 whatever the knob, which also avoids the division by zero.
TEST(ST_MUSICSlider, KnobToVolume)
{
    const struct {
        float knob, length, volume;
    } cases[] = {
        {0, 240, 0},   {240, 240, 1}, {120, 240, 0.5f}, {60, 240, 0.25f}, {-5, 240, 0},
        {300, 240, 1}, {0, 0, 0},     {10, 0, 0},       {10, -4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.knob << " of " << c.length);
        EXPECT_EQ(ST_MUSIC::knobVolume(c.knob, c.length), c.volume);
    }
}

class ST_MUSICTest : public ScriptScreenTest {
public:
    // The volumes are set before the screen is entered, because the knobs take their places from
    // them on entry.
    void SetUp() override
    {
        ScriptScreenTest::SetUp();
        game->effectsVolume = 0.5f;
        game->musicVolume = 0.5f;
        game->preStateFlag = GST_SCRIPT;
        enter<ST_MUSIC>(GST_MUSIC);
        game->uiData->getBlock(UI_FORM_SOUND, 15, track);
    }
    ST_MUSIC* music() const { return static_cast<ST_MUSIC*>(m_screen); }
    // Builds a touch at x, y that came from px, py; a press passes the same point twice.
    eng::Touch point(float x, float y, float px, float py) const
    {
        eng::Touch t;
        t.x = x;
        t.y = y;
        t.prevX = px;
        t.prevY = py;
        return t;
    }
    // Rectangle of block 15 as x, y, width and height; the tests turn fractions of its width into
    // screen positions.
    int track[4] = {0, 0, 0, 0};
};

TEST_F(ST_MUSICTest, KnobsStartAtTheVolumes)
{
    EXPECT_FLOAT_EQ(music()->m_sliderLen, float(track[2]));
    EXPECT_FLOAT_EQ(music()->m_effectsKnob, track[2] * 0.5f);
    EXPECT_FLOAT_EQ(music()->m_musicKnob, track[2] * 0.5f);
    // The drag tests use one track's x and width for both sliders, which holds only while the two
    // rectangles agree in them.
    int musicTrack[4];
    game->uiData->getBlock(UI_FORM_SOUND, 14, musicTrack);
    EXPECT_EQ(musicTrack[0], track[0]) << "both tracks share x and width";
    EXPECT_EQ(musicTrack[2], track[2]);
}

// A touch on a slider jumps its knob under the finger; a drag past an end gives exactly 0 or 1.
TEST_F(ST_MUSICTest, Dragging)
{
    // downX and moveX are fractions of the track's width from its left end, so 2.0 lies one full
    // width past the right end and -1.0 one width before the left end.
    const struct {
        const char* name;
        int area;
        float downX, moveX;
        float effects, musicVolume;
    } cases[] = {
        {"effects past the right end", 12, 0.25f, 2.0f, 1, 0.5f},
        {"effects past the left end", 12, 0.75f, -1.0f, 0, 0.5f},
        {"music past the right end", 11, 0.5f, 3.0f, 0.5f, 1},
        {"music moved by a quarter", 11, 0.5f, 0.75f, 0.5f, 0.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game->effectsVolume = game->musicVolume = 0.5f;
        enter<ST_MUSIC>(GST_MUSIC);
        int area[4];
        game->uiData->getBlock(UI_FORM_SOUND, c.area, area);
        const float y = float(area[1] + area[3] / 2);
        const float x0 = track[0] + track[2] * c.downX, x1 = track[0] + track[2] * c.moveX;
        eng::Touch down = point(x0, y, x0, y);
        m_screen->touchBegan(&down);
        EXPECT_FLOAT_EQ(c.area == 12 ? game->effectsVolume : game->musicVolume, c.downX);
        // The finger also drifts 40 pixels down, but the volume follows x alone.
        eng::Touch move = point(x1, y + 40, x0, y);
        m_screen->touchMoved(&move);
        // Compared exactly, not nearly: the ends have to be true 0 and 1, and the other slider's
        // volume must not move.
        EXPECT_EQ(game->effectsVolume, c.effects);
        EXPECT_EQ(game->musicVolume, c.musicVolume);
        eng::Touch up = point(track[0] + track[2] / 2.0f, y, x1, y);
        m_screen->touchEnded(&up);
        EXPECT_FALSE(music()->m_dragEffects || music()->m_dragMusic);
        EXPECT_EQ(pending(), GST_MUSIC) << "a release on the panel stays";
    }
}

TEST_F(ST_MUSICTest, AMoveThatBeganElsewhereChangesNothing)
{
    // This point is on neither slider, so no drag starts, and the later move across the track's
    // right end must not set a volume of 1.
    eng::Touch down = point(100, 500, 100, 500);
    m_screen->touchBegan(&down);
    eng::Touch move = point(float(track[0] + track[2]), float(track[1]), 100, 500);
    m_screen->touchMoved(&move);
    EXPECT_EQ(game->effectsVolume, 0.5f);
    EXPECT_EQ(game->musicVolume, 0.5f);
}

// Leaving: the previous screen, but the battle instead of the scripted sequence that opened it.
TEST_F(ST_MUSICTest, LeavingByATapOutsideOrTheBackKey)
{
    const struct {
        GST_FLAG previous, next;
    } cases[] = {{GST_SCRIPT, GST_RUN}, {GST_SCRIPT_DLG, GST_RUN}, {GST_MAIN_MENU, GST_MAIN_MENU}, {GST_RUN, GST_RUN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.previous);
        for (bool key : {false, true}) {
            becomeCurrent(GST_SEL_LEVEL);
            game->preStateFlag = c.previous;
            auto* s = new ST_MUSIC(GST_MUSIC);
            becomeCurrent(s);
            // Set again after the screen has become current, so that the value read on leaving is
            // this case's own.
            game->preStateFlag = c.previous;
            if (key) {
                m_screen->backKeyPressed();
            } else {
                eng::Touch away = point(100, 500, 100, 500);
                m_screen->touchEnded(&away);
            }
            EXPECT_EQ(pending(), c.next);
        }
    }
}

TEST_F(ST_MUSICTest, TheSwitch)
{
    for (bool before : {true, false}) {
        SCOPED_TRACE(before);
        game->effectsOn = before;
        enter<ST_MUSIC>(GST_MUSIC);
        EXPECT_EQ(game->uiData->getBlockPlayer(UI_FORM_SOUND, 9)->alternate, before);
        // The release alone flips the switch; no press is sent first.
        eng::Touch t = at(UI_FORM_SOUND, 9);
        m_screen->touchEnded(&t);
        EXPECT_EQ(game->effectsOn, !before);
        EXPECT_EQ(game->uiData->getBlockPlayer(UI_FORM_SOUND, 9)->alternate, !before);
        EXPECT_EQ(pending(), GST_MUSIC);
    }
}
