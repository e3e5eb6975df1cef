// Animation files: the ".gifac" record and the ".xy" position file.
#include <gtest/gtest.h>

#include <memory>

#include "AnimFixture.h"
#include "AnimationData.h"
#include "FileBin.h"

using TARN::AnimationData;

namespace {

// Decodes animation records from memory and from files and compares the resulting tables with
// known values. The hand-written record below is the base: tests decode it whole, cut it short,
// overwrite bytes at fixed offsets or put a second record behind it. Other records come from the
// pack encoder, so both directions of the format are compared. The last test lays position files
// over the part coordinates of a loaded record. A change to the layout here also moves the offsets
// that tests patch.
const std::vector<uint8_t> kRecord = {
    0x00, 0x01, 0x00, 0x03,                          // one sheet: id 3
    0x00, 0x00,                                      // its list A: empty
    0x00,                                            // its list B: empty
    0x00, 0x01, 0x00, 0x03, 0x00, 0x02,              // one module reference: sheet 3, module 2
    0x00, 0x01,                                      // one frame
    0x01, 0x00,                                      //   collision box 1, attack box 0
    0x01,                                            //   one part
    0x00, 0x00, 0x00, 0x01,                          //   first parts 0, total 1
    0x00, 0x01, 0x50, 0x03, 0xFA, 0x14,              // one part: transform 5, ref 0, x -3, y 20
    0x00, 0x01,                                      // one action
    0x00,                                            //   motion record 0
    0x01,                                            //   one entry
    0x00, 0x00, 0x00, 0x02,                          //   entries from word 0 to 2
    0x00, 0x01, 0x0C, 0x00, 0x12, 0x34,              // one entry: frame 0, delay 3, key 0x1234
    0x00, 0x01, 0x00, 0x00,                          // one collision box, no attack box
    0xFF, 0xF8, 0xFF, 0xFC, 0x00, 0x08, 0x00, 0x04,  // (-8, -4, 8, 4)
    0x00, 0x01, 0x05, 0xFE, 0x00, 0x01, 0x00,        // motion: vx 5, vy -2, ax 0, ay 1
};

std::unique_ptr<AnimationData> decode(const std::vector<uint8_t>& bytes)
{
    TARN::FileBin in(bytes);
    // The caller owns the decoded record. A refused one gives an empty pointer, which the tests
    // check as false.
    return std::unique_ptr<AnimationData>(AnimationData::loadFromStream(&in));
}

}  // namespace

