/*
 * Drives the game's screen changes one frame at a time and checks which screen is current, which
 * came before and which is pending. SetState only records a request, and a later drawFrame builds
 * the requested screen and makes it current. The table runs short scripts of requests and frames
 * through one shared test body, while the separate tests look at texture release, requests made
 * during a build, and the logo. The last part checks the factory that turns a flag into a screen
 * object, and the default answers of the screen base class.
 */
#include <typeinfo>

#include "CGameStateFac.h"
#include "FrameworkFixture.h"
#include "ScreenNames.h"
#include "engine/Texture.h"

using namespace TARN;

namespace {

// One action of a script; value is read as a flag or as a count depending on kind.
struct Step {
    enum Kind { Set, Frames } kind;
    int value;  // the flag for Set, the frame count for Frames
};
Step set(GST_FLAG f) { return {Step::Set, f}; }
Step frames(int n) { return {Step::Frames, n}; }

// The three flags are the state expected after the last step, and built lists the screens
// constructed on the way, in order. The switches are stored before the game is initialised.
struct MachineCase {
    const char* name;
    const char* switches;
    std::vector<Step> steps;
    GST_FLAG cur, pre, pending;
    std::vector<GST_FLAG> built;
};

// A request for the current flag changes nothing, so it cannot cancel an earlier one: from the
// main menu, HELP then MAIN_MENU still leads to HELP. An accepted request sets the previous flag
// at once, which is why a request without a following frame shows MAIN_MENU as both current and
// previous. The logo makes its own request during frame 121, and frame 122 carries it out.
const MachineCase kMachineCases[] = {
    {"logo first with switch 0", "10000000000", {frames(1)}, GST_LOGO, GST_NONE, GST_LOGO, {GST_LOGO}},
    {"main menu first without switch 0",
     "00000000000",
     {frames(1)},
     GST_MAIN_MENU,
     GST_NONE,
     GST_MAIN_MENU,
     {GST_MAIN_MENU}},
    {"switch 3 alone keeps the main menu first",
     "00010000000",
     {frames(1)},
     GST_MAIN_MENU,
     GST_NONE,
     GST_MAIN_MENU,
     {GST_MAIN_MENU}},
    {"request before any screen only replaces the pending flag",
     "10000000000",
     {set(GST_SHOP), frames(1)},
     GST_SHOP,
     GST_NONE,
     GST_SHOP,
     {GST_SHOP}},
    {"request of the current flag is ignored",
     "00000000000",
     {frames(1), set(GST_MAIN_MENU)},
     GST_MAIN_MENU,
     GST_NONE,
     GST_MAIN_MENU,
     {GST_MAIN_MENU}},
    {"no change in the middle of a frame",
     "00000000000",
     {frames(1), set(GST_HELP)},
     GST_MAIN_MENU,
     GST_MAIN_MENU,
     GST_HELP,
     {GST_MAIN_MENU}},
    {"last of two requests in a frame wins",
     "00000000000",
     {frames(1), set(GST_HELP), set(GST_ABOUT), frames(1)},
     GST_ABOUT,
     GST_MAIN_MENU,
     GST_ABOUT,
     {GST_MAIN_MENU, GST_ABOUT}},
    {"current flag after another request is still ignored",
     "00000000000",
     {frames(1), set(GST_HELP), set(GST_MAIN_MENU), frames(1)},
     GST_HELP,
     GST_MAIN_MENU,
     GST_HELP,
     {GST_MAIN_MENU, GST_HELP}},
    {"own flag right after a change is ignored",
     "00000000000",
     {frames(1), set(GST_HELP), frames(1), set(GST_HELP), frames(3)},
     GST_HELP,
     GST_MAIN_MENU,
     GST_HELP,
     {GST_MAIN_MENU, GST_HELP}},
    {"previous flag follows a chain of changes",
     "00000000000",
     {frames(1), set(GST_HELP), frames(1), set(GST_MUSIC), frames(1)},
     GST_MUSIC,
     GST_HELP,
     GST_MUSIC,
     {GST_MAIN_MENU, GST_HELP, GST_MUSIC}},
    {"logo still shown in its 121st frame",
     "10000000000",
     {frames(121)},
     GST_LOGO,
     GST_LOGO,
     GST_MAIN_MENU,
     {GST_LOGO}},
    {"logo gives way to the main menu at frame 122",
     "10000000000",
     {frames(122)},
     GST_MAIN_MENU,
     GST_LOGO,
     GST_MAIN_MENU,
     {GST_LOGO, GST_MAIN_MENU}},
};

class ScreenMachineTable : public FrameworkTest, public ::testing::WithParamInterface<MachineCase> {};

}  // namespace

