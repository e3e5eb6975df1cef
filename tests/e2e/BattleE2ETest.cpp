// The host run headless into a battle with --level and a committed input script: loading, the
// fly-in, moving, aiming, items and kills, repeated byte for byte.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "HostRun.h"
#include "ReplayChecks.h"
#include "TempDir.h"
#include "builder/SaveFile.h"

namespace {

const char* const kScript = VORNHOLD_SOURCE_DIR "/tests/e2e/data/battle_level0.txt";
// A clock start whose random draws let a kill drop crystals onto the craft.
const char* const kSeed = "1577836900";

using testsupport::dumpItem;
using testsupport::HostRun;
using testsupport::readDump;
using testsupport::runHost;
using testsupport::screensOf;

// A player past the tutorial, so that the item buttons answer in level 0.
pack::SaveFile withItems()
{
    pack::SaveFile s = testsupport::pastTutorial();
    s.itemStock[0] = 2;
    s.itemStock[2] = 1;
    s.itemStock[3] = 1;
    s.levels[0].open = true;
    return s;
}

struct BattleRun {
    HostRun host;
    std::map<std::string, std::string> dump;
    std::string dumpText;
    std::vector<unsigned char> shot;
};

BattleRun runBattle()
{
    BattleRun b;
    testsupport::TempDir dir;
    EXPECT_TRUE(testsupport::writeSave(dir.file("vornhold"), withItems()));
    b.host = runHost("--save-dir '" + dir.path() + "' --seed " + kSeed + " --level 0 --frames 1800 --trace --input '" +
                     kScript + "' --screenshot '" + dir.file("shot.png") + "@700' --dump-record '" +
                     dir.file("record.txt") + "'");
    b.dump = readDump(dir.file("record.txt"));
    const std::vector<unsigned char> text = testsupport::readAll(dir.file("record.txt"));
    b.dumpText.assign(text.begin(), text.end());
    b.shot = testsupport::readAll(dir.file("shot.png"));
    return b;
}

}  // namespace

TEST(BattleE2E, LevelZeroIsLoadedFlownAimedBombedAndScored)
{
    const BattleRun b = runBattle();
    ASSERT_EQ(b.host.status, 0) << b.host.out;
    // The loading screen, then the battle with its scripted sequences and talks; the craft
    // survives, so the battle never leaves for another screen.
    const std::vector<int> screens = screensOf(b.host.out);
    ASSERT_GE(screens.size(), 2u) << b.host.out;
    EXPECT_EQ(screens[0], 3);
    EXPECT_EQ(screens[1], 4);
    for (int s : screens) EXPECT_TRUE(s == 3 || s == 4 || s == 5 || s == 6) << b.host.out;
    EXPECT_EQ(dumpItem(b.dump, "curLevelId"), 0);
    EXPECT_GE(dumpItem(b.dump, "item0Uses"), 1);
    EXPECT_GE(dumpItem(b.dump, "bombsUsed"), 1);
    EXPECT_EQ(dumpItem(b.dump, "itemStock"), 1);  // the first of the four: item 0 spent once
    EXPECT_GT(dumpItem(b.dump, "levelKills"), 0);
    EXPECT_GT(dumpItem(b.dump, "score"), 0);
    EXPECT_GT(dumpItem(b.dump, "coins"), 0);
    EXPECT_FALSE(b.shot.empty());
}

TEST(BattleE2E, TheSameRunTwiceGivesTheSameDumpAndScreenshot)
{
    const BattleRun a = runBattle();
    const BattleRun b = runBattle();
    ASSERT_EQ(a.host.status, 0);
    ASSERT_EQ(b.host.status, 0);
    ASSERT_FALSE(a.dumpText.empty());
    EXPECT_EQ(a.dumpText, b.dumpText);
    ASSERT_FALSE(a.shot.empty());
    EXPECT_TRUE(a.shot == b.shot);
}

TEST(BattleE2E, LevelOptionRefusesLevelsThatDoNotExist)
{
    for (const char* bad : {"24", "-1", "35", "37", "x"}) {
        const HostRun r = runHost(std::string("--level ") + bad + " --frames 1");
        EXPECT_EQ(r.status, 2) << bad;
    }
}
