// The boss route played by the host with a committed input script: the boss-level selection
// (first screen by --screen), a swipe to its second page and back, boss 1 and Go into the hangar, the
// hangar's way back, the same again, a carousel drag onto craft 6 and start; boss level 13 is
// then fought to its end, the bonus game is tapped through and the result screen loads level 14.
// The saved progress has level 13 cleared and level 14 open.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HostRun.h"
#include "ReplayChecks.h"
#include "TempDir.h"
#include "builder/SaveFile.h"

namespace {

const char* const kScript = VORNHOLD_SOURCE_DIR "/tests/e2e/data/boss_select_level13.txt";

using testsupport::dumpItem;
using testsupport::HostRun;
using testsupport::readDump;
using testsupport::runHost;
using testsupport::traceOf;

}  // namespace

TEST(BossFrontE2E, SelectionHangarAndBackThenBossLevelThirteenToItsEnd)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.write("vornhold", pack::buildSaveFile(testsupport::levelZeroPlayer())));
    const HostRun run = runHost("--save-dir '" + dir.path() + "' --screen 23 --frames 3000 --trace --input '" +
                                kScript + "' --dump-record '" + dir.file("record.txt") + "'");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto trace = traceOf(run.out);
    // The front end, frame by frame: selection, hangar (Go on the frame after the tap), back,
    // hangar again, the loading screen of level 13.
    const std::vector<std::pair<int, int>> front = {{1, 23}, {91, 24}, {111, 23}, {151, 24}, {211, 3}};
    ASSERT_GE(trace.size(), front.size()) << run.out;
    const std::vector<std::pair<int, int>> first(trace.begin(), trace.begin() + long(front.size()));
    EXPECT_EQ(first, front) << run.out;
    // Then the battle with the boss's talk, the result screen (only after the bonus game's close)
    // and level 14's loading screen.
    std::vector<int> after;
    for (size_t i = front.size(); i < trace.size(); ++i)
        if (after.empty() || after.back() != trace[i].second) after.push_back(trace[i].second);
    std::vector<int> kinds;
    for (int s : after)
        if (s == 6 || s == 7 || s == 3) kinds.push_back(s);
    ASSERT_FALSE(kinds.empty()) << run.out;
    EXPECT_EQ(kinds.front(), 6) << run.out;
    EXPECT_EQ(kinds.back(), 3) << run.out;
    EXPECT_EQ(kinds[kinds.size() - 2], 7) << run.out;

    const auto dump = readDump(dir.file("record.txt"));
    EXPECT_EQ(dumpItem(dump, "curLevelId", 0), 14);
    EXPECT_EQ(dumpItem(dump, "planeChoice", 0), 1);
    EXPECT_EQ(dumpItem(dump, "crazyClickPending", 0), 0);
    // The bonus game's 20 paid taps of 50 to 119 coins each, beside the level's own 123.
    const long coins = dumpItem(dump, "coins", 0);
    EXPECT_GE(coins, 20 * 50 + 123);
    EXPECT_LE(coins, 20 * 119 + 123);

    const HostRun again =
        runHost("--save-dir '" + dir.path() + "' --frames 2 --dump-record '" + dir.file("again.txt") + "'");
    ASSERT_EQ(again.status, 0);
    const auto saved = readDump(dir.file("again.txt"));
    EXPECT_EQ(dumpItem(saved, "levelCleared", 13), 1);
    EXPECT_EQ(dumpItem(saved, "levelOpen", 14), 1);
    EXPECT_EQ(dumpItem(saved, "levelCleared", 12), 0);
}
