// The saved progress file "vornhold".
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <random>

#include "CGame.h"
#include "Recorder.h"
#include "builder/SaveFile.h"
#include "SavedRecord.h"
#include "StorageFixture.h"

using TARN::CGame;
using TARN::Recorder;
using storage_test::fillDistinct;
using storage_test::savedFields;

namespace {

int32_t be32(const std::vector<uint8_t>& b, size_t at) {
    return int32_t(uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3]);
}

void putBe32(std::vector<uint8_t>& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(uint32_t(v) >> (24 - 8 * i));
}

// Applies what every reading of the file forces.
std::vector<long long> afterRead(CGame& g) {
    g.timeRewardSaved = g.timeRewardSaved != 0;
    g.planeOwned[0] = g.planeOwned[1] = 1;
    for (int32_t& s : g.secondSkillUnlocked) s = 1;
    g.freeSkills = true;
    return savedFields(g);
}

class SaveFileTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        game = Singleton<CGame>::getInstance();
    }
    // The record before a read: distinct values of their own, unlike any file's.
    std::vector<long long> setBefore() {
        pack::SaveFile unused;
        fillDistinct(*game, unused, 0x7A000000);
        return savedFields(*game);
    }
    void writeSave(const std::vector<uint8_t>& bytes) { writeBytes("vornhold", bytes); }

    CGame* game = nullptr;
    storage_test::RecordGuard m_guard;
};

}  // namespace

TEST_F(SaveFileTest, WritesTheLayoutByteForByte) {
    pack::SaveFile expected;
    fillDistinct(*game, expected, 0x01020304);
    Recorder::saveGameData();

    const std::vector<uint8_t> bytes = readBytes("vornhold");
    ASSERT_EQ(bytes.size(), 425u);
    EXPECT_EQ(bytes, pack::buildSaveFile(expected));
    EXPECT_FALSE(std::filesystem::exists(path("vornhold.tmp")));

    // Item starts of the layout, read straight from the bytes.
    EXPECT_EQ(be32(bytes, 0), 8);
    EXPECT_EQ(be32(bytes, 4), game->highScores[0]);
    EXPECT_EQ(be32(bytes, 36), game->armourUpgradeLevel);
    EXPECT_EQ(be32(bytes, 76), 24);
    EXPECT_EQ(bytes[80], game->levelOpen[0] ? 1 : 0);
    EXPECT_EQ(be32(bytes, 81), game->levelCleared[0]);
    EXPECT_EQ(be32(bytes, 200), game->skillCharge[0]);
    EXPECT_EQ(be32(bytes, 236), 15);
    EXPECT_EQ(be32(bytes, 300), 2);
    EXPECT_EQ(be32(bytes, 312), game->reserved580);
    EXPECT_EQ(bytes[317], 1);  // timeRewardSaved 5
    EXPECT_EQ(be32(bytes, 320), game->secondSkillUnlocked[0]);
    EXPECT_EQ(be32(bytes, 332), game->teachingStep);
    EXPECT_EQ(be32(bytes, 372), game->reserved584);
    EXPECT_EQ(bytes[376], 1);
    EXPECT_EQ(be32(bytes, 377), game->dailyGiftDate);
    EXPECT_EQ(be32(bytes, 381), game->giftState[0]);
    EXPECT_EQ(be32(bytes, 385), game->giftUnlockDate[0]);
    EXPECT_EQ(be32(bytes, 417), game->anim44Gate);
    EXPECT_EQ(be32(bytes, 421), game->reserved438);
}

TEST_F(SaveFileTest, RoundTrip) {
    pack::SaveFile unused;
    fillDistinct(*game, unused, 0x01020304);
    Recorder::saveGameData();
    const std::vector<long long> expected = afterRead(*game);

    setBefore();
    Recorder::readGameData();
    EXPECT_EQ(savedFields(*game), expected);
    EXPECT_EQ(game->timeRewardSaved, 1);
    EXPECT_EQ(game->planeOwned[0], 1);
    EXPECT_TRUE(game->freeSkills);

    // A second save replaces the first.
    game->coins = 777;
    Recorder::saveGameData();
    game->coins = 0;
    Recorder::readGameData();
    EXPECT_EQ(game->coins, 777);
}

