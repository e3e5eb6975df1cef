// Every screen and every level of the game, started by the host, finds every file it reads in
// the demo pack. The file service and the loaders name a package file ("GameRes/...",
// "gui_pic/...", "music/...") only when they cannot read it, so any such log line fails.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "HostRun.h"
#include "ReplayChecks.h"
#include "TempDir.h"
#include "builder/SaveFile.h"

namespace {

using testsupport::HostRun;

std::vector<std::string> complaints(const std::string& log)
{
    std::vector<std::string> out;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        for (const char* folder : {"GameRes/", "gui_pic/", "music/"})
            if (line.find(folder) != std::string::npos) {
                out.push_back(line);
                break;
            }
    return out;
}

void expectEveryFileFound(const std::string& args)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.write("vornhold", pack::buildSaveFile(testsupport::playerAt(23))));
    const HostRun run = testsupport::runHost("--save-dir '" + dir.path() + "' " + args);
    ASSERT_EQ(run.status, 0) << run.err;
    for (const std::string& line : complaints(run.err)) ADD_FAILURE() << line;
}

class EveryScreen : public ::testing::TestWithParam<int> {};
class EveryLevel : public ::testing::TestWithParam<int> {};

}  // namespace

// The hangar (24) loaded animation 3, which the pack lacked, on every visit.
TEST_P(EveryScreen, FindsEveryFileItReads)
{
    expectEveryFileFound("--screen " + std::to_string(GetParam()) + " --frames 60");
}

TEST_P(EveryLevel, FindsEveryFileItReads)
{
    expectEveryFileFound("--level " + std::to_string(GetParam()) + " --frames 400");
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryScreen, ::testing::Range(1, 25),
                         [](const ::testing::TestParamInfo<int>& i) { return "Screen" + std::to_string(i.param); });

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel,
                         ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                           22, 23, 36),
                         [](const ::testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); });