TEST(AnimationDataRecord, SixtyOneByteRecordDecodesFieldByField)
{
    ASSERT_EQ(kRecord.size(), 61u);
    auto d = decode(kRecord);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->m_sheetCount, 1);
    EXPECT_EQ(d->m_sheetIds, std::vector<int16_t>{3});
    EXPECT_EQ(d->m_sheetIndex, std::vector<int16_t>{3});
    EXPECT_EQ(d->m_sheetListALen, std::vector<int16_t>{0});
    EXPECT_EQ(d->m_sheetListBLen, std::vector<int16_t>{0});
    // The four bytes 00 03 00 02 are read high byte first, which puts sheet 3 in the upper half
    // and module 2 in the lower.
    EXPECT_EQ(d->m_moduleRefs, std::vector<uint32_t>{0x00030002u});
    EXPECT_EQ(d->m_frameCount, 1);
    EXPECT_EQ(d->m_frameBoxes, (std::vector<uint8_t>{1, 0}));
    EXPECT_EQ(d->m_framePartCount, std::vector<uint8_t>{1});
    // The table has one element more than there are frames. The last one is the total, so a
    // frame's parts run from its own value up to the next: 0 to 1 here.
    EXPECT_EQ(d->m_frameFirstPart, (std::vector<int16_t>{0, 1}));
    EXPECT_EQ(d->m_partCount, 1);
    // The part word is 0x5003FA14. Bits 28 to 30 give transform 5 and the ten bits below give
    // reference 0. The next nine bits are 509, which is -3 as a signed value, and the low nine are
    // 20.
    EXPECT_EQ(d->m_partTransform[0], 5);
    EXPECT_EQ(d->m_partModuleRef[0], 0);
    EXPECT_EQ(d->m_partX[0], -3);
    EXPECT_EQ(d->m_partY[0], 20);
    EXPECT_EQ(d->m_actionCount, 1);
    EXPECT_EQ(d->m_actionMotion, std::vector<uint8_t>{0});
    EXPECT_EQ(d->m_actionLength, std::vector<uint8_t>{1});
    // These positions count 16-bit words, not entries. One entry takes two words, so the end value
    // for a single entry is 2.
    EXPECT_EQ(d->m_actionFirstEntry, (std::vector<int16_t>{0, 2}));
    EXPECT_EQ(d->m_entryCount, 1);
    // The first word packs the delay above ten bits of frame number: 3 << 10 is 0x0C00 with frame
    // 0. The second word is the key, stored as it is.
    EXPECT_EQ(d->m_entries, (std::vector<int16_t>{0x0C00, 0x1234}));
    EXPECT_EQ(d->m_colBoxCount, 1);
    EXPECT_EQ(d->m_attBoxCount, 0);
    EXPECT_EQ(d->m_colBoxes, (std::vector<int16_t>{-8, -4, 8, 4}));
    EXPECT_EQ(d->m_motionCount, 1);
    // Motion values are signed bytes, so 0xFE reads as -2. The count is in records of five bytes.
    EXPECT_EQ(d->m_motions, (std::vector<int8_t>{5, -2, 0, 1, 0}));
    EXPECT_EQ(d->getEntryFrame(0, 0), 0);
    int sheet = 0, module = 0;
    // The lookup goes from part 0 to its reference 0 and from there to the word 0x00030002, which
    // is split into the two outputs.
    ASSERT_TRUE(d->getPartModule(0, sheet, module));
    EXPECT_EQ(sheet, 3);
    EXPECT_EQ(module, 2);
}

TEST(AnimationDataRecord, EveryCutOfTheRecordIsRefused)
{
    // The loop stops one short of the full size, so it tries the lengths 0 to 60. Wherever the
    // data ends, the result must be null and not a partly filled record.
    for (size_t n = 0; n < kRecord.size(); ++n)
        EXPECT_FALSE(decode(std::vector<uint8_t>(kRecord.begin(), kRecord.begin() + long(n)))) << n;
    std::vector<uint8_t> negative = kRecord;
    // Only the high byte changes and the record keeps its full length, so the refusal comes from
    // the count's sign and not from missing bytes.
    negative[0] = 0xFF;  // sheet count -1
    EXPECT_FALSE(decode(negative));
}

TEST(AnimationDataRecord, PartAndEntryWordsDecode)
{
    // These words sit at the edges of the fields. The top bit belongs to no field, 0x100 is the
    // sign bit of y alone and gives -256, and 0x0001FEFF sets both coordinates to their maximum of
    // 255.
    struct {
        uint32_t word;
        int transform, ref, x, y;
    } parts[] = {{0x80000000u, 0, 0, 0, 0},
                 {0x7FFFFFFFu, 7, 1023, -1, -1},
                 {0x00000100u, 0, 0, 0, -256},
                 {0x0001FEFFu, 0, 0, 255, 255}};
    for (const auto& p : parts) {
        std::vector<uint8_t> bytes = kRecord;
        // The part word occupies bytes 24 to 27 of the record, high byte first, so k = 0 writes
        // bits 24 to 31.
        for (int k = 0; k < 4; ++k) bytes[24 + k] = uint8_t(p.word >> (24 - 8 * k));
        auto d = decode(bytes);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->m_partTransform[0], p.transform) << std::hex << p.word;
        EXPECT_EQ(d->m_partModuleRef[0], p.ref) << std::hex << p.word;
        EXPECT_EQ(d->m_partX[0], p.x) << std::hex << p.word;
        EXPECT_EQ(d->m_partY[0], p.y) << std::hex << p.word;
    }
    struct {
        uint16_t word;
        int frame, delay;
    } entries[] = {{0x7FFF, 1023, 31}, {0x0405, 5, 1}};
    for (const auto& e : entries) {
        pack::AnimationSet s = simpleSet({1});
        auto d = decode(pack::encodeAnimation(s));
        ASSERT_TRUE(d);
        // The word is placed straight into the decoded table, so the two checks below test the
        // masks that split an entry, not the reader.
        d->m_entries[0] = int16_t(e.word);
        EXPECT_EQ(d->m_entries[0] & 0x3ff, e.frame);
        // For 0x0405 the low ten bits give frame 5 and the shift leaves delay 1. The mask keeps
        // the delay to five bits, at most 31.
        EXPECT_EQ((d->m_entries[0] >> 10) & 0x1f, e.delay);
        // The encoder must pack the same frame and delay back into the word that was just split.
        EXPECT_EQ(pack::entryWord({e.frame, e.delay, 0}), e.word);
    }
}

