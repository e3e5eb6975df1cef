/*
 * Touches, keys and app interruptions are sent in through CGame and AppShell, and a
 * RecordingScreen standing in as curState shows what arrives. An ordinary screen gets the first
 * touch of a set converted to design units, while GST_RUN gets the whole set in view pixels.
 * Effects that outlast one event sit in the record: touchIds for held fingers, pendingStateFlag
 * for the next screen and resumeMusicOnTouch for paused music. Screen changes are only requested
 * at first, so a test that wants to see one has to draw a frame.
 */
#include <vector>

#include "AppShell.h"
#include "FrameworkFixture.h"
#include "engine/Audio.h"

using namespace TARN;

namespace {

// Puts a recording screen with the given flag in place of the current one.
RecordingScreen* install(CGame* g, GST_FLAG flag)
{
    // CGame holds the screen by raw pointer, so the old one is deleted here. The pointer returned
    // by an earlier install is dead after the next one.
    delete g->curState;
    auto* s = new RecordingScreen(flag);
    g->curState = s;
    // With the pending flag equal to the screen's own flag, no screen change is waiting that could
    // interfere with the test.
    g->pendingStateFlag = flag;
    return s;
}

eng::Touch touchAt(int id, float x, float y, float px, float py)
{
    eng::Touch t;
    t.id = id;
    t.x = x;
    t.y = y;
    t.prevX = px;
    t.prevY = py;
    return t;
}

struct ConversionCase {
    int viewW, viewH;
    float x, y, px, py;      // view pixels
    float dx, dy, dpx, dpy;  // design units
};

// Design x is x * 960 / viewW and design y is y * 540 / viewH. On 800 x 480, 400 becomes 480 and
// 120 becomes 135; the two axes have different factors there, 1.2 and 1.125, so swapping them
// would show.
const ConversionCase kConversions[] = {
    {1920, 1080, 1920, 1080, 960, 540, 960, 540, 480, 270},
    {1280, 720, 640, 360, 0, 720, 480, 270, 0, 540},
    {800, 480, 400, 120, 800, 0, 480, 135, 960, 0},
    {960, 540, 17, 33, 17, 33, 17, 33, 17, 33},
};

AppShell& shell()
{
    // The shell's destructor shuts the audio engine down; it lives as long as the test program.
    static AppShell* s = new AppShell();
    return *s;
}

}  // namespace

TEST_F(FrameworkTest, NonBattleScreenGetsTheFirstTouchInDesignUnits)
{
    for (const ConversionCase& c : kConversions) {
        SCOPED_TRACE(std::to_string(c.viewW) + "x" + std::to_string(c.viewH));
        useView(c.viewW, c.viewH);
        CGame* g = game();
        RecordingScreen* s = install(g, GST_MAIN_MENU);
        // The second touch, id 8, must leave no trace: three events have to give exactly three
        // single touches, all with id 7.
        eng::TouchSet set{touchAt(7, c.x, c.y, c.px, c.py), touchAt(8, 1, 1, 1, 1)};
        g->touchesBegan(&set);
        g->touchesMoved(&set);
        g->touchesEnded(&set);
        ASSERT_EQ(s->single.size(), 3u);
        EXPECT_TRUE(s->sets.empty());
        const char phases[] = {'b', 'm', 'e'};
        for (int i = 0; i < 3; ++i) {
            const eng::Touch& t = s->single[size_t(i)].touch;
            EXPECT_EQ(s->single[size_t(i)].phase, phases[i]);
            EXPECT_EQ(t.id, 7);
            EXPECT_FLOAT_EQ(t.x, c.dx);
            EXPECT_FLOAT_EQ(t.y, c.dy);
            EXPECT_FLOAT_EQ(t.prevX, c.dpx);
            EXPECT_FLOAT_EQ(t.prevY, c.dpy);
        }
        // The set the engine handed over is left as it was.
        EXPECT_FLOAT_EQ(set[0].x, c.x);
    }
}

