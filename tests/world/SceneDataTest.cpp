/*
 * Checks how SceneData loads level files, from good ones to damaged and absent ones. Each test
 * describes a level with the pack builders or writes its bytes by hand, stores it through put
 * under a number, and constructs SceneData with that number. The file has to be stored first,
 * because the constructor does the reading. Scene strings and key maps live in files of their own
 * and are picked by indexes in the level file.
 */
#include <gtest/gtest.h>

#include "SceneData.h"
#include "WorldFixture.h"
#include "builder/ByteWriter.h"
#include "builder/SceneFiles.h"

using TARN::SceneData;

namespace {

// Consecutive values make an index mistake visible: in record(34, 100), slot 33 must hold 133.
std::vector<int16_t> record(int n, int base)
{
    std::vector<int16_t> r;
    for (int i = 0; i < n; ++i) r.push_back(int16_t(base + i));
    return r;
}

}  // namespace

class SceneDataTest : public WorldFilesTest {};

TEST_F(SceneDataTest, RecordsFollowTheOffsetDifferences)
{
    pack::LevelPoints p;
    p.records = {record(34, 0), record(34, 100)};
    p.trailer = {{5, {{6, std::vector<uint8_t>(18, 7)}}}};
    // A 12-byte header is followed by big-endian 32-bit offsets, one more than there are records.
    // The third begins at 12 + 8 and its low byte is 3 further on; 34 values of two bytes make
    // each record 68 bytes long.
    std::vector<uint8_t> bytes = pack::writeLevelPoints(p);
    // Offsets 0, 68, 136.
    ASSERT_EQ(bytes[12 + 4 * 2 + 3], 136);
    put("GameRes/3.gamepoints", bytes);
    SceneData s(3);
    ASSERT_EQ(s.m_objRecordCount, 2);
    EXPECT_EQ(s.getRecordLength(0), 34);
    EXPECT_EQ(s.getRecord(1)[0], 100);
    EXPECT_EQ(s.getRecord(1)[33], 133);
    ASSERT_EQ(s.m_trailer.size(), 1u);
    EXPECT_EQ(s.m_trailer[0].key, 5);
    ASSERT_EQ(s.m_trailer[0].items.size(), 1u);
    EXPECT_EQ(s.m_trailer[0].items[0].bytes.size(), 18u);
    EXPECT_EQ(s.getRecord(2), nullptr);
    EXPECT_EQ(s.m_enemyTotal, 0);
    EXPECT_EQ(s.m_bSceneEnd, 0);
}

TEST_F(SceneDataTest, ShortRecordsReadMissingValuesAsZero)
{
    pack::LevelPoints p;
    p.records = {record(9, 1), {}};
    put("GameRes/0.gamepoints", pack::writeLevelPoints(p));
    SceneData s(0);
    ASSERT_EQ(s.m_objRecordCount, 2);
    // The length stays what the file holds, though the slots up to MIN_RECORD_VALUES can be read
    // as zeros.
    EXPECT_EQ(s.getRecordLength(0), 9);
    EXPECT_EQ(s.getRecord(0)[8], 9);
    for (int i = 9; i < SceneData::MIN_RECORD_VALUES; ++i) EXPECT_EQ(s.getRecord(0)[i], 0);
    // An empty record still yields readable zeros; a null pointer is kept for an index outside the
    // table.
    ASSERT_NE(s.getRecord(1), nullptr);
    EXPECT_EQ(s.getRecord(1)[26], 0);
}

