// The whole campaign, one level at a time: the host starts each level 0-23 from a save where it
// is open (and the tutorial done), plays it with a committed input script (tests/e2e/data/campaign/)
// to its result screen, taps NEXT, and the record must show the level cleared and the next one
// open (level 23: the level-passed screen and the main menu). Then the same scripts once more, all
// in one save from the first flight on, for what a whole campaign earns.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "HostRun.h"
#include "ReplayChecks.h"
#include "ST_RESULT.h"
#include "TempDir.h"
#include "builder/SaveFile.h"

namespace {

using testsupport::HostRun;
using testsupport::runHost;

std::vector<int> numbers(const std::string& line)
{
    std::istringstream in(line);
    std::vector<int> v;
    for (int n = 0; in >> n;) v.push_back(n);
    return v;
}

struct CampaignLevel {
    int level;
    int frames;  // the script's NEXT tap and the screen after it fit in
};

// Level 23 ends on the level-passed screen (14) and goes on to the main menu (2); every other
// level on the result screen (7), whose NEXT loads the next level (3).
const std::vector<CampaignLevel> kLevels = {
    {0, 3944},  {1, 1787},  {2, 1567},  {3, 888},   {4, 1107},  {5, 1217},  {6, 1217},  {7, 1247},
    {8, 1247},  {9, 2451},  {10, 2561}, {11, 2449}, {12, 2922}, {13, 2654}, {14, 2006}, {15, 2006},
    {16, 2006}, {17, 2006}, {18, 2006}, {19, 2006}, {20, 2006}, {21, 2006}, {22, 2006}, {23, 2006},
};

void PrintTo(const CampaignLevel& c, std::ostream* os) { *os << "level " << c.level << ", " << c.frames << " frames"; }

class Campaign : public ::testing::TestWithParam<CampaignLevel> {};

TEST_P(Campaign, LevelIsClearedAndTheNextOneOpens)
{
    const CampaignLevel c = GetParam();
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.write("vornhold", pack::buildSaveFile(testsupport::playerAt(c.level))));
    char script[32];
    std::snprintf(script, sizeof script, "level%02d.txt", c.level);
    const HostRun run =
        runHost("--save-dir '" + dir.path() + "' --level " + std::to_string(c.level) + " --frames " +
                std::to_string(c.frames) + " --trace --input '" VORNHOLD_SOURCE_DIR "/tests/e2e/data/campaign/" +
                script + "' --dump-record '" + dir.file("record.txt") + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    const bool last = c.level == 23;
    const std::vector<int> screens = testsupport::screensOf(run.out);
    ASSERT_GE(screens.size(), 2u) << run.out;
    EXPECT_EQ(screens[screens.size() - 2], last ? 14 : 7) << run.out;
    EXPECT_EQ(screens.back(), last ? 2 : 3) << run.out;

    const auto dump = testsupport::readDump(dir.file("record.txt"));
    ASSERT_TRUE(dump.count("levelCleared") && dump.count("levelOpen") && dump.count("curLevelId"));
    const std::vector<int> cleared = numbers(dump.at("levelCleared"));
    const std::vector<int> open = numbers(dump.at("levelOpen"));
    ASSERT_EQ(cleared.size(), 24u);
    ASSERT_EQ(open.size(), 24u);
    EXPECT_EQ(cleared[size_t(c.level)], 1) << dump.at("levelCleared");
    if (!last) {
        EXPECT_EQ(open[size_t(c.level + 1)], 1) << dump.at("levelOpen");
        EXPECT_EQ(numbers(dump.at("curLevelId")), std::vector<int>{c.level + 1});
    }
    // The progress was saved: a new run reads it back.
    const HostRun again =
        runHost("--save-dir '" + dir.path() + "' --frames 1 --dump-record '" + dir.file("again.txt") + "'");
    ASSERT_EQ(again.status, 0) << again.err;
    const auto reread = testsupport::readDump(dir.file("again.txt"));
    EXPECT_EQ(reread.count("levelCleared") ? reread.at("levelCleared") : "", dump.at("levelCleared"));
    EXPECT_EQ(reread.count("levelOpen") ? reread.at("levelOpen") : "", dump.at("levelOpen"));
}

INSTANTIATE_TEST_SUITE_P(Levels, Campaign, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<CampaignLevel>& i) {
                             return "Level" + std::to_string(i.param.level);
                         });

