// The demo as a new player meets it: level 0 from an empty save folder through the whole
// tutorial, the boss and its talk to the result screen, and level 1 flown to its end; each
// level ends while its map still has ground under the view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "HostRun.h"
#include "ReplayChecks.h"
#include "TempDir.h"
#include "builder/SaveFile.h"
#include "engine/Texture.h"

namespace {

const char* const kScript = VORNHOLD_SOURCE_DIR "/tests/e2e/data/first_flight_level0.txt";

using testsupport::dumpItem;
using testsupport::firstFrameOf;
using testsupport::HostRun;
using testsupport::readDump;
using testsupport::readPng;
using testsupport::runHost;
using testsupport::traceOf;

using Trace = std::vector<std::pair<int, int>>;

std::vector<int> screensBetween(const Trace& trace, int from, int to)
{
    std::vector<int> out;
    for (const auto& [frame, s] : trace)
        if (frame >= from && frame <= to) out.push_back(s);
    return out;
}

// The two tile rows along the bottom of the view at x, as the demo's tile set draws them:
// green grass on row 14 and brown earth on row 15. Without tiles the near background's dark
// hills and the sky show there instead.
void expectGround(const eng::ImageData& img, int x, const std::string& what)
{
    ASSERT_EQ(img.width, 960) << what;
    ASSERT_EQ(img.height, 540) << what;
    const uint8_t* grass = testsupport::pixelAt(img, x, 468);
    const uint8_t* earth = testsupport::pixelAt(img, x, 482);
    ASSERT_TRUE(grass && earth) << what << " at " << x;
    EXPECT_GT(grass[1], grass[0] + 30) << what << " grass at " << x;
    EXPECT_GT(grass[1], grass[2] + 30) << what << " grass at " << x;
    EXPECT_GT(earth[0], earth[2] + 30) << what << " earth at " << x;
}

}  // namespace

// No save at all: the first start says so plainly, the tutorial runs from its first page to
// its end (step 28, saved), the boss comes on stage, talks and dies, the result screen opens
// and its next button saves level 0 as cleared and loads level 1.
TEST(FirstFlightE2E, NewPlayerFliesTheTutorialAndTheBossToTheResultScreen)
{
    testsupport::TempDir dir;
    const HostRun run =
        runHost("--save-dir '" + dir.path() + "' --level 0 --frames 5000 --trace --input '" + kScript +
                "' --screenshot '" + dir.file("end.png") + "@3950' --dump-record '" + dir.file("record.txt") + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    if (const char* keep = std::getenv("VORNHOLD_E2E_TRACE")) std::ofstream(keep) << run.out;
    const std::string log = testsupport::readLog(dir.path());
    EXPECT_NE(log.find("no saved progress found"), std::string::npos) << log;
    EXPECT_EQ(log.find("cannot open"), std::string::npos) << log;

    const Trace trace = traceOf(run.out);
    const int battle = firstFrameOf(trace, 4);
    const int talk = firstFrameOf(trace, 5, battle);
    const int result = firstFrameOf(trace, 7);
    ASSERT_GT(battle, 0) << run.out;
    ASSERT_GT(talk, battle) << run.out;
    ASSERT_GT(result, talk) << run.out;
    // The tutorial holds the world for its pages and lessons and lets it run for its timed
    // steps and the rush: the boss comes long after the battle began, not before the tutorial
    // has reached its last lesson (the skill tap at frame 2050).
    EXPECT_GT(talk, 2050) << run.out;
    // The boss's talk (two pages of dialogue over the sequence screen), back to the battle,
    // the sequence of its death, then the result screen.
    EXPECT_EQ(screensBetween(trace, battle, result), (std::vector<int>{4, 5, 6, 5, 6, 5, 4, 5, 4, 7})) << run.out;
    // The next button: level 1's loading screen and battle.
    const int load = firstFrameOf(trace, 3, result);
    ASSERT_GT(load, result) << run.out;
    EXPECT_GT(firstFrameOf(trace, 4, load), load) << run.out;

    const auto dump = readDump(dir.file("record.txt"));
    EXPECT_EQ(dumpItem(dump, "teachingStep"), 28);
    EXPECT_EQ(dumpItem(dump, "levelCleared", 0), 1);
    EXPECT_EQ(dumpItem(dump, "curLevelId"), 1);
    // Just before the result screen the craft flies out over ground: the map reaches past
    // where the boss stopped the view.
    expectGround(readPng(dir.file("end.png")), 800, "level 0");
    expectGround(readPng(dir.file("end.png")), 955, "level 0");

    // The saved progress, read back by a second start.
    const HostRun again =
        runHost("--save-dir '" + dir.path() + "' --frames 2 --dump-record '" + dir.file("again.txt") + "'");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(testsupport::readLog(dir.path()).find("no saved progress"), std::string::npos);
    const auto saved = readDump(dir.file("again.txt"));
    EXPECT_EQ(dumpItem(saved, "teachingStep"), 28);
    EXPECT_EQ(dumpItem(saved, "levelCleared", 0), 1);
    EXPECT_EQ(dumpItem(saved, "levelOpen", 1), 1);
}

// Level 1, left to itself by a player past the tutorial: its end zone stops the view and ends
// the level while the view is still over the map's ground.
TEST(FirstFlightE2E, LevelOneEndsBeforeItsMapDoes)
{
    testsupport::TempDir dir;
    pack::SaveFile s;
    s.teachingStep = 28;
    s.levels[0].open = s.levels[1].open = true;
    s.levels[0].cleared = 1;
    s.planeOwned = {1, 1};
    ASSERT_TRUE(dir.write("vornhold", pack::buildSaveFile(s)));
    const HostRun run = runHost("--save-dir '" + dir.path() +
                                "' --level 1 --frames 2200 --trace --input '" VORNHOLD_SOURCE_DIR
                                "/tests/e2e/data/level1_bonus.txt' --screenshot '" +
                                dir.file("end.png") + "@1380' --dump-record '" + dir.file("record.txt") + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    const Trace trace = traceOf(run.out);
    const int battle = firstFrameOf(trace, 4);
    const int result = firstFrameOf(trace, 7);
    ASSERT_GT(battle, 0) << run.out;
    ASSERT_GT(result, 1380) << run.out;
    // The start zone's talk, then the end zone's sequence.
    EXPECT_EQ(screensBetween(trace, battle, result), (std::vector<int>{4, 5, 6, 5, 4, 5, 4, 7})) << run.out;
    EXPECT_EQ(dumpItem(readDump(dir.file("record.txt")), "levelCleared", 1), 1);
    expectGround(readPng(dir.file("end.png")), 800, "level 1");
    expectGround(readPng(dir.file("end.png")), 955, "level 1");
}
