// Going on from a played level to one whose files are missing or hold no usable craft: the
// load frees every animation and object of the played level, so nothing that outlives it (the
// wingman, the gun, effects, projectiles, drops) may still draw or step them. The new level
// shows its battle without a craft and is left through the pause. Run in the sanitizer build,
// a use of anything the load freed ends the host with a report.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "HostRun.h"
#include "ReplayChecks.h"
#include "TempDir.h"
#include "builder/SaveFile.h"
#include "engine/Texture.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

const char* const kLevelEnd = VORNHOLD_SOURCE_DIR "/tests/e2e/data/level_end_level0.txt";

int16_t get16(const Bytes& b, size_t at) { return int16_t((b.at(at) << 8) | b.at(at + 1)); }
int32_t get32(const Bytes& b, size_t at)
{
    return int32_t((uint32_t(b.at(at)) << 24) | (uint32_t(b.at(at + 1)) << 16) | (uint32_t(b.at(at + 2)) << 8) |
                   b.at(at + 3));
}
void put16(Bytes& b, size_t at, int v)
{
    b.at(at) = uint8_t(v >> 8);
    b.at(at + 1) = uint8_t(v);
}

// Offset of value `index` of the first object record (the craft's) of a level's object file:
// a 12-byte head ending with the record count, the record offsets, then the records.
size_t craftValue(const Bytes& points, int index)
{
    const int n = get16(points, 10);
    return 12 + 4 * size_t(n + 1) + size_t(get32(points, 12)) + 2 * size_t(index);
}

struct Case {
    const char* what;
    std::function<void(const fs::path& gameRes)> damage;
};

void editPoints(const fs::path& gameRes, const std::function<void(Bytes&)>& edit)
{
    const fs::path file = gameRes / "1.gamepoints";
    Bytes b = testsupport::readAll(file.string());
    ASSERT_GT(b.size(), 16u);
    edit(b);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

const Case kCases[] = {
    {"level 1 without files",
     [](const fs::path& res) {
         for (const char* f : {"1.gamepoints", "1.gamemux", "1.gametxt1", "1.gametxt2"}) fs::remove(res / f);
     }},
    {"craft record of an unknown class",
     [](const fs::path& res) { editPoints(res, [](Bytes& b) { put16(b, craftValue(b, 0), 0x7fff); }); }},
    {"craft record never made (no create flag)",
     [](const fs::path& res) { editPoints(res, [](Bytes& b) { put16(b, craftValue(b, 2), 0); }); }},
};

}  // namespace

// Level 0 played to its result screen by a player past the tutorial, then its next button into
// the damaged level 1; the back key pauses that battle and the pause's quit leaves it.
TEST(LevelChangeE2E, PlayedLevelOnToALevelWithoutACraft)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        const fs::path pack = fs::path(dir.path()) / "pack";
        fs::copy(VORNHOLD_PACK_DIR, pack, fs::copy_options::recursive);
        c.damage(pack / "GameRes");

        ASSERT_TRUE(dir.write("save/vornhold", pack::buildSaveFile(testsupport::levelZeroPlayer())));

        // The committed level-end replay, then the back key and the pause's quit button.
        const Bytes replay = testsupport::readAll(kLevelEnd);
        ASSERT_FALSE(replay.empty());
        std::string script(replay.begin(), replay.end());
        script += "4700 back\n4800 down 480 408 2\n4801 up 480 408 2\n";
        ASSERT_TRUE(dir.write("script.txt", script));

        const testsupport::HostRun run =
            testsupport::runHost("--data '" + pack.string() + "' --save-dir '" + dir.file("save") +
                                 "' --level 0 --frames 4900 --trace --input '" + dir.file("script.txt") +
                                 "' --screenshot '" + dir.file("empty.png") + "@4650'");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err.find("AddressSanitizer"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;

        // Result, level 1's loading screen, its battle, the pause, the main menu.
        std::vector<std::pair<int, int>> after;
        bool seen = false;
        for (const auto& entry : testsupport::traceOf(run.out)) {
            seen = seen || entry.second == 7;
            if (seen) after.push_back(entry);
        }
        std::vector<int> screens;
        for (const auto& entry : after) screens.push_back(entry.second);
        EXPECT_EQ(screens, (std::vector<int>{7, 3, 4, 15, 2})) << run.out;
        ASSERT_EQ(after.size(), 5u) << run.out;
        EXPECT_LT(after[2].first, 4650) << run.out;
        EXPECT_EQ(after[3].first, 4700) << run.out;

        // The empty battle is drawn: the sky's gradient at the top and the head-up display's
        // pause button (a violet panel) at its top right.
        const eng::ImageData img = testsupport::readPng(dir.file("empty.png"));
        ASSERT_EQ(img.width, 960);
        ASSERT_EQ(img.height, 540);
        const uint8_t* sky = testsupport::pixelAt(img, 480, 150);
        const uint8_t* pause = testsupport::pixelAt(img, 915, 20);
        ASSERT_TRUE(sky && pause);
        EXPECT_GT(sky[2], sky[0] + 40);
        EXPECT_GT(pause[2], pause[1] + 40);
    }
}

// A level the pack lacks, asked for on the command line: one line, no empty battle. The pack
// is the demo's with only level 0's object records left.
TEST(LevelChangeE2E, HostRefusesALevelThePackLacksInOneLine)
{
    testsupport::TempDir dir;
    const fs::path pack = fs::path(dir.path()) / "pack";
    fs::copy(VORNHOLD_PACK_DIR, pack, fs::copy_options::recursive);
    for (const auto& f : fs::directory_iterator(pack / "GameRes"))
        if (f.path().extension() == ".gamepoints" && f.path().filename() != "0.gamepoints") fs::remove(f.path());
    const std::string args = "--data '" + pack.string() + "' --save-dir '" + dir.path() + "' --frames 200 --trace ";
    const testsupport::HostRun run = testsupport::runHost(args + "--level 1");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vornhold: the data pack \"" + pack.string() + "\" has no level 1 (its levels: 0)\n");
    // The level it has still starts.
    const testsupport::HostRun ok = testsupport::runHost(args + "--level 0");
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_EQ(testsupport::screensOf(ok.out), (std::vector<int>{3, 4}));
}
