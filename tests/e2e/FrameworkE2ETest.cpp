// The host program run headless from the outside: first screens, trace lines and record dump.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HostRun.h"
#include "TempDir.h"

using testsupport::HostRun;
using testsupport::readDump;
using testsupport::runHost;
using testsupport::traceOf;

TEST(FrameworkE2E, LogoFirstThenTheMainMenuAfter121Frames)
{
    testsupport::TempDir dir;
    const HostRun r = runHost("--save-dir '" + dir.path() + "' --switches 10000000000 --frames 130 --trace");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<std::pair<int, int>> expected = {{1, 1}, {122, 2}};
    EXPECT_EQ(traceOf(r.out), expected) << r.out;
}

TEST(FrameworkE2E, MainMenuFirstWithoutTheLogoSwitch)
{
    testsupport::TempDir dir;
    const std::string dump = dir.file("record.txt");
    const HostRun r = runHost("--save-dir '" + dir.path() + "' --switches 00000000000 --frames 130 --trace "
                          "--size 1280x720 --dump-record '" + dump + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<std::pair<int, int>> expected = {{1, 2}};
    EXPECT_EQ(traceOf(r.out), expected) << r.out;

    const auto fields = readDump(dump);
    EXPECT_EQ(fields.size(), 172u);  // one line per field of the record
    EXPECT_EQ(fields.at("curState"), "2");
    EXPECT_EQ(fields.at("sdkSwitches"), "0 0 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(fields.at("itemStock"), "2 0 1 1");
    EXPECT_EQ(fields.at("touchScaleX"), "1.33333");
    EXPECT_EQ(fields.at("musicOn"), "1");
}

TEST(FrameworkE2E, MuteTurnsTheSoundSwitchesOffOnTheMainMenu)
{
    testsupport::TempDir dir;
    const std::string dump = dir.file("record.txt");
    const HostRun r = runHost("--save-dir '" + dir.path() + "' --mute --frames 3 --dump-record '" + dump + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto fields = readDump(dump);
    EXPECT_EQ(fields.at("musicOn"), "0");
    EXPECT_EQ(fields.at("effectsOn"), "0");
}

TEST(FrameworkE2E, SameRunGivesTheSameRecord)
{
    testsupport::TempDir dir;
    const std::string a = dir.file("a.txt"), b = dir.file("b.txt");
    ASSERT_EQ(runHost("--save-dir '" + dir.path() + "' --switches 1 --frames 40 --dump-record '" + a + "'").status, 0);
    ASSERT_EQ(runHost("--save-dir '" + dir.path() + "' --switches 1 --frames 40 --dump-record '" + b + "'").status, 0);
    EXPECT_EQ(readDump(a), readDump(b));
    EXPECT_FALSE(readDump(a).empty());
}