TEST_F(FrameworkTest, BattleScreenGetsTheRawTouchSets)
{
    useView(1280, 720);
    CGame* g = game();
    RecordingScreen* s = install(g, GST_RUN);
    eng::TouchSet set{touchAt(1, 1280, 720, 0, 0), touchAt(2, 10, 20, 30, 40)};
    g->touchesBegan(&set);
    g->touchesMoved(&set);
    g->touchesEnded(&set);
    EXPECT_TRUE(s->single.empty());
    ASSERT_EQ(s->sets.size(), 3u);
    for (const auto& got : s->sets) {
        ASSERT_EQ(got.touches.size(), 2u);
        // Still 1280 although the design width is 960, so no conversion took place on the way.
        EXPECT_FLOAT_EQ(got.touches[0].x, 1280);
        EXPECT_FLOAT_EQ(got.touches[1].prevY, 40);
    }
}

TEST_F(FrameworkTest, CancelledTouchesEmptySetsAndTheMenuKeyReachNoScreen)
{
    CGame* g = game();
    RecordingScreen* s = install(g, GST_MAIN_MENU);
    eng::TouchSet set{touchAt(1, 5, 5, 5, 5)};
    eng::TouchSet empty;
    g->touchesCancelled(&set);
    g->touchesBegan(&empty);
    g->menuKeyPressed();
    // The back key does reach the screen, which proves that it is connected and that the zeros
    // above it mean something.
    g->backKeyPressed();
    EXPECT_TRUE(s->single.empty());
    EXPECT_TRUE(s->sets.empty());
    EXPECT_EQ(s->menuKeys, 0);
    EXPECT_EQ(s->backKeys, 1);
}

// The battle's move and aim fingers stay in the record while a dialogue or another screen is
// up; a finger lifted (or cancelled) there is forgotten, whichever touch of the set it is. The
// battle screen handles its own lifts.
TEST_F(FrameworkTest, FingersLiftedWhileTheBattleIsAwayAreForgotten)
{
    struct Case {
        const char* name;
        GST_FLAG screen;
        bool cancelled;
        std::vector<int> lifted;
        // -1 stands for no finger.
        int move, aim;  // the ids left
    };
    // In the first case 9 matches neither finger and 4 comes second in the set, so stopping at the
    // first touch would leave the aim finger held. In the battle case both ids stay, because the
    // recording screen does nothing with the lifts.
    const Case cases[] = {
        {"dialogue, aim finger lifted", GST_SCRIPT_DLG, false, {9, 4}, 3, -1},
        {"scripted sequence, both lifted", GST_SCRIPT, false, {3, 4}, -1, -1},
        {"pause, another finger lifted", GST_PAUSE, false, {9}, 3, 4},
        {"dialogue, move finger cancelled", GST_SCRIPT_DLG, true, {3}, -1, 4},
        {"battle, both lifted", GST_RUN, false, {3, 4}, 3, 4},
    };
    CGame* g = game();
    // Init_Game has not been called here, so the array may not exist yet.
    if (!g->touchIds) g->touchIds = new int32_t[2]{-1, -1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        install(g, c.screen);
        // Set again for each case, since the case before may have cleared them.
        g->touchIds[0] = 3;
        g->touchIds[1] = 4;
        eng::TouchSet set;
        for (int id : c.lifted) set.push_back(touchAt(id, 5, 5, 5, 5));
        if (c.cancelled)
            g->touchesCancelled(&set);
        else
            g->touchesEnded(&set);
        EXPECT_EQ(g->touchIds[0], c.move);
        EXPECT_EQ(g->touchIds[1], c.aim);
    }
}

