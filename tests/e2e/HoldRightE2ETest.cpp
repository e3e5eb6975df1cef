// Levels 9-23 played with the campaign's input scripts (tests/e2e/data/campaign/), but with the
// right button held from the start for 30, 90 or 230 frames instead of the script's first 30.
// However far the craft has flown, the camera stops where the boss is in play, and each run
// shows the same scripted screens as the others and ends on the level's result screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "HostRun.h"
#include "ReplayChecks.h"
#include "TempDir.h"
#include "builder/SaveFile.h"

namespace {

using testsupport::HostRun;

// The screens of a run up to its result screen: loading (3), battle (4), scripted sequence (5),
// dialogue (6), result (7) or level passed (14, level 23).
const std::vector<int> kTalkPlain = {3, 4, 5, 6, 5, 4, 5, 4, 5, 4, 7};
const std::vector<int> kTalkTwice = {3, 4, 5, 6, 5, 6, 5, 4, 5, 4, 5, 4, 7};
const std::vector<int> kNoTalk = {3, 4, 5, 4, 5, 4, 5, 4, 7};

struct HoldCase {
    int level;
    int hold;    // frames the right button is held from frame 173
    int frames;  // the result screen has come by then
    const std::vector<int>* screens;
};

std::vector<HoldCase> cases()
{
    std::vector<HoldCase> all;
    for (int level = 9; level <= 23; ++level) {
        const std::vector<int>* screens = level >= 14 ? &kNoTalk : level >= 12 ? &kTalkTwice : &kTalkPlain;
        for (int hold : {30, 90, 230}) all.push_back({level, hold, level >= 14 ? 2100 : 3000, screens});
    }
    return all;
}

void PrintTo(const HoldCase& c, std::ostream* os)
{
    *os << "level " << c.level << ", right held " << c.hold << " frames";
}

// The campaign script with its first right-button hold (finger 11, frames 173-203) held for
// `hold` frames instead.
std::string holdScript(int level, int hold)
{
    char name[64];
    std::snprintf(name, sizeof name, "/tests/e2e/data/campaign/level%02d.txt", level);
    std::ifstream in(std::string(VORNHOLD_SOURCE_DIR) + name);
    std::vector<std::pair<int, std::string>> events;
    for (std::string line; std::getline(in, line);) {
        std::istringstream f(line);
        int frame = 0;
        std::string what, x, y, id;
        if (line.empty() || line[0] == '#' || !(f >> frame >> what)) continue;
        f >> x >> y >> id;
        if (id == "11") continue;
        events.emplace_back(frame, line);
    }
    events.emplace_back(173, "173 down 175 485 11");
    events.emplace_back(173 + hold, std::to_string(173 + hold) + " up 175 485 11");
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string out;
    for (const auto& e : events) out += e.second + "\n";
    return out;
}

class HoldRight : public ::testing::TestWithParam<HoldCase> {};

}  // namespace

TEST_P(HoldRight, ReachesTheSameScriptedScreensAndTheResultScreen)
{
    const HoldCase c = GetParam();
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.write("vornhold", pack::buildSaveFile(testsupport::playerAt(c.level))));
    ASSERT_TRUE(dir.write("input.txt", holdScript(c.level, c.hold)));
    const HostRun run =
        testsupport::runHost("--save-dir '" + dir.path() + "' --level " + std::to_string(c.level) + " --frames " +
                             std::to_string(c.frames) + " --trace --input '" + dir.file("input.txt") + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<int> expected = *c.screens;
    if (c.level == 23) expected.back() = 14;
    std::vector<int> screens = testsupport::screensOf(run.out);
    const auto end = std::find(screens.begin(), screens.end(), expected.back());
    if (end != screens.end()) screens.erase(end + 1, screens.end());
    EXPECT_EQ(screens, expected) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Levels, HoldRight, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<HoldCase>& i) {
                             return "Level" + std::to_string(i.param.level) + "Hold" + std::to_string(i.param.hold);
                         });
