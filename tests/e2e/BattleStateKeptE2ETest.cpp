// What a battle keeps across the screens around it, played from committed input scripts: a held
// aim goes on aiming after a talk, the craft chosen in the shop is the one that flies, the
// boss-level selection keeps what the battle before it earned and spent, and the progress
// marker of a level without a boss runs forward along its track.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "HostRun.h"
#include "ReplayChecks.h"
#include "TempDir.h"
#include "builder/SaveFile.h"
#include "engine/Texture.h"

namespace {

using testsupport::dumpItem;
using testsupport::firstFrameOf;
using testsupport::HostRun;
using testsupport::readDump;
using testsupport::runHost;
using testsupport::traceOf;

std::string script(const char* name) { return std::string(VORNHOLD_SOURCE_DIR "/tests/e2e/data/") + name; }

HostRun play(const testsupport::TempDir& dir, const std::string& args, const std::string& extra = "")
{
    return runHost("--save-dir '" + dir.path() + "' " + args + " --trace --dump-record '" + dir.file("record.txt") +
                   "'" + extra);
}

bool near(const uint8_t* px, uint32_t rgb, int tol = 3)
{
    return px && std::abs(px[0] - int(rgb >> 16)) <= tol && std::abs(px[1] - int((rgb >> 8) & 0xff)) <= tol &&
           std::abs(px[2] - int(rgb & 0xff)) <= tol;
}

}  // namespace

// Level 9: the aim finger goes down at the start and never lifts. Before the boss appears it
// aims away, up and left; the boss's talk comes; after it the same finger moves back to aim
// at the boss, which dies and ends the level.
TEST(BattleStateKeptE2E, AnAimHeldThroughTheBossTalkKillsTheBoss)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.write("vornhold", pack::buildSaveFile(testsupport::playerAt(9))));
    const HostRun run = play(dir, "--level 9 --frames 2800 --input '" + script("aim_through_talk_level9.txt") + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto trace = traceOf(run.out);
    const int talk = firstFrameOf(trace, 6);
    ASSERT_GT(talk, 0) << run.out;
    EXPECT_LT(talk, 760) << "the talk comes before the finger moves back";
    EXPECT_GT(firstFrameOf(trace, 7, talk), 0) << "the boss died and the result screen came\n" << run.out;
    const auto dump = readDump(dir.file("record.txt"));
    EXPECT_EQ(dumpItem(dump, "levelCleared", 9), 1);
}

// Craft 6 chosen (and upgraded) in the shop flies in level 1, whose craft record names craft 5.
TEST(BattleStateKeptE2E, TheCraftChosenInTheShopFliesInLevelOne)
{
    testsupport::TempDir dir;
    pack::SaveFile save = testsupport::playerAt(1);
    save.coins = 6000;
    ASSERT_TRUE(dir.write("vornhold", pack::buildSaveFile(save)));
    const HostRun run = play(dir, "--screen 18 --frames 400 --input '" + script("craft6_shop_level1.txt") + "'",
                             " --screenshot '" + dir.file("battle.png") + "@400'");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto trace = traceOf(run.out);
    ASSERT_GT(firstFrameOf(trace, 3), 0) << run.out;
    const int battle = firstFrameOf(trace, 4);
    ASSERT_GT(battle, 0) << run.out;
    EXPECT_LT(battle, 400);
    const auto dump = readDump(dir.file("record.txt"));
    EXPECT_EQ(dumpItem(dump, "curLevelId"), 1);
    EXPECT_EQ(dumpItem(dump, "curPlaneId"), 6);
    EXPECT_EQ(dumpItem(dump, "planeUpgradeLevel", 1), 1);
    EXPECT_EQ(dumpItem(dump, "coins"), 1000);
    // Craft 6 is green where craft 5 is blue and grey: the corner the craft flies in from shows
    // green (under its shield ring), where craft 5 shows none.
    const eng::ImageData shot = testsupport::readPng(dir.file("battle.png"));
    ASSERT_FALSE(shot.empty());
    int green = 0;
    for (int y = 350; y < 455; ++y)
        for (int x = 100; x < 300; ++x) {
            const uint8_t* px = testsupport::pixelAt(shot, x, y);
            green += px && px[1] > px[0] + 15 && px[1] > px[2] + 15 ? 1 : 0;
        }
    EXPECT_GT(green, 100);
}

