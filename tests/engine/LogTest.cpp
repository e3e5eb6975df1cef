// The engine log and the two assertions: their exact lines, and that only the hard one stops.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempDir.h"
#include "engine/Log.h"

namespace {

TEST(LogTest, SoftAssertionLogsTwoLinesAndGoesOn)
{
    testsupport::LogCapture log;
    eng::softAssert("load image failed", "jni/../../Classes/Classes/G_Image", "G_Image", 44);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Assert failed: load image failed",
                                                     "jni/../../Classes/Classes/G_Image function:G_Image line:44"}));
    log.clear();
    int after = 0;
    ENG_SOFT_ASSERT(1 + 1 == 2, "holds");
    ENG_SOFT_ASSERT(after == 1, "after is 1");
    ++after;
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "Assert failed: after is 1");
    EXPECT_EQ(log.lines()[1].rfind(std::string(__FILE__) + " function:TestBody line:", 0), 0u) << log.lines()[1];
    EXPECT_EQ(after, 1);
}

TEST(LogTest, LinesAreFormattedWhole)
{
    testsupport::LogCapture log;
    const std::string longText(3000, 'x');
    eng::log("%s|%d|%s", "a", -7, longText.c_str());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "a|-7|" + longText);
}

// Without a sink: every line to the log file, and to the terminal only failures unless every
// line is asked for there.
TEST(LogTest, TheFileTakesEveryLineAndAQuietTerminalOnlyFailures)
{
    testsupport::TempDir dir;
    const std::string file = dir.file("game.log");
    ASSERT_TRUE(eng::setLogFile(file));
    struct Case {
        bool everyLine;
        const char* terminal;
    } cases[] = {{false, "vornhold: window lost\n"}, {true, "vornhold: menu built\nvornhold: window lost\n"}};
    for (const Case& c : cases) {
        eng::setLogToTerminal(c.everyLine);
        testing::internal::CaptureStderr();
        eng::log("menu built");
        eng::logFailure("window %s", "lost");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.terminal);
    }
    eng::setLogToTerminal(true);
    ASSERT_TRUE(eng::setLogFile(""));
    const std::vector<unsigned char> written = testsupport::readAll(file);
    EXPECT_EQ(std::string(written.begin(), written.end()), "menu built\nwindow lost\nmenu built\nwindow lost\n");
    // A file that cannot be written is a failure of its own, and the lines still reach the terminal.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(eng::setLogFile(dir.file("no/such/folder.log")));
    eng::log("still here");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "vornhold: cannot write the log \"" +
                                                          dir.file("no/such/folder.log") +
                                                          "\": No such file or directory\nvornhold: still here\n");
}

TEST(LogTest, HardAssertionNamesEverythingAndStops)
{
    EXPECT_DEATH(eng::hardAssert("animID >= 0", "jni/../../Classes/Classes/AnimPlayer", "getAnim", 12),
                 "jni/../../Classes/Classes/AnimPlayer:12: getAnim: Assertion `animID >= 0' failed");
    int animID = -1;
    EXPECT_DEATH(ENG_HARD_ASSERT(animID >= 0), "animID >= 0");
    ENG_HARD_ASSERT(animID < 0);  // holds: goes on
}

}  // namespace
