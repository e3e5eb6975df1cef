// The host reads the saved progress at start: a save file in --save-dir shows in the record dump.
// Damaged saves, limit values, relative save folders and failed saves, from the outside.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "HostRun.h"
#include "ReplayChecks.h"
#include "TempDir.h"
#include "builder/SaveFile.h"

namespace {

using testsupport::readDump;

// Exit status of a short run that reads its save from saveDir and dumps the record.
int runHost(const std::string& saveDir, const std::string& dump)
{
    return testsupport::runHost("--frames 3 --save-dir '" + saveDir + "' --dump-record '" + dump + "'").status;
}

pack::SaveFile sample()
{
    pack::SaveFile s;
    for (int i = 0; i < 8; ++i) s.highScores[i] = 1000 * (i + 1);
    s.armourUpgradeLevel = 2;
    s.wingUpgradeLevel = 3;
    s.weaponUpgradeLevel = 1;
    s.coins = 98765;
    for (int i = 0; i < 24; ++i) s.levels[i] = {i < 4, i < 3 ? 1 : 0};
    for (int i = 0; i < 6; ++i) s.skillCharge[i] = 10 + i;
    s.planeUpgradeLevel[2] = 2;
    for (int i = 0; i < 15; ++i) s.achievementState[i] = i % 3;
    s.anim44Gate = 77;
    s.reserved438 = 4242;
    s.giftUnlockDate[1] = 20240611;
    return s;
}

}  // namespace

