// The data builder run as the build runs it, on a copy of data/ under another name: its errors
// name the files they are about, no pack file is written twice, and every source takes comments.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Shell.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A copy of data/ in "<temp>/src", so that a message naming "data/" names the wrong folder.
struct SourceCopy {
    testsupport::TempDir dir;
    std::string src = dir.path() + "src";
    std::string out = dir.path() + "pack";

    SourceCopy() { fs::copy(VORNHOLD_SOURCE_DIR "/data", src, fs::copy_options::recursive); }

    testsupport::ShellRun build(const std::string& source) const
    {
        return testsupport::runShell("'" VORNHOLD_BINARY_DIR "/tools/vornpack' --source '" + source + "' --out '" +
                                     out + "' 2>&1");
    }
    testsupport::ShellRun build() const { return build(src); }
};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(VornpackTest, ABrokenOrMissingSourceIsNamedByItsRealPath)
{
    struct Damage {
        const char* file;
        bool remove;  // else cut off in the middle of an object
    };
    // One file of each kind of source: a step's only file, one of a folder's, one that may be
    // left out, and the screen and layout files that the art steps read their layouts from.
    const Damage damages[] = {
        {"engine/engine.json", false},
        {"anim/anim.json", false},
        {"hero/hero.json", false},
        {"world/world.json", false},
        {"world/levels/boss.json", false},
        {"world/waves.json", false},
        {"ui/forms.json", false},
        {"ui/screens/shop.json", false},
        {"ui/screens/selleve.json", false},
        {"ui/screens/achievement.json", false},
        {"ui/layout.json", false},  // the places the game code keeps
        {"projectiles/projectiles.json", false},
        {"world/world.json", true},
        {"hero/hero.json", true},
        {"ui/screens/shop.json", true},
        {"ui/layout.json", true},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(std::string(d.file) + (d.remove ? " removed" : " broken"));
        SourceCopy copy;
        const std::string path = copy.src + "/" + d.file;
        if (d.remove)
            fs::remove(path);
        else
            std::ofstream(path, std::ios::app) << "\n{ unfinished";
        const testsupport::ShellRun run = copy.build();
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_TRUE(contains(run.out, path + (d.remove ? " missing" : " is not valid JSON"))) << run.out;
        EXPECT_FALSE(contains(run.out, std::string("data/") + d.file)) << run.out;
    }
}

TEST(VornpackTest, EverySourceTakesCommentsAndBuildsThePackOfTheBuild)
{
    SourceCopy copy;
    int sources = 0;
    for (const auto& e : fs::recursive_directory_iterator(copy.src)) {
        if (e.path().extension() != ".json") continue;
        const std::string text = readText(e.path().string());
        std::ofstream(e.path(), std::ios::binary) << "// a note for whoever edits this file\n/* and a block */\n"
                                                  << text;
        ++sources;
    }
    ASSERT_GT(sources, 0);
    const testsupport::ShellRun run = copy.build();
    ASSERT_EQ(run.status, 0) << run.out;

    // The same files, byte for byte, as the pack the build wrote from data/.
    std::vector<std::string> built, ours;
    for (const auto& e : fs::recursive_directory_iterator(VORNHOLD_PACK_DIR))
        if (e.is_regular_file() && e.path().filename() != ".stamp")
            built.push_back(fs::relative(e.path(), VORNHOLD_PACK_DIR).generic_string());
    for (const auto& e : fs::recursive_directory_iterator(copy.out))
        if (e.is_regular_file()) ours.push_back(fs::relative(e.path(), copy.out).generic_string());
    std::sort(built.begin(), built.end());
    std::sort(ours.begin(), ours.end());
    ASSERT_EQ(ours, built);
    for (const std::string& f : built) {
        SCOPED_TRACE(f);
        EXPECT_TRUE(readText(copy.out + "/" + f) == readText(std::string(VORNHOLD_PACK_DIR) + "/" + f));
    }
}

TEST(VornpackTest, ALayoutEntryMissingOrOfTheWrongShapeIsNamedWithItsFile)
{
    const struct {
        const char* key;
        nlohmann::json value;  // null: the entry is removed
        const char* error;
        const char* step;  // the step that fails
    } cases[] = {
        {"ST_MainMenu::kGiftClaimRect", nullptr, "missing", "menu_shop_art"},
        {"ST_CG::GIFT_RECT_DATA",
         {{694, 141, 110, 65}, {694, 251, 110, 65}, {694, 361, 110}, {744, 72, 75, 63}},
         "is not 16 whole numbers",
         "title_art"},
        {"Popup_Lottery::kReelY", 240.5, "is not a whole number", "popup_art"},
        {"ST_Achievement::kNameH", "30", "is not a whole number", "bossfrontart"},
        {"ST_SHOP::pictureTop",
         {{18, 0}, {6, 0}, {2, 0}, {0, {3}}, {0, 2}, {0, 4}},
         "is not 12 whole numbers",
         "menu_shop_art"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        SourceCopy copy;
        const std::string path = copy.src + "/ui/layout.json";
        nlohmann::json layout = nlohmann::json::parse(readText(path));
        if (c.value.is_null())
            layout.erase(c.key);
        else
            layout[c.key] = c.value;
        std::ofstream(path, std::ios::binary) << layout.dump(2);
        const testsupport::ShellRun run = copy.build();
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_TRUE(contains(run.out, path + ": entry \"" + c.key + "\" " + c.error)) << run.out;
        EXPECT_TRUE(contains(run.out, std::string("step ") + c.step + " failed")) << run.out;
    }
}

TEST(VornpackTest, ASecondWriteOfOnePathFailsTheBuild)
{
    // The HUD pictures of anim.json once held a placeholder under the name of the battle's
    // skill-refill dialog; the dialog, written later, won without a word.
    SourceCopy copy;
    const std::string path = copy.src + "/anim/anim.json";
    std::string text = readText(path);
    const std::string anchor = "\"pictures\": [";
    const size_t at = text.find(anchor);
    ASSERT_NE(at, std::string::npos);
    text.insert(at + anchor.size(),
                R"({"name": "nlp.gifppic", "width": 64, "height": 64, "colour": "40a0ff80", "border": "2050a0ff"},)");
    std::ofstream(path, std::ios::binary) << text;
    const testsupport::ShellRun run = copy.build();
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_TRUE(contains(run.out, "gui_pic/nlp.gifppic is written twice (first by step anim)")) << run.out;
    EXPECT_TRUE(contains(run.out, "step battle failed")) << run.out;
}

TEST(VornpackTest, AMissingSourceFolderIsReportedOnceAndWritesNothing)
{
    SourceCopy copy;
    const std::string missing = copy.dir.path() + "no-such-folder";
    const testsupport::ShellRun run = copy.build(missing);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_TRUE(contains(run.out, "source folder " + missing + " missing")) << run.out;
    EXPECT_FALSE(contains(run.out, "step engine failed")) << run.out;
    EXPECT_FALSE(fs::exists(copy.out));
}
