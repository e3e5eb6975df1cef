/*
 * The desktop side of the platform calls is exercised together with the rules that work on the
 * CGame record: switches, sign-in, high scores and the renderer's start. Most tests write fields
 * of the record, call a static or free function that works on the shared instance, and read the
 * fields back. Since one instance serves them all, loops over cases either destroy it after each
 * case or set every input again. Stored switches outlive the instance, so those tests store them
 * anew.
 */
#include <jni.h>

#include <algorithm>

#include "CGameStateFac.h"
#include "FrameworkFixture.h"
#include "ST_SMS.h"

using namespace TARN;

// Declared here so that a test can call the exported entry point directly, with null for the
// environment and the object.
extern "C" JNIEXPORT void JNICALL Java_com_wrenmoor_engine_EngineRenderer_nativeInit(JNIEnv*, jobject, jint, jint);

namespace {

// before is stored first and covers all eleven switches, so nothing from an earlier case shows
// through.
struct SwitchCase {
    const char* before;
    const char* text;
    std::vector<int> after;
};

// Each character counts as its distance from '0' with no check for digits: 'a' gives 97 - 48 = 49
// and '/' gives -1. Of the twelve-digit text the last character is dropped, as there are eleven
// switches.
const SwitchCase kSwitches[] = {
    {"00000000000", "10000000000", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"00000000000", "00010000000", {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
    {"22222222222", "1", {1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    {"22222222222", "", {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    {"00000000000", "123456789012", {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}},
    {"00000000000", "a/", {49, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
};

std::vector<int> switchesOf(const CGame* g) { return std::vector<int>(g->sdkSwitches, g->sdkSwitches + 11); }

}  // namespace

TEST_F(FrameworkTest, StoredSwitchesKeepTheSwitchesBeyondTheText)
{
    for (const SwitchCase& c : kSwitches) {
        SCOPED_TRACE(c.text);
        CGame::storeSwitches(c.before);
        CGame::storeSwitches(c.text);
        EXPECT_EQ(switchesOf(game()), c.after);  // stored with CGame present
        CGame::destroyInstance();
        CGame::storeSwitches(c.before);
        // Destroyed between the two stores, so the merged result has to come from the storage
        // outside the instance.
        CGame::destroyInstance();
        CGame::storeSwitches(c.text);  // and before it exists
        EXPECT_FALSE(CGame::hasInstance()) << "storing must not build the root layer";
        EXPECT_EQ(switchesOf(game()), c.after);
        CGame::destroyInstance();
    }
    EXPECT_TRUE(logged("switches = 10000000000"));
}

TEST_F(FrameworkTest, DesktopAnswersThePlatformCalls)
{
    ST_SMS::sms_openUrl(URL_TYPE_RANKING);
    EXPECT_EQ(eng::HostPlatform::shared().lastOpenedUrl, 1);
    EXPECT_EQ(eng::HostPlatform::shared().openUrlCalls, 1);
    EXPECT_TRUE(logged("start call openUrl"));

    EXPECT_EQ(ST_SMS::sms_GetMusicEnabled(), 1);
    // The answer is changed between two calls, so it has to be asked for each time and not
    // remembered.
    eng::HostPlatform::shared().musicEnabled = false;
    EXPECT_EQ(ST_SMS::sms_GetMusicEnabled(), 0);

    EXPECT_FALSE(eng::Director::shared().isEnded());
    // On the desktop the request ends the director at once, with no callback in between.
    ST_SMS::sms_exitGame();
    EXPECT_TRUE(eng::Director::shared().isEnded());

    // The queries no screen uses have no desktop answer: the defaults.
    EXPECT_EQ(ST_SMS::sms_getLogoEnabled(), 0);
    EXPECT_EQ(ST_SMS::sms_getMoreGameEnabled(), 1);
    EXPECT_EQ(ST_SMS::sms_getAutoPopupEnabled(), 0);
    EXPECT_STREQ(ST_SMS::sms_GetPhoneIMEI(), "000000000000000");
    EXPECT_TRUE(logged("getLogoEnabled not exit"));
    EXPECT_TRUE(logged("sms_GetPhoneIMEI not exit"));
}

TEST_F(FrameworkTest, MainMenuSwitchesSoundOffWhenThePlatformSaysSo)
{
    for (bool enabled : {true, false}) {
        eng::HostPlatform::shared().musicEnabled = enabled;
        CGame* g = game();
        g->Init_Game();
        // The first frame builds the main menu, and the platform's answer has reached both sound
        // flags by the time it returns.
        g->drawFrame();
        ASSERT_EQ(g->getCurStateFlag(), GST_MAIN_MENU);
        EXPECT_EQ(g->musicOn, enabled);
        EXPECT_EQ(g->effectsOn, enabled);
        // Without a new instance the second round would start from the flags of the first.
        CGame::destroyInstance();
    }
}

// ---- Daily sign-in ----

namespace {

struct SignInCase {
    const char* name;
    const char* switches;
    int reason;
    // Dates are decimal year-month-day numbers and 0 means no sign-in so far. Neighbouring days
    // cannot be found by subtraction: 20240301 - 20240229 is 72, so the check has to go through
    // the calendar.
    int32_t lastDate, streak;
    bool firstVisit;
    // expected
    bool pending;
    // After a sign-in yesterday the streak grows by one up to 5, so 2 gives 3 and 5 stays 5; an
    // older date starts again at 1. dayAfter is then the same number, and 0 when nothing is due.
    int32_t streakAfter, dayAfter;
    bool firstVisitAfter;
};

// Today is 2024-03-01 (UTC, the fixed clock), the day after a leap day.
const SignInCase kSignIn[] = {
    {"switch 3 off", "00000000000", 14, 20240229, 2, true, false, 2, 0, true},
    {"other reason", "00010000000", 13, 20240229, 2, true, false, 2, 0, true},
    {"yesterday across the leap day", "00010000000", 14, 20240229, 2, true, true, 3, 3, true},
    {"yesterday with a full streak", "00010000000", 14, 20240229, 5, true, true, 5, 5, true},
    {"yesterday with a streak of 4", "00010000000", 14, 20240229, 4, false, true, 5, 5, false},
    {"first sign-in ever", "00010000000", 14, 0, 0, true, true, 1, 1, true},
    {"two days ago", "00010000000", 14, 20240228, 4, true, true, 1, 1, true},
    {"last year", "00010000000", 14, 20230301, 3, true, true, 1, 1, true},
    {"already today", "00010000000", 14, 20240301, 3, true, false, 3, 0, false},
    {"a date in the future", "00010000000", 14, 20240305, 3, true, false, 3, 0, false},
};

}  // namespace

// firstMenuVisit is cleared only when the check does run but today's sign-in is already done or
// the stored date lies ahead. With switch 3 off or another reason it keeps its value.
TEST_F(FrameworkTest, DailySignInCheck)
{
    eng::Clock::useFixedClock(1709251200 + 3600);  // 2024-03-01 01:00 UTC
    for (const SignInCase& c : kSignIn) {
        SCOPED_TRACE(c.name);
        CGame::storeSwitches(c.switches);
        CGame* g = game();
        g->lastSignInDate = c.lastDate;
        g->signInStreak = c.streak;
        g->signInDay = 0;
        g->signInPending = false;
        g->firstMenuVisit = c.firstVisit;
        game_LoginTime(c.reason);
        EXPECT_EQ(g->signInPending, c.pending);
        EXPECT_EQ(g->signInStreak, c.streakAfter);
        EXPECT_EQ(g->signInDay, c.dayAfter);
        EXPECT_EQ(g->firstMenuVisit, c.firstVisitAfter);
        EXPECT_EQ(g->lastSignInDate, c.lastDate);  // the claim is the main menu's business
        CGame::destroyInstance();
    }
}

TEST_F(FrameworkTest, SignInRoutineOfTheHolderClassUsesReason14)
{
    // Exactly midnight UTC, so the first second of the day already counts as the day after
    // 20240229.
    eng::Clock::useFixedClock(1709251200);
    CGame::storeSwitches("0001");
    game()->lastSignInDate = 20240229;
    // Takes no argument, so the reason that the check requires has to be supplied inside.
    ST_SMS::sms_LoginTime();
    EXPECT_TRUE(game()->signInPending);
}

// ---- High scores ----

namespace {

// A rank of -1 means that this run has no entry in the table yet.
struct ScoreCase {
    const char* name;
    std::vector<int32_t> scores;
    int32_t rank, score;
    std::vector<int32_t> scoresAfter;
    int32_t rankAfter;
};

// Tables are ascending, with the best score at index 7. A new score replaces the lowest entry
// before sorting: 45 pushes out 10 and lands at index 3. A run that already has a rank replaces
// its own entry instead, so 45 at index 3 becomes 65 at index 5.
const ScoreCase kScores[] = {
    {"first filing", {0, 0, 0, 0, 0, 0, 0, 0}, -1, 500, {0, 0, 0, 0, 0, 0, 0, 500}, 7},
    {"same run grows", {0, 0, 0, 0, 0, 0, 0, 500}, 7, 800, {0, 0, 0, 0, 0, 0, 0, 800}, 7},
    {"zero score files nothing", {0, 0, 0, 0, 0, 0, 0, 0}, -1, 0, {0, 0, 0, 0, 0, 0, 0, 0}, -1},
    {"too low for the table", {10, 20, 30, 40, 50, 60, 70, 80}, -1, 5, {10, 20, 30, 40, 50, 60, 70, 80}, -1},
    {"unsorted table is sorted even without a filing",
     {80, 10, 70, 20, 60, 30, 50, 40},
     -1,
     5,
     {10, 20, 30, 40, 50, 60, 70, 80},
     -1},
    {"lands in the middle", {10, 20, 30, 40, 50, 60, 70, 80}, -1, 45, {20, 30, 40, 45, 50, 60, 70, 80}, 3},
    {"filed score moves up", {20, 30, 40, 45, 50, 60, 70, 80}, 3, 65, {20, 30, 40, 50, 60, 65, 70, 80}, 5},
    {"score not above its own entry", {20, 30, 40, 45, 50, 60, 70, 80}, 3, 45, {20, 30, 40, 45, 50, 60, 70, 80}, 3},
    {"tie takes the higher index", {0, 0, 0, 0, 0, 0, 300, 400}, -1, 300, {0, 0, 0, 0, 0, 300, 300, 400}, 6},
};

}  // namespace

TEST_F(FrameworkTest, HighScoreFiling)
{
    for (const ScoreCase& c : kScores) {
        SCOPED_TRACE(c.name);
        CGame* g = game();
        std::copy(c.scores.begin(), c.scores.end(), g->highScores);
        g->scoreRank = c.rank;
        g->score = c.score;
        // Reads score, scoreRank and highScores from the record and writes the last two back; the
        // loop sets all three, so one instance can serve every case.
        gameScoreSort();
        EXPECT_EQ(std::vector<int32_t>(g->highScores, g->highScores + 8), c.scoresAfter);
        EXPECT_EQ(g->scoreRank, c.rankAfter);
    }
}

TEST_F(FrameworkTest, ScoreFindReturnsTheHighestMatchingIndex)
{
    CGame* g = game();
    const int32_t scores[8] = {5, 7, 7, 9, 9, 9, 11, 12};
    std::copy(scores, scores + 8, g->highScores);
    // 7 stands at indexes 1 and 2, and the higher one is returned. With equal scores a run is thus
    // given the better place, as in the tie case above.
    EXPECT_EQ(gameScoreFind(7), 2);
    EXPECT_EQ(gameScoreFind(9), 5);
    EXPECT_EQ(gameScoreFind(5), 0);
    EXPECT_EQ(gameScoreFind(6), -1);
}

// ---- Renderer start ----

TEST_F(FrameworkTest, SecondRendererInitialisationDoesNothing)
{
    eng::Director::shared().reset();  // no view yet, as at process start
    Java_com_wrenmoor_engine_EngineRenderer_nativeInit(nullptr, nullptr, 1280, 720);
    eng::Director& d = eng::Director::shared();
    ASSERT_NE(eng::Application::shared(), nullptr);
    eng::Application* shell = eng::Application::shared();
    eng::Scene* scene = d.runningScene();
    ASSERT_NE(scene, nullptr);
    CGame* g = game();
    EXPECT_EQ(d.frameWidth(), 1280);
    EXPECT_FALSE(d.displayStats());
    // 0.025 s a frame, which is 40 frames a second.
    EXPECT_DOUBLE_EQ(d.animationInterval(), 0.025);
    EXPECT_FLOAT_EQ(g->scaleX(), 1280 / 960.0f);
    EXPECT_FLOAT_EQ(g->scaleY(), 720 / 540.0f);
    EXPECT_EQ(g->pendingStateFlag, GST_MAIN_MENU);
    ASSERT_EQ(scene->children().size(), 1u);
    // The scene has to show the very object that game() returns, not a second CGame.
    EXPECT_EQ(scene->children()[0].get(), g);

    // Serves as a marker: Init_Game would set the flag back to GST_MAIN_MENU.
    g->SetState(GST_ABOUT);
    Java_com_wrenmoor_engine_EngineRenderer_nativeInit(nullptr, nullptr, 1280, 720);
    // The other size must be ignored as well, so the frame and the scales stay those of 1280 x
    // 720.
    Java_com_wrenmoor_engine_EngineRenderer_nativeInit(nullptr, nullptr, 640, 480);
    EXPECT_EQ(d.frameWidth(), 1280);
    EXPECT_EQ(d.frameHeight(), 720);
    EXPECT_EQ(eng::Application::shared(), shell);
    EXPECT_EQ(d.runningScene(), scene);
    EXPECT_EQ(g->pendingStateFlag, GST_ABOUT) << "Init_Game ran again";
    EXPECT_FLOAT_EQ(g->scaleX(), 1280 / 960.0f);
}
