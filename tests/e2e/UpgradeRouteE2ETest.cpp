// The upgrade screen and the level selection played by the host with committed input scripts:
// reached from the pause menu (start goes on to the level selection, a level there starts its
// loading screen and the battle) and from the battle's own upgrade button (start goes straight
// back into the battle with the bought shield on the craft). A save of a campaign under way.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "HostRun.h"
#include "ReplayChecks.h"
#include "TempDir.h"
#include "builder/SaveFile.h"
#include "engine/Texture.h"

namespace {

using testsupport::be32;
using testsupport::dumpItem;
using testsupport::HostRun;
using testsupport::readDump;
using testsupport::runHost;
using testsupport::screensOf;

const std::string kData = VORNHOLD_SOURCE_DIR "/tests/e2e/data/";

// Levels 0 to 5 open, 0, 1 and 3 cleared, 45000 coins, past the tutorial.
pack::SaveFile campaignUnderWay()
{
    pack::SaveFile s = testsupport::campaignUnderWay();
    s.itemStock[0] = 3;
    return s;
}

struct Rgb {
    int r, g, b;
};
Rgb pixel(const eng::ImageData& img, int x, int y)
{
    const uint8_t* p = testsupport::pixelAt(img, x, y);
    if (!p) return {-1, -1, -1};
    return {p[0], p[1], p[2]};
}
bool near(Rgb a, Rgb b) { return std::abs(a.r - b.r) < 24 && std::abs(a.g - b.g) < 24 && std::abs(a.b - b.b) < 24; }

}  // namespace

TEST(UpgradeRouteE2E, FromThePauseThroughTheUpgradeScreenAndTheLevelSelectionIntoLevelFive)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(testsupport::writeSave(dir.file("vornhold"), campaignUnderWay()));
    const HostRun run = runHost("--save-dir '" + dir.path() + "' --level 0 --frames 700 --trace --input '" + kData +
                                "upgrade_from_pause.txt' --screenshot '" + dir.file("sel.png") +
                                "@430' --dump-record '" + dir.file("record.txt") + "'");
    ASSERT_EQ(run.status, 0) << run.out;
    // Loading, battle, pause, upgrade screen, level selection, level 5's loading screen, battle.
    EXPECT_EQ(screensOf(run.out), (std::vector<int>{3, 4, 15, 8, 19, 3, 4})) << run.out;
    const auto dump = readDump(dir.file("record.txt"));
    EXPECT_EQ(dumpItem(dump, "curLevelId"), 5);
    EXPECT_EQ(dumpItem(dump, "armourUpgradeLevel"), 1);
    EXPECT_EQ(dumpItem(dump, "shieldUpgradeLevel"), 1);
    EXPECT_EQ(dumpItem(dump, "coins"), 25000);
    EXPECT_EQ(dumpItem(dump, "shieldHits"), 6);  // the new level's craft carries the bought shield
    // The start button saved before the level selection read the save back.
    const std::vector<unsigned char> save = testsupport::readAll(dir.file("vornhold"));
    ASSERT_EQ(save.size(), 425u);
    EXPECT_EQ(be32(save, 36), 1);      // armour
    EXPECT_EQ(be32(save, 44), 1);      // shield
    EXPECT_EQ(be32(save, 48), 25000);  // coins

    // The level selection as drawn: cleared nodes 0 and 1 (gold frame and star), level 2 marked
    // as the next one (a blue frame in a cyan ring), level 5 open, level 6 locked and not drawn.
    const eng::ImageData shot = testsupport::readPng(dir.file("sel.png"));
    ASSERT_FALSE(shot.empty());
    const Rgb gold{0xe0, 0xb0, 0x40}, star{0xff, 0xd0, 0x40}, blue{0x6a, 0xa0, 0xd8};
    // The left side of each node's frame, and its middle.
    EXPECT_TRUE(near(pixel(shot, 72 - 31, 128), gold));
    EXPECT_TRUE(near(pixel(shot, 162 - 31, 128), gold));
    EXPECT_TRUE(near(pixel(shot, 162, 128), star));
    EXPECT_TRUE(near(pixel(shot, 252 - 31, 128), blue));
    // The ring pulses between two sizes; either way it lights the sky just outside the node.
    const Rgb ring = pixel(shot, 252 - 38, 128), sky = pixel(shot, 252 - 38, 186);
    EXPECT_GT(ring.g, sky.g + 60) << ring.r << " " << ring.g << " " << ring.b;
    EXPECT_GT(ring.b, sky.b + 60);
    EXPECT_TRUE(near(pixel(shot, 72 - 31, 238), blue));
    const Rgb locked = pixel(shot, 72 - 31, 348);
    EXPECT_LT(locked.r + locked.g + locked.b, 3 * 110) << "level 6 is drawn";
}

TEST(UpgradeRouteE2E, TheBattlesUpgradeButtonReturnsToTheBattleWithTheShieldOnTheCraft)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(testsupport::writeSave(dir.file("vornhold"), campaignUnderWay()));
    const HostRun run = runHost("--save-dir '" + dir.path() + "' --level 0 --frames 420 --trace --input '" + kData +
                                "upgrade_from_battle.txt' --dump-record '" + dir.file("record.txt") + "'");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(screensOf(run.out), (std::vector<int>{3, 4, 8, 4})) << run.out;
    const auto dump = readDump(dir.file("record.txt"));
    EXPECT_EQ(dumpItem(dump, "curLevelId"), 0);
    EXPECT_EQ(dumpItem(dump, "shieldUpgradeLevel"), 1);
    EXPECT_EQ(dumpItem(dump, "coins"), 35000);
    EXPECT_EQ(dumpItem(dump, "shieldHits"), 6);  // 5 from the level load, 2 x (1 + 2) once applied
    const std::vector<unsigned char> save = testsupport::readAll(dir.file("vornhold"));
    ASSERT_EQ(save.size(), 425u);
    EXPECT_EQ(be32(save, 44), 1);
    EXPECT_EQ(be32(save, 48), 35000);
}
