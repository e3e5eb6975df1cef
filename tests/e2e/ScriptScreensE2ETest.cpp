// The screens that only a level script opens, reached in play from the demo levels by the host
// with committed input scripts: the options panel, help and the quiz of level 3, the sound
// settings and the ranking of level 4.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HostRun.h"
#include "ReplayChecks.h"
#include "TempDir.h"
#include "engine/Texture.h"

namespace {

using testsupport::HostRun;
using testsupport::pixelNear;
using testsupport::readPng;
using testsupport::runHost;

const std::string kData = VORNHOLD_SOURCE_DIR "/tests/e2e/data/";

// The first frame that shows the screen.
int frameOf(const HostRun& run, int screen)
{
    return testsupport::firstFrameOf(testsupport::traceOf(run.out), screen, -1);
}

}  // namespace

// Options panel -> help -> options panel -> battle -> quiz -> result. The question is the
// seeded run's question 4, whose right answer is B and whose reward is slot 2.
TEST(ScriptScreensE2E, LevelThreeOpensTheOptionsHelpAndTheQuiz)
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
    EXPECT_TRUE(pixelNear(options, 370, 180, 0x30, 0xa0, 0x60));
    EXPECT_TRUE(pixelNear(options, 370, 410, 0xb0, 0x30, 0x30));
    // The help picture's back button in the lower right corner.
    EXPECT_TRUE(pixelNear(readPng(dir.file("help.png")), 800, 510, 0xb0, 0x30, 0x30));
    // The right answer's panel (green border), not the wrong one's (red).
    EXPECT_TRUE(pixelNear(readPng(dir.file("verdict.png")), 191, 400, 0x60, 0xd0, 0x90));

    const auto dump = testsupport::readDump(dir.file("record.txt"));
    EXPECT_EQ(dump.at("questionReward"), "0 0 1 0 0 0 0");
}

// The sound settings: the effects volume dragged full up; leaving returns to the battle, not to
// the scripted sequence that opened the screen. The ranking half way back to the battle too.
TEST(ScriptScreensE2E, LevelFourOpensTheSoundSettingsAndTheRanking)
{
    testsupport::TempDir dir;
    const HostRun run = runHost("--save-dir '" + dir.path() + "' --level 4 --frames 715 --trace --input '" + kData +
                                "frontend_level4.txt' --screenshot '" + dir.file("music.png") +
                                "@180' --dump-record '" + dir.file("record.txt") + "'");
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
    EXPECT_TRUE(pixelNear(music, 900, 298, 0xe8, 0xec, 0xf4));
    EXPECT_TRUE(pixelNear(music, 784, 214, 0xe8, 0xec, 0xf4));
    EXPECT_TRUE(pixelNear(music, 850, 202, 85, 82, 91));
}
