// Committed replays checked against committed expectations: each replay runs the host headless
// with its input script and writes what it did as text (the screen trace by screen name, the
// record fields that matter, a hash of the saved file and hashes of a few screenshots' decoded
// pixels, so that the PNG encoder's choices play no part); the text must equal
// tests/e2e/expected/<replay>.txt. `scripts/replays.sh --update` writes the expectations again
// (VORNHOLD_UPDATE_EXPECTED=1) and shows the difference; the screenshots stay in the build folder
// under e2e-shots/<replay>/ for a look (`scripts/replays.sh --sheet <replay>`).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "HostRun.h"
#include "ReplayChecks.h"
#include "ScreenNames.h"
#include "TempDir.h"
#include "builder/SaveFile.h"

namespace {

using testsupport::HostRun;
using testsupport::playerAt;
using testsupport::runHost;

// 64-bit FNV-1a.
template <class Bytes>
uint64_t fnv(const Bytes& bytes)
{
    uint64_t h = 1469598103934665603ull;
    // Each byte is mixed in before the multiplication, so the order of the bytes counts as well as
    // their values. The unsigned product wraps modulo 2^64, which is well defined. Empty input
    // returns the start value unchanged.
    for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

// Sixteen digits with leading zeros keep every hash the same width in the expectations; with the
// closing null that takes 17 of the 20 bytes.
std::string hex(uint64_t v)
{
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// A screenshot as "WxH hash" of its RGBA pixels; "missing" when it cannot be read.
std::string pixelsOf(const std::string& png)
{
    const eng::ImageData img = testsupport::readPng(png);
    if (img.empty()) return "missing";
    // The size is written beside the hash because the hash sees only a flat run of bytes: a 2x8
    // and a 4x4 picture with equal bytes would otherwise read the same.
    return std::to_string(img.width) + "x" + std::to_string(img.height) + " " + hex(fnv(img.rgba));
}

struct Replay {
    // Also names the shot folder, the expectation file and the test case, so it must be unique and
    // hold only letters, digits and underscores.
    const char* name;
    const char* script;                    // under tests/e2e/data/
    std::function<pack::SaveFile()> save;  // the save the run starts from; none: an empty save folder
    std::string args;                      // host arguments besides the common ones
    int frames;
    // The table keeps these at or below `frames`; the shop replay takes its last shot on frame 400
    // of 400.
    std::vector<int> shots;           // frames whose screenshots are hashed
    // Written in this order, so reordering them changes the expected text too.
    std::vector<std::string> fields;  // record fields written into the expectation
};

// GoogleTest finds this by argument-dependent lookup and prints it for the parameter instead of
// the struct's raw bytes.
void PrintTo(const Replay& r, std::ostream* os) { *os << r.name << ", " << r.frames << " frames"; }

// Shared by several replays: adding or moving a field here changes the expectation of each replay
// that uses it.
const std::vector<std::string> kProgress = {"curLevelId", "levelOpen", "levelCleared", "coins", "foreverMode"};

const std::vector<Replay>& replays()
{
    static const std::vector<Replay> all = {
        {"level8_gate",
         "level8_gate.txt",
         [] { return playerAt(8); },
         "--level 8",
         900,
         {700, 812, 880},
         {"curLevelId", "levelOpen", "levelCleared", "coins", "foreverMode", "itemStock", "item0Uses"}},
        {"aim_through_talk_level9",
         "aim_through_talk_level9.txt",
         [] { return playerAt(9); },
         "--level 9",
         2800,
         {700, 800, 2250, 2780},
         {"curLevelId", "levelCleared", "coins"}},
        {"craft6_shop_level1",
         "craft6_shop_level1.txt",
         [] {
             pack::SaveFile s = playerAt(1);
             s.coins = 6000;
             return s;
         },
         "--screen 18",
         400,
         {30, 400},
         {"curLevelId", "curPlaneId", "planeUpgradeLevel", "coins"}},
        {"level8_clear",
         "level8_clear.txt",
         [] { return playerAt(8); },
         "--level 8",
         1400,
         {849, 1300, 1380},
         kProgress},
        {"boss_select_from_gate",
         "boss_select_from_gate.txt",
         [] { return playerAt(8); },
         "--level 8",
         1080,
         {830, 890, 910, 990, 1030, 1070},
         kProgress},
        {"endless_to_shop",
         "endless_to_shop.txt",
         [] { return playerAt(12); },
         "--level 36",
         1500,
         {600, 1300, 1450},
         {"curLevelId", "foreverMode", "levelKills", "objectsCreated", "coins", "score"}},
        {"level23_pass",
         "level23_pass.txt",
         [] { return playerAt(23); },
         "--level 23",
         2300,
         {1200, 2100, 2250},
         kProgress},
        {"level7_quiz", "level7_quiz.txt", [] { return playerAt(7); }, "--level 7", 1000, {830, 870, 990}, kProgress},
        {"level5_craft_lost",
         "level5_craft_lost.txt",
         [] { return playerAt(5); },
         "--level 5",
         420,
         {320, 370, 410},
         kProgress},
        {"level6_notice_board",
         "level6_notice_board.txt",
         [] { return playerAt(6); },
         "--level 6",
         560,
         {440, 510, 550},
         kProgress},
        {"fresh_start_level0",
         "fresh_start_level0.txt",
         nullptr,
         "--switches 10000000000",
         800,
         {150, 200, 750},
         {"curLevelId", "levelOpen", "teachingStep", "coins"}},
        {"achievement_claim",
         "achievement_claim.txt",
         nullptr,
         "--switches 10000000000",
         480,
         {330, 400, 470},
         {"coins", "achievementState"}},
        {"about_and_back", "about_and_back.txt", nullptr, "--switches 10000000000", 300, {200, 290}, {"coins"}},
    };
    return all;
}

// Builds the command line, runs the host once and gathers its traces into one text. Everything is
// read before `dir` goes out of scope, since the record and the save lie in that temporary folder.
// Whether the starting save was written comes back through `ok`, because GoogleTest's ASSERT
// macros need a function returning void.
std::string describe(const Replay& r, const std::string& shotDir, bool& ok)
{
    testsupport::TempDir dir;
    // The test of `r.save` comes first: calling an empty std::function would throw. A replay
    // without a save counts as ok and leaves the folder empty.
    ok = !r.save || dir.write("vornhold", pack::buildSaveFile(r.save()));
    std::string args = "--save-dir '" + dir.path() + "' " + r.args + " --frames " + std::to_string(r.frames) +
                       " --trace --input '" VORNHOLD_SOURCE_DIR "/tests/e2e/data/" + r.script + "' --dump-record '" +
                       dir.file("record.txt") + "'";
    // Frame 700 becomes `--screenshot '<shotDir>/700.png@700'`; the loop that hashes the shots
    // rebuilds the same file names.
    for (int f : r.shots)
        args += " --screenshot '" + shotDir + "/" + std::to_string(f) + ".png@" + std::to_string(f) + "'";
    const HostRun run = runHost(args);
    std::ostringstream out;
    // This heading is compared as well, so changing a replay's arguments, frame count or script
    // name calls for a new expectation even if the run behaves the same.
    out << "# " << r.name << ": " << r.args << " --frames " << r.frames << ", input " << r.script << "\n";
    // The status is recorded, not asserted here, so a failing run still yields its trace and
    // fields for the comparison.
    out << "status " << run.status << "\n";
    for (const auto& [frame, screen] : testsupport::traceOf(run.out))
        out << "frame " << frame << " " << testsupport::screenName(screen) << "\n";
    const auto dump = testsupport::readDump(dir.file("record.txt"));
    for (const std::string& f : r.fields) {
        auto it = dump.find(f);
        // A field absent from the dump gets "-", which keeps its line in place and makes the
        // absence visible.
        out << "record " << f << " " << (it == dump.end() ? std::string("-") : it->second) << "\n";
    }
    // Read after the run: if the host leaves the file alone, this is the hash of the save it
    // started from.
    out << "save " << hex(fnv(testsupport::readAll(dir.file("vornhold")))) << "\n";
    for (int f : r.shots) out << "shot " << f << " " << pixelsOf(shotDir + "/" + std::to_string(f) + ".png") << "\n";
    return out.str();
}

class ReplayExpect : public ::testing::TestWithParam<Replay> {};

TEST_P(ReplayExpect, MatchesTheCommittedExpectation)
{
    const Replay& r = GetParam();
    const std::string shotDir = std::string(VORNHOLD_BINARY_DIR) + "/e2e-shots/" + r.name;
    // Shots of an earlier run must go first; otherwise a shot the host fails to write would be
    // hashed from the old picture instead of reading "missing".
    std::filesystem::remove_all(shotDir);
    std::filesystem::create_directories(shotDir);
    bool saved = false;
    const std::string actual = describe(r, shotDir, saved);
    ASSERT_TRUE(saved);
    const std::string expectedPath = std::string(VORNHOLD_SOURCE_DIR) + "/tests/e2e/expected/" + r.name + ".txt";
    // Written before the comparison so that it is there to inspect when the test fails. The
    // temporary stream closes at the end of the statement.
    std::ofstream(shotDir + "/actual.txt") << actual;
    const char* update = std::getenv("VORNHOLD_UPDATE_EXPECTED");
    if (update && std::string(update) == "1") {
        std::ofstream(expectedPath) << actual;
        // Skipping also leaves the test body, so an updating run reports the replay as skipped and
        // compares nothing.
        GTEST_SKIP() << "expectation written: " << expectedPath;
    }
    std::ifstream in(expectedPath);
    ASSERT_TRUE(in) << expectedPath << " missing; run scripts/replays.sh --update";
    // The extra parentheses keep this from being parsed as a function declaration. The stream
    // iterators skip no whitespace, so line ends count in the comparison.
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(actual, expected) << "the replay " << r.name << " differs from its expectation; after a change made "
                                << "on purpose, look at " << shotDir << " and run scripts/replays.sh --update";
}

// The generator ends each test's name with the replay's own, as in
// Replays/ReplayExpect.MatchesTheCommittedExpectation/level8_gate, so that one replay can be
// picked with a filter.
INSTANTIATE_TEST_SUITE_P(Replays, ReplayExpect, ::testing::ValuesIn(replays()),
                         [](const ::testing::TestParamInfo<Replay>& i) { return std::string(i.param.name); });

}  // namespace
