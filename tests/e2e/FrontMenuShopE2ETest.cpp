// The demo game from its logo to level 0, all from touches of a committed input script: the
// main menu with the daily sign-in (streak day 3) and the daily gift, the craft shop with an
// upgrade of craft 5, the upgrade screen, the level selection and level 0's loading screen and
// battle. Screenshots of every screen are probed at chosen pixels; the record and the saved
// progress hold what was claimed and bought.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "HostRun.h"
#include "ReplayChecks.h"
#include "TempDir.h"
#include "builder/SaveFile.h"
#include "engine/Texture.h"

namespace {

const char* const kScript = VORNHOLD_SOURCE_DIR "/tests/e2e/data/front_menu_shop.txt";

using testsupport::dumpItem;
using testsupport::HostRun;
using testsupport::readDump;
using testsupport::runHost;
using testsupport::traceOf;

// Past the tutorial with level 0 open, 2500 coins, signed in yesterday on streak day 2 and the
// last daily gift taken the day before.
pack::SaveFile signedInYesterday()
{
    pack::SaveFile s = testsupport::pastTutorial();
    s.coins = 2500;
    s.itemStock[0] = 1;
    s.levels[0].open = true;
    s.lastSignInDate = 20191231;
    s.signInStreak = 2;
    s.signInCount = 4;
    s.dailyGiftDate = 20191231;
    return s;
}

struct Shot {
    const char* name;
    int frame;
};
const Shot kShots[] = {
    {"signin", 140},        {"signin_claimed", 160}, {"gift", 180},    {"menu", 200},   {"shop", 240},
    {"shop_upgraded", 260}, {"shop_craft6", 280},    {"upgrade", 330}, {"levels", 370}, {"battle", 560},
};

struct Probe {
    const char* shot;
    int x, y;
    uint32_t rgb;  // 0xRRGGBB
    const char* what;
};
// Fills of the drawn panels and buttons, clear of borders and captions, and the shown craft's name.
const Probe kProbes[] = {
    {"signin", 250, 250, 0x1b2744, "day 1's tile, taken: tinted"},
    {"signin", 446, 250, 0x305080, "day 3's tile, waiting"},
    {"signin", 411, 366, 0x30a060, "the claim button"},
    {"signin_claimed", 446, 250, 0x1b2744, "day 3's tile, taken"},
    {"signin_claimed", 501, 243, 0x20a040, "day 3's check mark"},
    {"gift", 400, 380, 0x30a060, "the gift's claim button"},
    {"menu", 372, 114, 0x30a060, "the start button"},
    {"menu", 372, 454, 0xb03030, "the exit button"},
    {"shop", 26, 18, 0xb03030, "the menu button"},
    {"shop", 440, 79, 0xa0c8f0, "craft 5's name, shown large"},
    {"shop", 578, 148, 0x3070c0, "craft 5's level 1 box"},
    {"shop", 718, 229, 0xc08030, "the upgrade button"},
    {"shop_upgraded", 718, 229, 0xc08030, "the upgrade button, for level 3"},
    {"shop_craft6", 588, 79, 0xa0f0b0, "craft 6's name, shown large"},
    {"shop_craft6", 578, 148, 0x308040, "craft 6's level 1 box"},
};

}  // namespace