TEST_P(ScreenMachineTable, Runs)
{
    const MachineCase& c = GetParam();
    // The switches must be in place before Init_Game, because switch 0 decides whether the logo or
    // the main menu comes first.
    CGame::storeSwitches(c.switches);
    std::vector<GST_FLAG> built;
    // Set before the first frame, since that is when the first screen is built and it has to
    // appear in the list too.
    CGame::onStateBuilt = [&](GST_FLAG f) { built.push_back(f); };
    CGame* g = game();
    g->Init_Game();
    for (const Step& s : c.steps) {
        if (s.kind == Step::Set) {
            g->SetState(GST_FLAG(s.value));
        } else {
            for (int i = 0; i < s.value; ++i) g->drawFrame();
        }
    }
    EXPECT_EQ(g->getCurStateFlag(), c.cur);
    EXPECT_EQ(g->getPreStateFlag(), c.pre);
    EXPECT_EQ(g->pendingStateFlag, c.pending);
    // Comparing the whole list also catches a screen that is built twice, which the flags alone
    // would not show.
    EXPECT_EQ(built, c.built);
}

// GoogleTest accepts only letters, digits and underscores here, so other characters become
// underscores; case names must stay distinct after that replacement.
INSTANTIATE_TEST_SUITE_P(EdgeCases, ScreenMachineTable, ::testing::ValuesIn(kMachineCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(FrameworkTest, TexturesAreReleasedOnChangesButNotForTheFirstScreen)
{
    // A one-pixel texture that no screen uses serves as a probe: it survives the build of the
    // first screen and is gone after the change to HELP.
    eng::ImageData pixel;
    pixel.width = pixel.height = 1;
    pixel.rgba = {1, 2, 3, 4};
    eng::TextureCache::shared().addImage("test/unused-1", pixel);
    CGame* g = game();
    g->Init_Game();
    g->drawFrame();
    EXPECT_NE(eng::TextureCache::shared().find("test/unused-1"), nullptr);
    g->SetState(GST_HELP);
    g->drawFrame();
    EXPECT_EQ(eng::TextureCache::shared().find("test/unused-1"), nullptr);
}

TEST_F(FrameworkTest, ScreenBeingBuiltSeesNoCurrentScreenAndItsRequestOnlyBecomesPending)
{
    CGame* g = startGame();
    g->SetState(GST_HELP);
    // Starts at a value other than the expected GST_NONE, so the check below also proves that the
    // hook ran.
    GST_FLAG seen = GST_LOGO;
    CGame::onStateBuilt = [&](GST_FLAG) {
        seen = g->getCurStateFlag();
        // The hook runs for both builds. The condition limits the request to the first one; when
        // ABOUT is built the pending flag is already GST_ABOUT.
        if (g->pendingStateFlag == GST_HELP) g->SetState(GST_ABOUT);
    };
    g->drawFrame();
    EXPECT_EQ(seen, GST_NONE);
    EXPECT_EQ(g->getCurStateFlag(), GST_HELP);
    EXPECT_EQ(g->getPreStateFlag(), GST_MAIN_MENU);  // not touched by the request during the build
    EXPECT_EQ(g->pendingStateFlag, GST_ABOUT);
    // The request made during the build waited for this frame.
    g->drawFrame();
    EXPECT_EQ(g->getCurStateFlag(), GST_ABOUT);
}

TEST_F(FrameworkTest, CurrentScreenRunsLogicThenPaintEachFrame)
{
    CGame* g = startGame();
    auto* screen = new RecordingScreen(GST_HELP);
    delete g->curState;
    g->curState = screen;
    // The pending flag has to agree with the screen put in by hand, so that the next frames have
    // no change to carry out and the recording screen stays current.
    g->pendingStateFlag = GST_HELP;
    g->drawFrame();
    g->drawFrame();
    EXPECT_EQ(screen->logics, 2);
    EXPECT_EQ(screen->paints, 2);
}

TEST_F(FrameworkTest, SetCurLevelIdKeepsTheIdBeforeTheFirstOfTwoEqualCalls)
{
    CGame* g = game();
    g->setCurLevelId(3);
    g->setCurLevelId(5);
    // The repeated id must not push 5 into the previous id, which stays 3.
    g->setCurLevelId(5);
    EXPECT_EQ(g->getCurLevelId(), 5);
    EXPECT_EQ(g->getPreLevelId(), 3);
}

TEST_F(FrameworkTest, LogoAttachesItsPictureToTheRootLayerWhilePresent)
{
    CGame::storeSwitches("1");
    CGame* g = game();
    g->Init_Game();
    g->drawFrame();
    const size_t withLogo = g->children().size();
    // With the frame above this makes 122, the first frame in which the logo is gone.
    for (int i = 0; i < 121; ++i) g->drawFrame();
    EXPECT_EQ(g->getCurStateFlag(), GST_MAIN_MENU);
    // The demo pack carries the logo, so the logo frame had exactly one more child.
    EXPECT_EQ(withLogo, g->children().size() + 1);
}

// ---- Factory ----

namespace {

// "N4TARN7ST_LOGOE"-style names: the class name must appear right after its length.
bool hasClassName(const GameState& s, const std::string& name)
{
    // Applied to a reference to a polymorphic object, typeid gives the class of the actual screen
    // and not GameState.
    const std::string mangled = typeid(s).name();
    return mangled.find(std::to_string(name.size()) + name) != std::string::npos &&
           mangled.find("4TARN") != std::string::npos;
}

}  // namespace

TEST_F(FrameworkTest, FactoryBuildsEveryScreenOfTheTable)
{
    startGame();
    // The loop relies on the flags from GST_LOGO to GST_BOSS_SHOP being consecutive.
    for (int flag = GST_LOGO; flag <= GST_BOSS_SHOP; ++flag) {
        const std::string name = testsupport::screenName(flag);
        SCOPED_TRACE(name);
        GameState* s = CGameStateFac::CreateState(GST_FLAG(flag));
        // Stops the test on null, because the next checks use the pointer.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getStateFlag(), flag);
        EXPECT_TRUE(hasClassName(*s, name)) << typeid(*s).name();
        // The factory hands over ownership, so each screen is deleted here.
        delete s;
    }
}

TEST(FrameworkDeathTest, FactoryEndsTheProgramOnAnUnknownFlag)
{
    // In this style the child process runs the test binary afresh instead of continuing from a
    // fork, which matters when other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int bad : {0, 25, -1}) {
        EXPECT_DEATH(CGameStateFac::CreateState(GST_FLAG(bad)),
                     "jni/\\.\\./\\.\\./Classes/Classes/GameStateFac:83: .*Assertion `false' failed")
            << bad;
    }
    // The expected text is a regular expression, so the stars and parentheses of the signature are
    // escaped.
    EXPECT_DEATH(CGameStateFac::CreateState(GST_NONE),
                 "static TARN::GameState\\* TARN::CGameStateFac::CreateState\\(TARN::GST_FLAG\\)");
}

TEST(GameStateBase, ScreenWithOnlyLogicAnswersTouchBeganWithTrueAndIgnoresTheRest)
{
    // Only logic is overridden, so the other calls below reach the base class versions.
    struct OnlyLogic : GameState {
        OnlyLogic() : GameState(GST_HELP) {}
        void logic() override {}
    } s;
    eng::Touch t;
    eng::TouchSet set{t};
    EXPECT_TRUE(s.touchBegan(&t));
    s.touchMoved(&t);
    s.touchEnded(&t);
    s.touchCancelled(&t);
    s.touchesBegan(&set);
    s.touchesEnded(&set);
    s.paint();
    s.backKeyPressed();
    s.menuKeyPressed();
    EXPECT_EQ(s.getStateFlag(), GST_HELP);
}
