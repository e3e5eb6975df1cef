// The host program run headless from the outside: first screens, trace lines and record dump.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HostRun.h"
#include "ReplayChecks.h"
#include "TempDir.h"

using testsupport::HostRun;
using testsupport::readDump;
using testsupport::runHost;
using testsupport::traceOf;

// With platform switch 0 the run starts on the logo, which gives way to the main menu in frame
// 122.
TEST(FrameworkE2E, LogoFirstThenTheMainMenuAfter121Frames)
{
    testsupport::TempDir dir;
    const HostRun r =
        runHost("--save-dir '" + dir.path() + "' --switches 10000000000 --frames 130 --trace --screenshot '" +
                dir.file("logo.png") + "@60'");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<std::pair<int, int>> expected = {{1, 1}, {122, 2}};
    EXPECT_EQ(traceOf(r.out), expected) << r.out;
    // The emblem's dark face and its gold rim, centred on the screen.
    const eng::ImageData logo = testsupport::readPng(dir.file("logo.png"));
    EXPECT_TRUE(testsupport::pixelNear(logo, 480, 150, 0x1c, 0x2c, 0x5c));
    EXPECT_TRUE(testsupport::pixelNear(logo, 480, 122, 0xf0, 0xc8, 0x60));
}

TEST(FrameworkE2E, MainMenuFirstWithoutTheLogoSwitch)
{
    testsupport::TempDir dir;
    const std::string dump = dir.file("record.txt");
    const HostRun r = runHost("--save-dir '" + dir.path() +
                              "' --switches 00000000000 --frames 130 --trace "
                              "--size 1280x720 --dump-record '" +
                              dump + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<std::pair<int, int>> expected = {{1, 2}};
    EXPECT_EQ(traceOf(r.out), expected) << r.out;

    const auto fields = readDump(dump);
    EXPECT_EQ(fields.size(), 172u);  // one line per field of the record
    EXPECT_EQ(fields.at("curState"), "2");
    EXPECT_EQ(fields.at("sdkSwitches"), "0 0 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(fields.at("itemStock"), "2 0 1 1");
    EXPECT_EQ(fields.at("touchScaleX"), "1.33333");
    EXPECT_EQ(fields.at("musicOn"), "1");
}

// The help, music, about, ranking and achievements screens go back to the screen they came from;
// started by number, that is the main menu.
TEST(FrameworkE2E, ScreensStartedByNumberGoBackToTheMainMenu)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.write("back.txt", std::string("30 back\n")));
    for (int screen : {9, 10, 11, 13, 22}) {
        SCOPED_TRACE("screen " + std::to_string(screen));
        const HostRun r = runHost("--save-dir '" + dir.path() + "' --screen " + std::to_string(screen) +
                                  " --frames 60 --trace --input '" + dir.file("back.txt") + "'");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::pair<int, int>> expected = {{1, screen}, {30, 2}};
        EXPECT_EQ(traceOf(r.out), expected) << r.out;
    }
}

TEST(FrameworkE2E, MuteTurnsTheSoundSwitchesOffOnTheMainMenu)
{
    testsupport::TempDir dir;
    const std::string dump = dir.file("record.txt");
    const HostRun r = runHost("--save-dir '" + dir.path() + "' --mute --frames 3 --dump-record '" + dump + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto fields = readDump(dump);
    EXPECT_EQ(fields.at("musicOn"), "0");
    EXPECT_EQ(fields.at("effectsOn"), "0");
}

TEST(FrameworkE2E, SameRunGivesTheSameRecord)
{
    testsupport::TempDir dir;
    const std::string a = dir.file("a.txt"), b = dir.file("b.txt");
    ASSERT_EQ(runHost("--save-dir '" + dir.path() + "' --switches 1 --frames 40 --dump-record '" + a + "'").status, 0);
    ASSERT_EQ(runHost("--save-dir '" + dir.path() + "' --switches 1 --frames 40 --dump-record '" + b + "'").status, 0);
    EXPECT_EQ(readDump(a), readDump(b));
    EXPECT_FALSE(readDump(a).empty());
}
