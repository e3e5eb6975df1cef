// Demo level 2 played by the host with a committed input script: a shot-down enemy's goods open
// the lottery, which spins, pays an item and closes by itself while the battle goes on after
// it; the level's end runs the bonus tapping game, and only its close leads to the result screen.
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

const char* const kScript = VORNHOLD_SOURCE_DIR "/tests/e2e/data/level2_popups.txt";

using testsupport::dumpItem;
using testsupport::HostRun;
using testsupport::readDump;
using testsupport::runHost;
using testsupport::traceOf;

// A player past the tutorial (the lottery goods open the popup only then) with two tickets.
pack::SaveFile withTickets()
{
    pack::SaveFile s = testsupport::pastTutorial();
    s.itemStock[0] = 4;
    s.lotteryTickets = 2;
    for (int l = 0; l <= 2; ++l) s.levels[size_t(l)].open = true;
    return s;
}

HostRun play(const testsupport::TempDir& dir, int frames)
{
    return runHost("--save-dir '" + dir.path() + "' --level 2 --frames " + std::to_string(frames) +
                   " --trace --input '" + kScript + "' --dump-record '" + dir.file("record.txt") + "'");
}

}  // namespace

// Runs stopped at chosen frames, read through the record dump: mid-spin, and after the close.
TEST(PopupsE2E, ALotteryDropOpensThePopupAndTheBattleGoesOnAfterItCloses)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(testsupport::writeSave(dir.file("vornhold"), withTickets()));
    // Mid-spin: the popup is open and the battle's per-level counters stand.
    HostRun run = play(dir, 520);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    auto dump = readDump(dir.file("record.txt"));
    EXPECT_EQ(dumpItem(dump, "lotteryOpens"), 1);
    EXPECT_EQ(dumpItem(dump, "itemStock", 2), 0);  // not paid before the reels stop
    // After the close: the prize (item 2 from this draw) paid once, and the battle moved on
    // (the craft's flight counted frames and the level reached its finish zone's script).
    testsupport::TempDir dir2;
    ASSERT_TRUE(testsupport::writeSave(dir2.file("vornhold"), withTickets()));
    run = play(dir2, 980);
    ASSERT_EQ(run.status, 0);
    dump = readDump(dir2.file("record.txt"));
    EXPECT_EQ(dumpItem(dump, "lotteryOpens"), 1);
    EXPECT_EQ(dumpItem(dump, "lotteryTickets"), 2);
    EXPECT_EQ(dumpItem(dump, "itemStock", 2), 1);
    const auto trace = traceOf(run.out);
    for (const auto& [frame, screen] : trace) EXPECT_TRUE(screen == 3 || screen == 4) << frame << " " << screen;
    // The finish zone's sequence screen comes soon after: the battle was running again.
    const HostRun longer = play(dir2, 1010);
    ASSERT_EQ(longer.status, 0);
    const auto longTrace = traceOf(longer.out);
    const std::vector<std::pair<int, int>> want = {{1, 3}, {167, 4}, {985, 5}, {987, 4}};
    EXPECT_EQ(longTrace, want) << longer.out;
}

TEST(PopupsE2E, TheLevelEndRunsTheBonusGameBeforeTheResultScreen)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(testsupport::writeSave(dir.file("vornhold"), withTickets()));
    const HostRun run = play(dir, 1400);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    if (const char* keep = std::getenv("VORNHOLD_E2E_TRACE")) std::ofstream(keep) << run.out;
    const auto trace = traceOf(run.out);
    // Loading, the battle, the finish zone's sequence (frame 985) back to the battle, and the
    // result screen only after the bonus game's close at frame 1321 and the craft's second wait.
    const std::vector<std::pair<int, int>> want = {{1, 3}, {167, 4}, {985, 5}, {987, 4}, {1373, 7}};
    EXPECT_EQ(trace, want) << run.out;

    const auto dump = readDump(dir.file("record.txt"));
    EXPECT_EQ(dumpItem(dump, "crazyClickPending"), 0);
    EXPECT_EQ(dumpItem(dump, "levelCleared", 2), 1);
    // 48 paid taps of 50 to 119 coins each; the crystals of the level add a few.
    const long coins = dumpItem(dump, "coins");
    EXPECT_GE(coins, 48 * 50);
    EXPECT_LE(coins, 48 * 119 + 50);
}

// From the main menu: the roulette opens, a spin takes a ticket, and the reward is paid and saved
// only when the wheel stops (the draw of this run lands on sector 0, 5000 coins).
TEST(PopupsE2E, ARouletteSpinFromTheMainMenu)
{
    const std::string script = VORNHOLD_SOURCE_DIR "/tests/e2e/data/roulette_main_menu.txt";
    auto spin = [&](const testsupport::TempDir& dir, int frames) {
        return runHost("--save-dir '" + dir.path() + "' --frames " + std::to_string(frames) + " --trace --input '" +
                       script + "' --dump-record '" + dir.file("record.txt") + "'");
    };
    auto reread = [](const testsupport::TempDir& dir) {
        const HostRun again =
            runHost("--save-dir '" + dir.path() + "' --frames 2 --dump-record '" + dir.file("again.txt") + "'");
        EXPECT_EQ(again.status, 0);
        return readDump(dir.file("again.txt"));
    };
    // Mid-spin: the ticket is taken, nothing is paid, and the file still holds both tickets.
    testsupport::TempDir mid;
    ASSERT_TRUE(testsupport::writeSave(mid.file("vornhold"), withTickets()));
    HostRun run = spin(mid, 80);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    auto dump = readDump(mid.file("record.txt"));
    EXPECT_EQ(dumpItem(dump, "lotteryTickets"), 1);
    EXPECT_EQ(dumpItem(dump, "coins"), 0);
    auto saved = reread(mid);
    EXPECT_EQ(dumpItem(saved, "lotteryTickets"), 2);
    EXPECT_EQ(dumpItem(saved, "coins"), 0);

    // Stopped: the reward and the ticket reach the file together; the menu stays the screen.
    testsupport::TempDir done;
    ASSERT_TRUE(testsupport::writeSave(done.file("vornhold"), withTickets()));
    run = spin(done, 200);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(traceOf(run.out), (std::vector<std::pair<int, int>>{{1, 2}}));
    dump = readDump(done.file("record.txt"));
    EXPECT_EQ(dumpItem(dump, "lotteryTickets"), 1);
    EXPECT_EQ(dumpItem(dump, "coins"), 5000);
    saved = reread(done);
    EXPECT_EQ(dumpItem(saved, "lotteryTickets"), 1);
    EXPECT_EQ(dumpItem(saved, "coins"), 5000);
}
