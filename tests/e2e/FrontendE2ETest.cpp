// The screens that only a level script opens, reached in play from the demo levels by the host
// with committed input scripts: the options panel, help and the quiz of level 3, the sound
// settings and the ranking of level 4, and the start logo.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "HostRun.h"
#include "ReplayChecks.h"
#include "TempDir.h"
#include "engine/Texture.h"

namespace {

using testsupport::HostRun;
using testsupport::readPng;
using testsupport::runHost;

const std::string kData = VORNHOLD_SOURCE_DIR "/tests/e2e/data/";

// The pixel at (x, y) is within 24 of the colour in each channel.
::testing::AssertionResult near(const eng::ImageData& img, int x, int y, int r, int g, int b)
{
    const uint8_t* p = testsupport::pixelAt(img, x, y);
    if (!p) return ::testing::AssertionFailure() << "no pixel " << x << "," << y;
    if (std::abs(p[0] - r) <= 24 && std::abs(p[1] - g) <= 24 && std::abs(p[2] - b) <= 24)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << int(p[0]) << " " << int(p[1]) << " "
                                         << int(p[2]);
}

// The first frame that shows the screen.
int frameOf(const HostRun& run, int screen) { return testsupport::firstFrameOf(testsupport::traceOf(run.out), screen, -1); }

}  // namespace

// Options panel -> help -> options panel -> battle -> quiz -> result. The question is the
// seeded run's question 4, whose right answer is B and whose reward is slot 2.
TEST(FrontendE2E, LevelThreeOpensTheOptionsHelpAndTheQuiz)
{
    testsupport::TempDir dir;
    const HostRun run = runHost("--save-dir '" + dir.path() + "' --level 3 --frames 975 --trace --input '" + kData +
                                "frontend_level3.txt' --screenshot '" + dir.file("help.png") + "@180' --screenshot '" +
                                dir.file("options.png") + "@173' --screenshot '" + dir.file("verdict.png") +
                                "@940' --dump-record '" + dir.file("record.txt") + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(testsupport::screensOf(run.out), (std::vector<int>{3, 4, 5, 12, 9, 12, 4, 5, 20, 7})) << run.out;
    EXPECT_EQ(frameOf(run, 12), 169);
    EXPECT_EQ(frameOf(run, 9), 176);

    // The options panel's sound switch (green: sound on) and its red back button.
    const eng::ImageData options = readPng(dir.file("options.png"));
    EXPECT_TRUE(near(options, 370, 180, 0x30, 0xa0, 0x60));
    EXPECT_TRUE(near(options, 370, 410, 0xb0, 0x30, 0x30));
    // The help picture's back button in the lower right corner.
    EXPECT_TRUE(near(readPng(dir.file("help.png")), 800, 510, 0xb0, 0x30, 0x30));
    // The right answer's panel (green border), not the wrong one's (red).
    EXPECT_TRUE(near(readPng(dir.file("verdict.png")), 191, 400, 0x60, 0xd0, 0x90));

    const auto dump = testsupport::readDump(dir.file("record.txt"));
    EXPECT_EQ(dump.at("questionReward"), "0 0 1 0 0 0 0");
}

// The sound settings: the effects volume dragged full up; leaving returns to the battle, not to
// the scripted sequence that opened the screen. The ranking half way back to the battle too.
TEST(FrontendE2E, LevelFourOpensTheSoundSettingsAndTheRanking)
{
    testsupport::TempDir dir;
    const HostRun run = runHost("--save-dir '" + dir.path() + "' --level 4 --frames 715 --trace --input '" + kData +
                                "frontend_level4.txt' --screenshot '" + dir.file("music.png") + "@180' --dump-record '" +
                                dir.file("record.txt") + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<int> s = testsupport::screensOf(run.out);
    EXPECT_EQ(s, (std::vector<int>{3, 4, 5, 10, 4, 5, 13, 4})) << run.out;
    EXPECT_EQ(frameOf(run, 10), 169);
    EXPECT_EQ(frameOf(run, 13), 485);
    const auto dump = testsupport::readDump(dir.file("record.txt"));
    EXPECT_EQ(dump.at("effectsVolume"), "1");
    EXPECT_EQ(dump.at("musicVolume"), "0.5");
    // The effects knob at the right end of its track; the music knob half way along its own.
    const eng::ImageData music = readPng(dir.file("music.png"));
    EXPECT_TRUE(near(music, 615, 290, 0xe8, 0xec, 0xf4));
    EXPECT_TRUE(near(music, 500, 210, 0xe8, 0xec, 0xf4));
    EXPECT_TRUE(near(music, 560, 210, 85, 82, 91));
}

// With platform switch 0 the run starts on the logo, which gives way to the main menu in frame
// 122.
TEST(FrontendE2E, LogoThenTheMainMenu)
{
    testsupport::TempDir dir;
    const HostRun run = runHost("--save-dir '" + dir.path() + "' --switches 10000000000 --frames 130 --trace --screenshot '" +
                                dir.file("logo.png") + "@60'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(testsupport::traceOf(run.out), (std::vector<std::pair<int, int>>{{1, 1}, {122, 2}})) << run.out;
    // The emblem's dark face and its gold rim, centred on the screen.
    const eng::ImageData logo = readPng(dir.file("logo.png"));
    EXPECT_TRUE(near(logo, 480, 150, 0x1c, 0x2c, 0x5c));
    EXPECT_TRUE(near(logo, 480, 122, 0xf0, 0xc8, 0x60));
}
