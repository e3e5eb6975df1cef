// The host program end to end: headless runs with screenshots, and its refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "HostRun.h"
#include "ReplayChecks.h"
#include "TempDir.h"
#include "engine/Texture.h"

namespace {

using testsupport::HostRun;
using testsupport::readPng;

// The host with its save folder below dir and exactly these arguments.
HostRun host(const testsupport::TempDir& dir, const std::string& args)
{
    return testsupport::runHostWith("--save-dir '" + dir.file("save") + "' " + args);
}

TEST(HostSmokeTest, HeadlessFortyFramesWritesAScreenshotOfTheView)
{
    testsupport::TempDir dir;
    HostRun r = host(dir, "--headless --frames 40 --screenshot '" + dir.file("out.png") + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    eng::ImageData img = readPng(dir.file("out.png"));
    EXPECT_EQ(img.width, 960);
    EXPECT_EQ(img.height, 540);
}

TEST(HostSmokeTest, ScreenshotsOfChosenFramesAtAnotherSize)
{
    testsupport::TempDir dir;
    // No back key: on the main menu it ends the program (FrontMenuShopE2ETest).
    dir.write("input.txt", std::string("3 down 100 100\n4 move 120 100\n5 up 120 100\n"));
    HostRun r =
        host(dir, "--headless --size 480x270 --frames 8 --seed 1700000000 --input '" + dir.file("input.txt") +
                      "' --screenshot '" + dir.file("f2.png") + "@2' --screenshot '" + dir.file("f8.png") + "@8'");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* f : {"f2.png", "f8.png"}) {
        eng::ImageData img = readPng(dir.file(f));
        EXPECT_EQ(img.width, 480) << f;
        EXPECT_EQ(img.height, 270) << f;
    }
}

// A first run that goes well tells the player one thing, where the progress is kept; the
// game's own lines (no save yet, the switches, the music query of every menu) go to the log
// file in the save folder, and --verbose shows them too.
TEST(HostSmokeTest, TheTerminalSaysWhereTheSaveIsAndTheLogGoesToItsFile)
{
    testsupport::TempDir dir;
    const std::string args = "--headless --frames 200 --switches 10000000000";  // past the logo
    const std::string save = dir.file("save") + "/";
    const std::string gameLines[] = {"no saved progress found", "switches = 10000000000", "start call GetMusicEnabled"};
    HostRun quiet = host(dir, args);
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "vornhold: progress is saved in " + save + " (the game's log: " + save + "vornhold.log)\n");
    const std::string log = testsupport::readLog(save);
    EXPECT_EQ(log.find("progress is saved in " + save), 0u) << log;
    for (const std::string& line : gameLines) EXPECT_NE(log.find(line), std::string::npos) << line << " in " << log;

    HostRun verbose = host(dir, args + " --verbose");
    ASSERT_EQ(verbose.status, 0) << verbose.err;
    EXPECT_EQ(verbose.err.find("vornhold: progress is saved in " + save), 0u) << verbose.err;
    for (const std::string& line : gameLines)
        EXPECT_NE(verbose.err.find("vornhold: " + line), std::string::npos) << line << " in " << verbose.err;
    EXPECT_EQ(testsupport::readLog(save).find("progress is saved in " + save), 0u) << "a new run, a new log";
}

TEST(HostSmokeTest, RefusalsExitWithOneLine)
{
    struct Case {
        std::string args;
        int status;
    } cases[] = {
        {"--no-such-option", 2},
        {"--frames zero", 2},
        {"--size 12", 2},
        {"--input /no/such/input.txt", 2},
        {"--headless --frames 1 --data /no/such/pack", 1},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        HostRun r = host(dir, c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << ": " << r.err;
    }
    testsupport::TempDir dir;
    dir.write("in.txt", std::string("1 down 1 2\n2 jump\n"));
    HostRun bad = host(dir, "--headless --input '" + dir.file("in.txt") + "'");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("line 2"), std::string::npos) << bad.err;

    HostRun help = host(dir, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--screenshot"), std::string::npos);
}

}  // namespace
