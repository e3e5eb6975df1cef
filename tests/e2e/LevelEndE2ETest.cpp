// Demo level 0 played to its end by the host with a committed input script: the boss's talk,
// its death, the craft's level-clear wait and flight, the result screen and its next button,
// which loads level 1; the saved progress then has level 1 open and level 0 cleared.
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

namespace {

const char* const kScript = VORNHOLD_SOURCE_DIR "/tests/e2e/data/level_end_level0.txt";
const char* const kFrames = "4700";

using testsupport::dumpItem;
using testsupport::firstFrameOf;
using testsupport::HostRun;
using testsupport::readDump;
using testsupport::runHost;
using testsupport::traceOf;

}  // namespace

// The first level clear of a run opens the bonus popup before the craft's second wait and
// flight; the script plays it (one paid tap, the close once the time is over) and then taps
// the result screen's next button.
TEST(LevelEndE2E, LevelZeroPlayedToTheResultScreenAndOnToLevelOne)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.write("vornhold", pack::buildSaveFile(testsupport::levelZeroPlayer())));
    const HostRun run = runHost("--save-dir '" + dir.path() + "' --level 0 --frames " + kFrames + " --trace --input '" +
                                kScript + "' --dump-record '" + dir.file("record.txt") + "'");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto trace = traceOf(run.out);
    if (const char* keep = std::getenv("VORNHOLD_E2E_TRACE")) {
        std::ofstream(keep) << run.out;
    }
    // Loading, the battle, the boss's talk (two pages of dialogue from the sequence screen),
    // its death with the level-end value, then the result screen and level 1's loading screen.
    const int battle = firstFrameOf(trace, 4);
    const int talk = firstFrameOf(trace, 6);
    const int result = firstFrameOf(trace, 7);
    ASSERT_GT(battle, 0) << run.out;
    ASSERT_GT(talk, battle) << run.out;
    ASSERT_GT(result, talk) << run.out;
    const int load = firstFrameOf(trace, 3, result);
    ASSERT_GT(load, result) << run.out;
    EXPECT_GT(firstFrameOf(trace, 4, load), load) << run.out;
    // The level-clear wait and flight: the sequence that ended the level hands back to the
    // battle, which runs at least the 51 frames of the wait before the result.
    int lastBattle = -1;
    for (const auto& [frame, s] : trace)
        if (s == 4 && frame < result) lastBattle = frame;
    EXPECT_GE(result - lastBattle, 51) << run.out;
    for (const auto& [frame, s] : trace) {
        if (frame < result) {
            EXPECT_TRUE(s == 3 || s == 4 || s == 5 || s == 6) << frame << " " << s;
        }
    }

    const auto dump = readDump(dir.file("record.txt"));
    EXPECT_EQ(dumpItem(dump, "curLevelId", 0), 1);

    // The saved progress, read back by a second start.
    const HostRun again =
        runHost("--save-dir '" + dir.path() + "' --frames 2 --dump-record '" + dir.file("again.txt") + "'");
    ASSERT_EQ(again.status, 0);
    const auto saved = readDump(dir.file("again.txt"));
    EXPECT_EQ(dumpItem(saved, "levelOpen", 1), 1);
    EXPECT_EQ(dumpItem(saved, "levelCleared", 0), 1);
}