TEST_F(SceneDataTest, SceneStringsAndKeyMapsByIndex)
{
    put("GameRes/4.gameres", pack::writeSceneStrings({{"first"}, {"a", "bc"}}));
    put("GameRes/3.gameres", pack::writeKeyMaps({{}, {{1, 2, 3, 4, 5, 6, 7, 8}}}));
    struct Case {
        int16_t stringIndex, keyIndex;
        std::vector<std::string> strings;
        int keyMaps;
    } cases[] = {
        {1, 1, {"a", "bc"}, 1},
        {-1, -1, {"first"}, 0},  // below 0: the first block, no key maps
        {0, 0, {"first"}, 0},
        {7, 9, {}, 0},  // no such blocks
    };
    for (const Case& c : cases) {
        pack::LevelPoints p;
        p.sceneStringIndex = c.stringIndex;
        p.keyMapIndex = c.keyIndex;
        put("GameRes/1.gamepoints", pack::writeLevelPoints(p));
        SceneData s(1);
        ASSERT_EQ(s.m_sceneStringCount, int(c.strings.size())) << c.stringIndex;
        for (size_t i = 0; i < c.strings.size(); ++i) EXPECT_STREQ(s.m_sceneStrings[i], c.strings[i].c_str());
        ASSERT_EQ(s.m_keyMapCount, c.keyMaps);
        // With no key maps there is no first entry to look at.
        if (c.keyMaps) {
            EXPECT_EQ(s.m_keyMaps[0][7], 8);
        }
    }
}

TEST_F(SceneDataTest, DamagedLevelFileGivesNoRecords)
{
    pack::LevelPoints good;
    good.records = {record(34, 0), record(34, 0)};
    // Cut to 40 bytes, the file keeps its header, three offsets and 16 more bytes, while the
    // records need 136.
    std::vector<uint8_t> bytes = pack::writeLevelPoints(good);
    pack::ByteWriter huge(true);
    huge.i16(0);
    huge.i16(-1);
    huge.i32(0);
    huge.i16(0);
    huge.i16(0x7fff);  // records that are not there
    pack::ByteWriter backwards(true);
    backwards.i16(0);
    backwards.i16(-1);
    backwards.i32(0);
    backwards.i16(0);
    backwards.i16(1);
    backwards.i32(100);
    backwards.i32(0);  // a negative record length
    pack::ByteWriter negative(true);
    negative.i16(0);
    negative.i16(-1);
    negative.i32(0);
    negative.i16(0);
    negative.i16(-1);  // a record count below 0
    std::vector<std::vector<uint8_t>> inputs = {
        std::vector<uint8_t>(bytes.begin(), bytes.begin() + 40),
        huge.data(),
        backwards.data(),
        negative.data(),
    };
    for (const auto& in : inputs) {
        put("GameRes/2.gamepoints", in);
        SceneData s(2);
        EXPECT_EQ(s.m_objRecordCount, 0) << in.size();
        EXPECT_EQ(s.getRecord(0), nullptr);
    }
    // Emptied so that the single message counted below belongs to the absent file.
    m_log.clear();
    SceneData missing(99);
    EXPECT_EQ(missing.m_objRecordCount, 0);
    EXPECT_EQ(logCount("[SceneData] GameRes/99.gamepoints"), 1);
}

TEST_F(SceneDataTest, FixScenceDataMovesOldLayouts)
{
    std::vector<int16_t> a(34, 0), b(34, 0);
    // The values that change move by fixed amounts: 5 in slots 9 and 13 becomes 5 + 8192 = 8197,
    // while 500 and 700 in slots 8 and 12 lose 480 and become 20 and 220. The 100 in slot 8 stays
    // as it is.
    a[8] = 100;
    a[9] = a[11] = a[13] = 5;
    b[8] = 500;
    b[10] = 600;
    b[12] = 700;
    pack::LevelPoints p;
    p.records = {a, b};
    put("GameRes/4.gamepoints", pack::writeLevelPoints(p));
    SceneData s(4);
    s.FixScenceData();
    EXPECT_EQ(s.getRecord(0)[9], 8197);
    EXPECT_EQ(s.getRecord(0)[13], 8197);
    EXPECT_EQ(s.getRecord(0)[8], 100);
    EXPECT_EQ(s.getRecord(1)[8], 20);
    EXPECT_EQ(s.getRecord(1)[12], 220);
}
