// The host program run headless from the outside: first screens, trace lines and record dump.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"

namespace {

struct HostRun {
    int status = -1;
    std::string out;
};

HostRun runHost(const std::string& args)
{
    HostRun r;
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + VORNHOLD_HOST +
                            "' --headless " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// "frame N screen F" lines, in order.
std::vector<std::pair<int, int>> traceOf(const std::string& out)
{
    std::vector<std::pair<int, int>> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        int frame = 0, screen = 0;
        if (std::sscanf(line.c_str(), "frame %d screen %d", &frame, &screen) == 2)
            lines.emplace_back(frame, screen);
    }
    return lines;
}

std::map<std::string, std::string> readDump(const std::string& path)
{
    std::map<std::string, std::string> fields;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t sp = line.find(' ');
        fields[line.substr(0, sp)] = sp == std::string::npos ? "" : line.substr(sp + 1);
    }
    return fields;
}

}  // namespace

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
    EXPECT_EQ(fields.size(), 170u);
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
