// The host reads the saved progress at start: a save file in --save-dir shows in the record dump.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "HostRun.h"
#include "TempDir.h"
#include "builder/SaveFile.h"

namespace {

using testsupport::readDump;

// Exit status of a short run that reads its save from saveDir and dumps the record.
int runHost(const std::string& saveDir, const std::string& dump) {
    return testsupport::runHost("--frames 3 --save-dir '" + saveDir + "' --dump-record '" + dump + "'").status;
}

pack::SaveFile sample() {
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

TEST(SaveE2E, SavedProgressReachesTheRecord) {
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
        {"no save", false, 0, {{"coins", "0"}, {"itemStock", "2 0 1 1"}, {"skillCharge", "60 60 0 0 0 0"},
                               {"anim44Gate", "30"}, {"teachingStep", "-1"}}},
        {"damaged save", true, 200, {{"coins", "0"}, {"itemStock", "2 0 1 1"}, {"anim44Gate", "30"}}},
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