// Level 8's gate opens the boss-level selection in the middle of the battle: the coins picked
// up and the bomb used there stay spent and earned, in the record and in the saved progress.
TEST(BattleStateKeptE2E, BossSelectionFromLevelEightsGateKeepsWhatTheBattleChanged)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.write("vornhold", pack::buildSaveFile(testsupport::playerAt(8))));  // 500 coins, 3 bombs
    const HostRun run = play(dir, "--level 8 --frames 900 --input '" + script("level8_gate.txt") + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GT(firstFrameOf(traceOf(run.out), 23), 0) << run.out;
    const auto dump = readDump(dir.file("record.txt"));
    EXPECT_GT(dumpItem(dump, "coins"), 500);
    EXPECT_EQ(dumpItem(dump, "itemStock", 0), 2);
    EXPECT_EQ(dumpItem(dump, "item0Uses"), 1);

    const HostRun again =
        runHost("--save-dir '" + dir.path() + "' --frames 2 --dump-record '" + dir.file("again.txt") + "'");
    ASSERT_EQ(again.status, 0) << again.err;
    const auto saved = readDump(dir.file("again.txt"));
    EXPECT_EQ(dumpItem(saved, "coins"), dumpItem(dump, "coins"));
    EXPECT_EQ(dumpItem(saved, "itemStock", 0), 2);
    EXPECT_EQ(dumpItem(saved, "item0Uses"), 1);
}

// Level 1 has no boss: the marker starts on its track and moves right as the camera scrolls.
TEST(BattleStateKeptE2E, TheProgressMarkerOfALevelWithoutABossRunsForward)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.write("vornhold", pack::buildSaveFile(testsupport::playerAt(1))));
    const std::vector<int> frames = {300, 700, 1200};
    std::string shots;
    for (int f : frames)
        shots += " --screenshot '" + dir.file(std::to_string(f) + ".png") + "@" + std::to_string(f) + "'";
    const HostRun run = play(dir, "--level 1 --frames 1200", shots);
    ASSERT_EQ(run.status, 0) << run.err;
    // The track and the marker on the head-up display's top row, as drawn: the marker's first
    // and last columns in each shot, and the track's ends where the marker leaves them bare.
    const int row = 28;
    const uint32_t kTrack = 0x50607a, kMarker = 0xffd040;
    std::vector<std::pair<int, int>> marks;
    int trackL = 10000, trackR = -1;
    for (int f : frames) {
        SCOPED_TRACE(f);
        const eng::ImageData img = testsupport::readPng(dir.file(std::to_string(f) + ".png"));
        ASSERT_FALSE(img.empty());
        int markL = -1, markR = -1;
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* px = testsupport::pixelAt(img, x, row);
            if (near(px, kTrack)) trackL = std::min(trackL, x), trackR = std::max(trackR, x);
            if (near(px, kMarker, 12)) {
                if (markL < 0) markL = x;
                markR = x;
            }
        }
        ASSERT_GE(markL, 0);
        marks.emplace_back(markL, markR);
    }
    ASSERT_LT(trackL, trackR);
    for (size_t i = 0; i < marks.size(); ++i) {
        SCOPED_TRACE(frames[i]);
        EXPECT_GE(marks[i].first, trackL) << "the marker left of its track";
        EXPECT_LE(marks[i].second, trackR);
        if (i > 0) {
            EXPECT_GT(marks[i].first, marks[i - 1].first) << "the marker moves right";
        }
    }
}