TEST(AnimationDataRecord, BackToBackRecordsShareOneStream)
{
    std::vector<uint8_t> stream = kRecord;
    const std::vector<uint8_t> second = pack::encodeAnimation(simpleSet({2, 2}, 4));
    stream.insert(stream.end(), second.begin(), second.end());
    TARN::FileBin in(stream);
    std::unique_ptr<AnimationData> a(AnimationData::loadFromStream(&in));
    ASSERT_TRUE(a);
    // Reading must stop exactly at the end of the first record, at byte 61. One byte more or less
    // would shift every field of the second.
    EXPECT_EQ(in.getCurPeek(), kRecord.size());
    std::unique_ptr<AnimationData> b(AnimationData::loadFromStream(&in));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->m_sheetIds, std::vector<int16_t>{4});
    EXPECT_EQ(b->m_frameCount, 2);
    EXPECT_EQ(in.remaining(), 0u);
}

class PositionFileTest : public AnimFixture {};

TEST_F(PositionFileTest, PositionsReplaceWholeAndShortFilesKeepTheRest)
{
    // Three delays give three frames with one part each, so part i is the part of frame i in the
    // checks below.
    pack::AnimationSet s = simpleSet({1, 1, 1});
    s.frames[0].parts[0].x = 300;  // beyond the part word's 9 bits
    s.frames[1].parts[0].y = -1000;
    s.frames[2].parts[0] = {0, 0, 7, 9};
    put("GameRes/1.gifac", pack::encodeAnimation(s));
    put("GameRes/1.xy", pack::encodePositions(s));
    std::vector<uint8_t> shortXy = pack::encodePositions(s);
    shortXy.resize(12);  // one whole pair and half of the next
    put("GameRes/2.xy", shortXy);

    std::unique_ptr<AnimationData> d(AnimationData::load("GameRes/1.gifac"));
    ASSERT_TRUE(d);
    // Nine signed bits reach from -256 to 255, so 300 wraps to -212 until the position file
    // replaces it.
    EXPECT_EQ(d->m_partX[0], 300 - 512);  // what the part word holds
    d->repalcePosXY("GameRes/1.xy");
    EXPECT_EQ(d->m_partX[0], 300);
    EXPECT_EQ(d->m_partY[1], -1000);
    EXPECT_EQ(d->m_partX[2], 7);

    std::unique_ptr<AnimationData> e(AnimationData::load("GameRes/1.gifac"));
    // The value 11 is in neither file. If it survives, the half pair at the end of the short file
    // was not applied.
    e->m_partX[1] = 11;
    e->repalcePosXY("GameRes/2.xy");
    EXPECT_EQ(e->m_partX[0], 300);
    EXPECT_EQ(e->m_partX[1], 11);  // not covered: keeps its position
    // -1000 + 1024 = 24, which is what the part word kept. The y value stays along with its x.
    EXPECT_EQ(e->m_partY[1], 24);  // the low 9 bits of -1000
    // A missing file and a null name must both leave the positions as they are, which part 2 shows
    // below.
    e->repalcePosXY("GameRes/none.xy");
    e->repalcePosXY(nullptr);
    EXPECT_EQ(e->m_partX[2], 7);

    EXPECT_EQ(AnimationData::load("GameRes/missing.gifac"), nullptr);
}