TEST(SaveE2E, SavedProgressReachesTheRecord)
{
    struct Case {
        const char* name;
        bool writeFile;
        size_t cut;  // bytes kept; 0 keeps the whole file
        std::map<std::string, std::string> expected;
    } cases[] = {
        {"full save",
         true,
         0,
         {{"coins", "98765"},
          {"highScores", "1000 2000 3000 4000 5000 6000 7000 8000"},
          {"armourUpgradeLevel", "2"},
          {"wingUpgradeLevel", "3"},
          {"planeUpgradeLevel", "0 0 2"},
          {"levelCleared", "1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
          {"achievementState", "0 1 2 0 1 2 0 1 2 0 1 2 0 1 2"},
          // Craft 5's charges are full in every run; the others come from the file.
          {"skillCharge", "60 60 12 13 14 15"},
          {"planeOwned", "1 1"},
          {"anim44Gate", "77"},
          {"reserved438", "4242"},
          {"giftUnlockDate", "0 20240611 0"}}},
        {"no save",
         false,
         0,
         {{"coins", "0"},
          {"itemStock", "2 0 1 1"},
          {"skillCharge", "60 60 0 0 0 0"},
          {"anim44Gate", "30"},
          {"teachingStep", "-1"}}},
        // Cut after item 9: the items before it are read, the others keep their start values.
        {"damaged save",
         true,
         200,
         {{"coins", "98765"},
          {"itemStock", "0 0 0 0"},
          {"levelCleared", "1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
          {"skillCharge", "60 60 0 0 0 0"},
          {"achievementState", "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
          {"teachingStep", "-1"},
          {"anim44Gate", "30"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        if (c.writeFile) {
            std::vector<unsigned char> bytes = pack::buildSaveFile(sample());
            if (c.cut) bytes.resize(c.cut);
            ASSERT_TRUE(dir.write("save/vornhold", bytes));
        }
        ASSERT_EQ(runHost(dir.file("save"), dir.file("record.txt")), 0);
        const std::map<std::string, std::string> dump = readDump(dir.file("record.txt"));
        for (const auto& [field, value] : c.expected) {
            auto it = dump.find(field);
            ASSERT_NE(it, dump.end()) << field;
            EXPECT_EQ(it->second, value) << field;
        }
        // Level 0 is open in every run.
        ASSERT_TRUE(dump.count("levelOpen"));
        EXPECT_EQ(dump.at("levelOpen").substr(0, 1), "1");
    }
}

namespace {

// Runs the host with the working folder set to cwd.
testsupport::HostRun runIn(const std::string& cwd, const std::string& args)
{
    const std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(cwd);
    testsupport::HostRun r = testsupport::runHost(args);
    std::filesystem::current_path(was);
    return r;
}

}  // namespace

// A relative save folder is the working folder's: the save there is read.
TEST(SaveE2E, RelativeAndAbsoluteSaveFolders)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.write("work/save/vornhold", pack::buildSaveFile(sample())));
    for (const std::string& saveDir : {std::string("save"), std::string("./save/"), dir.file("work/save")}) {
        SCOPED_TRACE(saveDir);
        const testsupport::HostRun r = runIn(
            dir.file("work"), "--frames 3 --save-dir '" + saveDir + "' --dump-record '" + dir.file("r.txt") + "'");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(readDump(dir.file("r.txt"))["coins"], "98765");
    }
}

// Every value at the integer limits: the level loads and plays (the sanitizer build stops at
// any overflow) with the values bounded to what the game reaches.
TEST(SaveE2E, LimitValuesPlayALevel)
{
    for (int32_t extreme : {INT32_MAX, INT32_MIN}) {
        SCOPED_TRACE(extreme);
        pack::SaveFile s;
        for (int32_t& v : s.highScores) v = extreme;
        s.armourUpgradeLevel = s.wingUpgradeLevel = s.shieldUpgradeLevel = s.weaponUpgradeLevel = extreme;
        s.coins = s.score = extreme;
        for (int32_t& v : s.itemStock) v = extreme;
        for (auto& l : s.levels) l = {true, extreme};
        for (int32_t& v : s.skillCharge) v = extreme;
        for (int32_t& v : s.planeUpgradeLevel) v = extreme;
        for (int32_t& v : s.achievementState) v = extreme;
        s.teachingStep = s.lotteryTickets = s.killsType30 = s.killsType35 = s.rushCount = s.item0Uses = s.anim44Gate =
            extreme;
        testsupport::TempDir dir;
        ASSERT_TRUE(dir.write("vornhold", pack::buildSaveFile(s)));
        const testsupport::HostRun r = testsupport::runHost("--level 0 --frames 400 --save-dir '" + dir.path() +
                                                            "' --dump-record '" + dir.file("r.txt") + "'");
        ASSERT_EQ(r.status, 0) << r.err;
        auto dump = readDump(dir.file("r.txt"));
        const bool high = extreme > 0;
        EXPECT_EQ(dump["shieldUpgradeLevel"], high ? "3" : "0");
        EXPECT_EQ(dump["planeUpgradeLevel"], high ? "2 2 2" : "0 0 0");
        EXPECT_EQ(dump["coins"], high ? "999999999" : "0");
        EXPECT_EQ(dump["shieldHits"], high ? "10" : "5");
    }
}

// A save that fails tells the player, in a line that names the file and the cause.
TEST(SaveE2E, FailedSaveIsToldToThePlayer)
{
    testsupport::TempDir dir;
    pack::SaveFile s;
    s.teachingStep = 28;
    s.itemStock[0] = 3;  // the replay's three bombs
    s.levels[0].open = true;
    s.planeOwned = {1, 1};
    for (int32_t& u : s.secondSkillUnlocked) u = 1;
    ASSERT_TRUE(dir.write("vornhold", pack::buildSaveFile(s)));
    std::filesystem::create_directory(dir.file("vornhold.tmp"));
    // Level 0 played to its result screen, which saves.
    const testsupport::HostRun r = testsupport::runHost("--save-dir '" + dir.path() +
                                                        "' --level 0 --frames 4500 --input '" VORNHOLD_SOURCE_DIR
                                                        "/tests/e2e/data/level_end_level0.txt'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("vornhold: Your progress could not be saved to \"" + dir.file("vornhold") +
                         "\": cannot create \"" + dir.file("vornhold.tmp") + "\": File exists"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(testsupport::readAll(dir.file("vornhold")), pack::buildSaveFile(s));
}

// What a run gains stops at the bound that reading the save gives it, so that a relaunch
// finds what the run ended with: an award claimed over 999,999,000 coins, kills over a score
// near the bound.
TEST(SaveE2E, GainsStopWhereTheSaveIsReadBack)
{
    struct Case {
        const char* name;
        std::function<pack::SaveFile()> save;
        const char* args;
        const char* script;  // under tests/e2e/data/
        int frames;
        const char* field;
    } cases[] = {
        {"an award claimed",
         [] {
             pack::SaveFile s;
             s.coins = 999999000;
             s.teachingStep = -1;
             return s;
         },
         "--switches 10000000000", "achievement_claim.txt", 480, "coins"},
        {"kills in endless mode",
         [] {
             pack::SaveFile s = testsupport::playerAt(12);
             s.score = 999999990;
             return s;
         },
         "--level 36", "endless_to_shop.txt", 1500, "score"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        ASSERT_TRUE(dir.write("vornhold", pack::buildSaveFile(c.save())));
        const testsupport::HostRun played = testsupport::runHost(
            "--save-dir '" + dir.path() + "' " + c.args + " --frames " + std::to_string(c.frames) + " --input '" +
            VORNHOLD_SOURCE_DIR "/tests/e2e/data/" + c.script + "' --dump-record '" + dir.file("played.txt") + "'");
        ASSERT_EQ(played.status, 0) << played.err;
        EXPECT_EQ(readDump(dir.file("played.txt"))[c.field], "999999999");

        const testsupport::HostRun again = testsupport::runHost("--frames 3 --save-dir '" + dir.path() +
                                                                "' --dump-record '" + dir.file("again.txt") + "'");
        ASSERT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(readDump(dir.file("again.txt"))[c.field], "999999999");
        EXPECT_EQ(again.err.find("values beyond what the game reaches were bounded"), std::string::npos) << again.err;
    }
}

namespace {

size_t countOf(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

}  // namespace

// --save-dir naming a file: said once, the player told once, nothing called damaged or kept.
TEST(SaveE2E, ASaveFolderThatIsAFile)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.write("plain", std::vector<unsigned char>{'x'}));
    // The award claim saves.
    const testsupport::HostRun r =
        testsupport::runHost("--save-dir '" + dir.file("plain") +
                             "' --switches 10000000000 --frames 480 --input '" VORNHOLD_SOURCE_DIR
                             "/tests/e2e/data/achievement_claim.txt' --dump-record '" +
                             dir.file("r.txt") + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readDump(dir.file("r.txt"))["coins"], "2000");
    EXPECT_EQ(countOf(r.err, "the save folder \"" + dir.file("plain") +
                                 "/\" is not a folder: progress is neither "
                                 "read nor saved"),
              1u)
        << r.err;
    EXPECT_EQ(countOf(r.err, "Your progress could not be saved"), 1u) << r.err;
    for (const char* misleading : {"damaged", "could not be kept", "is replaced", "no saved progress found"})
        EXPECT_EQ(r.err.find(misleading), std::string::npos) << misleading << "\n" << r.err;
    EXPECT_EQ(testsupport::readAll(dir.file("plain")), std::vector<unsigned char>{'x'});
}
