// The data builder refuses a level whose objects name an animation that the level's animation
// group lacks: the game would load the level without it, and its objects would get no players.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Shell.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Damage {
    const char* file;  // under data/
    const char* from;  // its first occurrence is replaced
    const char* to;
    const char* refusal;
};

const std::vector<Damage> kDamages = {
    // A level file without the group of its first level (level 3).
    {"world/levels/frontend.json", "\"animGroup\": [", "\"unusedGroup\": [",
     "level 3, actor 100: animation 40 is not in the level's animation group"},
    // Level 0 takes the shared group 0 (the first listed), which loses the missile template's set.
    {"anim/anim.json", "[0, 1, 2, 4, 5, 6, 7, 27, 28, 29,", "[0, 1, 2, 4, 5, 6, 7, 27, 29,",
     "level 0, actor 2: animation 28 is not in the level's animation group"},
};

std::string readText(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(LevelGroupsTest, ALevelNamingAnAnimationItsGroupLacksIsRefused)
{
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.file);
        testsupport::TempDir dir;
        const std::string data = dir.path() + "data";
        fs::copy(VORNHOLD_SOURCE_DIR "/data", data, fs::copy_options::recursive);
        const std::string path = data + "/" + d.file;
        std::string text = readText(path);
        const size_t at = text.find(d.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(d.from).size(), d.to);
        std::ofstream(path) << text;
        const testsupport::ShellRun run = testsupport::runShell("'" VORNHOLD_BINARY_DIR "/tools/vornpack' --source '" +
                                                                data + "' --out '" + dir.path() + "pack' 2>&1");
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_NE(run.out.find(d.refusal), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("step anim failed"), std::string::npos) << run.out;
    }
}