// The frame of a script's first press on the result screen's NEXT (360, 424), 0 when it has none.
int nextPressFrame(const std::string& script)
{
    std::ifstream in(script);
    std::string line;
    while (std::getline(in, line)) {
        int frame = 0, x = 0, y = 0;
        char kind[16] = {0};
        if (std::sscanf(line.c_str(), "%d %15s %d %d", &frame, kind, &x, &y) == 4 && std::string(kind) == "down" &&
            x == 360 && y == 424)
            return frame;
    }
    return 0;
}

// The screen shown at a frame: the last one the trace built at or before it.
int screenAt(const std::string& out, int frame)
{
    int screen = 0;
    for (const auto& [f, s] : testsupport::traceOf(out))
        if (f <= frame) screen = s;
    return screen;
}

// The whole campaign in one save folder, as a new player meets it: level 0 from an empty save
// with the first flight's script (the tutorial), then levels 1-23 with the scripts above, each
// level started from the progress the one before saved. On every result screen the kill rate is
// above 0, and at the end the achievements screen finds the kill totals of classes 30 and 35
// met, a rush has been flown on energy, and lottery tickets wait for the roulette.
TEST(CampaignE2E, OneSaveFromTheFirstFlightToTheLastLevel)
{
    testsupport::TempDir dir;
    for (const CampaignLevel& c : kLevels) {
        SCOPED_TRACE(c.level);
        char name[32];
        std::snprintf(name, sizeof name, "campaign/level%02d.txt", c.level);
        const std::string script =
            std::string(VORNHOLD_SOURCE_DIR "/tests/e2e/data/") + (c.level == 0 ? "first_flight_level0.txt" : name);
        const int next = nextPressFrame(script);
        ASSERT_GT(next, 0) << script;
        const HostRun run =
            runHost("--save-dir '" + dir.path() + "' --level " + std::to_string(c.level) + " --frames " +
                    std::to_string(c.level == 0 ? 5000 : c.frames) + " --trace --input '" + script +
                    "' --dump-record '" + dir.file("result.txt") + "@" + std::to_string(next) + "'");
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(screenAt(run.out, next), c.level == 23 ? 14 : 7) << run.out;
        const auto result = testsupport::readDump(dir.file("result.txt"));
        const int rate = TARN::ST_RESULT::killRate(int32_t(testsupport::dumpItem(result, "levelKills")),
                                                   int32_t(testsupport::dumpItem(result, "objectsCreated")));
        EXPECT_GT(rate, 0);
        EXPECT_LE(rate, 100);
    }
    const HostRun shown =
        runHost("--save-dir '" + dir.path() + "' --screen 22 --frames 2 --dump-record '" + dir.file("end.txt") + "'");
    ASSERT_EQ(shown.status, 0) << shown.err;
    const auto end = testsupport::readDump(dir.file("end.txt"));
    EXPECT_GT(testsupport::dumpItem(end, "killsType30"), 99);
    EXPECT_GT(testsupport::dumpItem(end, "killsType35"), 49);
    EXPECT_GE(testsupport::dumpItem(end, "rushCount"), 1);
    EXPECT_GE(testsupport::dumpItem(end, "lotteryTickets"), 1);
    // Met and waiting: the two kill totals, both crafts owned, levels 5 and 15 cleared.
    const std::vector<int> states = numbers(end.count("achievementState") ? end.at("achievementState") : "");
    ASSERT_EQ(states.size(), 15u);
    for (int a : {0, 1, 7, 8, 13, 14}) EXPECT_EQ(states[size_t(a)], 1) << "achievement " << a;
}

}  // namespace