TEST(FrontMenuShopE2E, FromTheLogoThroughTheMenuAndTheShopToLevelZero)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(testsupport::writeSave(dir.file("vornhold"), signedInYesterday()));
    std::string shots;
    for (const Shot& s : kShots)
        shots += " --screenshot '" + dir.file(std::string(s.name) + ".png") + "@" + std::to_string(s.frame) + "'";
    const HostRun run =
        runHost("--save-dir '" + dir.path() + "' --switches 11010000000 --frames 560 --trace --input '" + kScript +
                "' --dump-record '" + dir.file("record.txt") + "'" + shots);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    if (const char* keep = std::getenv("VORNHOLD_E2E_SHOTS")) {
        for (const Shot& s : kShots)
            std::filesystem::copy_file(dir.file(std::string(s.name) + ".png"),
                                       std::string(keep) + "/" + s.name + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
    }

    // The screens, each built in the frame of the release that asked for it.
    const std::vector<std::pair<int, int>> expected = {{1, 1}, {122, 2}, {211, 18}, {301, 8}, {341, 19}, {381, 3}};
    const auto trace = traceOf(run.out);
    ASSERT_GE(trace.size(), expected.size() + 1) << run.out;
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(trace[i], expected[i]) << i;
    EXPECT_EQ(trace[expected.size()].second, 4) << "the battle follows the loading screen";

    for (const Probe& p : kProbes) {
        SCOPED_TRACE(std::string(p.shot) + ": " + p.what);
        const eng::ImageData img = testsupport::readPng(dir.file(std::string(p.shot) + ".png"));
        ASSERT_FALSE(img.empty());
        const uint8_t* px = testsupport::pixelAt(img, p.x, p.y);
        ASSERT_NE(px, nullptr);
        EXPECT_NEAR(px[0], int(p.rgb >> 16), 3);
        EXPECT_NEAR(px[1], int((p.rgb >> 8) & 0xff), 3);
        EXPECT_NEAR(px[2], int(p.rgb & 0xff), 3);
    }

    // 2500 + 10000 (day 3) + 200 (the gift) - 1000 (craft 5 to level 1).
    const auto dump = readDump(dir.file("record.txt"));
    EXPECT_EQ(dumpItem(dump, "coins"), 11700);
    EXPECT_EQ(dumpItem(dump, "signInStreak"), 3);
    EXPECT_EQ(dumpItem(dump, "signInDay"), 4);
    EXPECT_EQ(dumpItem(dump, "signInCount"), 5);
    EXPECT_EQ(dumpItem(dump, "lastSignInDate"), 20200101);
    EXPECT_EQ(dumpItem(dump, "dailyGiftDate"), 20200101);
    EXPECT_EQ(dumpItem(dump, "signInPending"), 0);
    EXPECT_EQ(dumpItem(dump, "dailyGiftPending"), 0);
    EXPECT_EQ(dumpItem(dump, "planeUpgradeLevel", 0), 1);
    EXPECT_EQ(dumpItem(dump, "planeUpgradeLevel", 1), 0);
    EXPECT_EQ(dumpItem(dump, "curPlaneId"), 5);
    EXPECT_EQ(dumpItem(dump, "curLevelId"), 0);
    EXPECT_EQ(dumpItem(dump, "foreverMode"), 0);
    EXPECT_EQ(dumpItem(dump, "scoreRank"), -1);

    // The saved progress, read back by a second start (without switch 3: no sign-in check).
    const HostRun again =
        runHost("--save-dir '" + dir.path() + "' --frames 2 --dump-record '" + dir.file("again.txt") + "'");
    ASSERT_EQ(again.status, 0);
    const auto saved = readDump(dir.file("again.txt"));
    EXPECT_EQ(dumpItem(saved, "signInStreak"), 3);
    EXPECT_EQ(dumpItem(saved, "signInCount"), 5);
    EXPECT_EQ(dumpItem(saved, "lastSignInDate"), 20200101);
    EXPECT_EQ(dumpItem(saved, "dailyGiftDate"), 20200101);
    EXPECT_EQ(dumpItem(saved, "itemStock", 0), 2);
    EXPECT_EQ(dumpItem(saved, "itemStock", 1), 2);
    EXPECT_EQ(dumpItem(saved, "planeUpgradeLevel", 0), 1);
}

// The back key on the main menu leaves the game at once, through the game's own exit call.
TEST(FrontMenuShopE2E, BackOnTheMainMenuEndsTheProgram)
{
    testsupport::TempDir dir;
    const std::string script = dir.file("back.txt");
    ASSERT_TRUE(dir.write("back.txt", std::string("30 back\n")));
    // A screenshot asked for a later frame shows where the run stopped.
    const HostRun run =
        runHost("--save-dir '" + dir.path() + "' --frames 200 --trace --input '" + script + "' --screenshot '" +
                dir.file("late.png") + "@100' --dump-record '" + dir.file("record.txt") + "'");
    EXPECT_EQ(testsupport::screensOf(run.out), std::vector<int>{2});
    EXPECT_NE(testsupport::readLog(dir.path()).find("start call sms_exitGame"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("(ran 30 frames)"), std::string::npos) << run.err;
    EXPECT_FALSE(readDump(dir.file("record.txt")).empty());
}

// In a window, a close request (SDL turns SIGTERM into the same quit event as the window's close
// button) ends the frame loop and the program exits normally: the record dump is written and the
// exit status is 0.
TEST(FrontMenuShopE2E, ClosingTheWindowEndsTheProgramCleanly)
{
    testsupport::TempDir dir;
    const std::string out = dir.file("out.txt"), dump = dir.file("record.txt"), save = dir.path();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!freopen(out.c_str(), "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
        execl(VORNHOLD_HOST, VORNHOLD_HOST, "--save-dir", save.c_str(), "--trace", "--dump-record", dump.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // Wait for the main menu, then ask the window to close.
    bool menu = false;
    for (int i = 0; i < 200 && !menu; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::vector<unsigned char> text = testsupport::readAll(out);
        menu = std::string(text.begin(), text.end()).find("screen 2") != std::string::npos;
    }
    EXPECT_TRUE(menu);
    kill(pid, SIGTERM);
    int status = -1;
    pid_t done = 0;
    for (int i = 0; i < 200 && done == 0; ++i) {
        done = waitpid(pid, &status, WNOHANG);
        if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the host did not end after the close request";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(readDump(dump).empty());
}