TEST_F(FrameworkTest, InputBeforeTheFirstScreenIsIgnoredButStillResumesTheMusic)
{
    // No screen is installed, so curState is null during all three calls, as the last check
    // confirms.
    CGame* g = game();
    g->resumeMusicOnTouch = true;
    eng::TouchSet set{touchAt(1, 5, 5, 5, 5)};
    g->touchesMoved(&set);
    EXPECT_TRUE(g->resumeMusicOnTouch);  // only a touch-began resumes
    g->touchesBegan(&set);
    g->backKeyPressed();
    EXPECT_FALSE(g->resumeMusicOnTouch);
    EXPECT_EQ(g->curState, nullptr);
}

namespace {

// A pendingAfter equal to screen means that going to the background requests no change.
struct BackgroundCase {
    GST_FLAG screen;
    GST_FLAG pendingAfter;
};

const BackgroundCase kBackground[] = {
    {GST_RUN, GST_PAUSE}, {GST_SCRIPT, GST_PAUSE},          {GST_MAIN_MENU, GST_MAIN_MENU},
    {GST_LOAD, GST_LOAD}, {GST_SCRIPT_DLG, GST_SCRIPT_DLG}, {GST_PAUSE, GST_PAUSE},
};

}  // namespace

TEST_F(FrameworkTest, BackgroundPausesOnlyTheBattleAndTheScriptSequence)
{
    for (const BackgroundCase& c : kBackground) {
        SCOPED_TRACE(int(c.screen));
        CGame* g = game();
        RecordingScreen* s = install(g, c.screen);
        // Cleared first, so that the true value checked below can only come from enterBackground.
        g->resumeMusicOnTouch = false;
        shell().enterBackground();
        EXPECT_FALSE(eng::Director::shared().isAnimating());
        EXPECT_TRUE(g->resumeMusicOnTouch);
        EXPECT_EQ(g->pendingStateFlag, c.pendingAfter);
        // The previous flag is filled only when a change is requested: GST_RUN moves to GST_PAUSE
        // and is remembered, GST_LOAD stays and leaves GST_NONE.
        EXPECT_EQ(g->getPreStateFlag(), c.pendingAfter == c.screen ? GST_NONE : c.screen);
        shell().enterForeground();
        EXPECT_TRUE(eng::Director::shared().isAnimating());
        // Coming back rebuilds nothing by itself.
        EXPECT_EQ(g->curState, s);
        // The first touch-began resumes the music, later ones do not need to.
        eng::TouchSet set{touchAt(1, 5, 5, 5, 5)};
        g->touchesBegan(&set);
        EXPECT_FALSE(g->resumeMusicOnTouch);
        // The next case needs a new CGame, whose previous flag is GST_NONE again.
        TARN::CGame::destroyInstance();
    }
}

TEST_F(FrameworkTest, BattleInterruptedByTheBackgroundShowsThePauseScreenFirst)
{
    CGame* g = startGame();
    g->SetState(GST_RUN);
    // SetState only leaves a request; the battle becomes the current screen during this frame.
    g->drawFrame();
    ASSERT_EQ(g->getCurStateFlag(), GST_RUN);
    // Something has to be playing first, or the silence checked after enterBackground would prove
    // nothing.
    eng::AudioEngine::shared().playBackgroundMusic("music/zq_bkg_01.ogg", true);
    shell().enterBackground();
    EXPECT_FALSE(eng::AudioEngine::shared().isBackgroundMusicPlaying());
    shell().enterForeground();
    // A single frame is drawn, so the pause screen has to be up at once, with no further battle
    // frame in between.
    g->drawFrame();
    EXPECT_EQ(g->getCurStateFlag(), GST_PAUSE);
    EXPECT_EQ(g->getPreStateFlag(), GST_RUN);
    EXPECT_TRUE(g->resumeMusicOnTouch);  // still paused: no touch yet
    EXPECT_FALSE(eng::AudioEngine::shared().isBackgroundMusicPlaying());
    eng::TouchSet set{touchAt(1, 5, 5, 5, 5)};
    g->touchesBegan(&set);
    EXPECT_TRUE(eng::AudioEngine::shared().isBackgroundMusicPlaying());
}