TEST_F(SaveFileTest, CountsBeyondCapacityAreSkipped) {
    struct Case {
        const char* name;
        size_t highScores, achievements;
    } cases[] = {{"twelve high scores", 12, 15}, {"1000 achievements", 8, 1000}, {"no achievements", 8, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setBefore();
        int32_t prior[15];
        std::copy(std::begin(game->achievementState), std::end(game->achievementState), prior);

        pack::SaveFile file;
        fillDistinct(*game, file, 0x01020304);
        file.highScores.resize(c.highScores, 0x55);
        file.achievementState.resize(c.achievements, 0x66);
        // A count of 0 reads nothing, so the states stay as they were.
        if (c.achievements == 0) std::copy(prior, prior + 15, game->achievementState);
        const std::vector<long long> expected = afterRead(*game);

        setBefore();
        writeSave(pack::buildSaveFile(file));
        Recorder::readGameData();
        EXPECT_EQ(savedFields(*game), expected);
    }
}

// A file cut anywhere leaves the record as it was, with one log line.
TEST_F(SaveFileTest, TruncatedFileChangesNothing) {
    pack::SaveFile file;
    fillDistinct(*game, file, 0x01020304);
    const std::vector<uint8_t> full = pack::buildSaveFile(file);
    ASSERT_EQ(full.size(), 425u);
    for (size_t len = 0; len < full.size(); ++len) {
        const std::vector<long long> before = setBefore();
        writeSave(std::vector<uint8_t>(full.begin(), full.begin() + long(len)));
        m_log.clear();
        Recorder::readGameData();
        ASSERT_EQ(savedFields(*game), before) << "cut at " << len;
        if (len > 0) {
            EXPECT_TRUE(logged("is damaged")) << "cut at " << len;
        }
    }
}

TEST_F(SaveFileTest, HugeCountsStopAtTheEnd) {
    pack::SaveFile file;
    fillDistinct(*game, file, 0x01020304);
    const std::vector<uint8_t> full = pack::buildSaveFile(file);
    for (size_t countAt : {size_t(0), size_t(76), size_t(236), size_t(300)}) {
        for (int32_t count : {1000, 0x7fffffff}) {
            std::vector<uint8_t> bytes = full;
            putBe32(bytes, countAt, count);
            writeSave(bytes);
            const std::vector<long long> before = setBefore();
            const auto start = std::chrono::steady_clock::now();
            Recorder::readGameData();
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
            EXPECT_EQ(savedFields(*game), before) << "count " << count << " at " << countAt;
        }
    }
}

TEST_F(SaveFileTest, RandomBytesNeverCrash) {
    std::mt19937 rng(20240611);
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> bytes(rng() % 700);
        for (uint8_t& b : bytes) b = uint8_t(rng());
        // Small counts now and then, so that some files get deep into the items.
        if (bytes.size() >= 4 && round % 2) putBe32(bytes, 0, int32_t(rng() % 10));
        writeSave(bytes);
        Recorder::readGameData();
    }
    SUCCEED();
}

TEST_F(SaveFileTest, NoFileKeepsTheRecord) {
    const std::vector<long long> before = setBefore();
    Recorder::readGameData();
    EXPECT_EQ(savedFields(*game), before);
    EXPECT_TRUE(logged("open [Read] file " + path("vornhold") + " fail!"));
}

// A save that cannot complete logs the soft assertion and keeps the old file whole.
// (Permissions do not stop root, so the obstacles are things in the way of the files.)
TEST_F(SaveFileTest, FailedSaveKeepsTheOldFile) {
    pack::SaveFile unused;
    fillDistinct(*game, unused, 0x01020304);
    Recorder::saveGameData();
    const std::vector<uint8_t> old = readBytes("vornhold");
    ASSERT_EQ(old.size(), 425u);

    game->coins = 1;
    std::filesystem::create_directory(path("vornhold.tmp"));  // the temporary file cannot be made
    m_log.clear();
    Recorder::saveGameData();
    EXPECT_TRUE(logged("Assert failed: 打开文件或创建失败！"));
    EXPECT_TRUE(logged("jni/../../Classes/Classes/Recorder function:saveGameData line:430"));
    EXPECT_EQ(readBytes("vornhold"), old);
    std::filesystem::remove(path("vornhold.tmp"));

    // The save file's place is taken by a folder: the rename fails, nothing is left behind.
    std::filesystem::rename(path("vornhold"), path("kept"));
    std::filesystem::create_directory(path("vornhold"));
    m_log.clear();
    Recorder::saveGameData();
    EXPECT_TRUE(logged("Assert failed: 打开文件或创建失败！"));
    EXPECT_FALSE(std::filesystem::exists(path("vornhold.tmp")));
    EXPECT_TRUE(std::filesystem::is_directory(path("vornhold")));
}

TEST_F(SaveFileTest, UnwritableDirectory) {
    writeBytes("plainfile", {1});
    eng::Files::shared().setWritablePath(path("plainfile/sub"));
    m_log.clear();
    Recorder::saveGameData();
    EXPECT_TRUE(logged("Assert failed: 打开文件或创建失败！"));
    eng::Files::shared().setWritablePath(m_dir);
}
