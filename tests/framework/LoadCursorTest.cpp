// The table loaders' one cursor: a short read or a bad count makes it bad for good, and every
// read after that gives 0 without moving.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "FileBin.h"
#include "LoadCursor.h"

using TARN::FileBin;
using TARN::LoadCursor;

TEST(LoadCursorTest, ReadsInTheFilesByteOrder)
{
    // Seven bytes: four for the 32-bit value, two for the 16-bit one, and 0xff, which is -1 as a
    // signed byte.
    const std::vector<uint8_t> bytes = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xff};
    FileBin big(bytes, TARN::FILE_STORAGE_BIG_ENDIAN);
    LoadCursor b(big);
    EXPECT_EQ(b.i32(), 0x01020304);
    EXPECT_EQ(b.i16(), 0x0506);
    EXPECT_EQ(b.i8(), -1);
    EXPECT_TRUE(b.ok());

    // A new FileBin, because the first one has already been read to its end.
    FileBin little(bytes, TARN::FILE_STORAGE_LITTLE_ENDIAN);
    LoadCursor l(little);
    std::vector<int32_t> ints;
    std::vector<uint16_t> shorts;
    ASSERT_TRUE(l.values32(ints, 1));
    ASSERT_TRUE(l.values16(shorts, 1));
    EXPECT_EQ(ints, std::vector<int32_t>{0x04030201});
    EXPECT_EQ(shorts, std::vector<uint16_t>{0x0605});
    EXPECT_EQ(l.remaining(), 1u);
}

TEST(LoadCursorTest, DamageIsSticky)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // Returns true if the damaged read gave its fallback result; whether the cursor went bad
        // is checked separately in the loop.
        bool (*read)(LoadCursor&);
    };
    // The huge count times 16 does not fit into 64 bits, so a wrapped product must not pass for a
    // small size.
    const Case cases[] = {
        {"empty file", {}, [](LoadCursor& c) { return c.u8() == 0; }},
        {"short value", {0x01}, [](LoadCursor& c) { return c.i16() == 0; }},
        {"negative count", {0xff, 0xfe, 0x00, 0x01}, [](LoadCursor& c) { return c.count16() == 0; }},
        {"count beyond the file",
         {0x00, 0x03, 0x00, 0x01, 0x00, 0x02},
         [](LoadCursor& c) {
             // The count asks for more than the four bytes left. The 7 has to survive, so a
             // refused read leaves the caller's vector alone.
             std::vector<int16_t> v{7};
             return !c.values16(v, size_t(c.count16())) && v == std::vector<int16_t>{7};
         }},
        {"huge count", {0x00, 0x01, 0x00, 0x02}, [](LoadCursor& c) { return !c.fits(INT64_MAX, 16); }},
        {"negative fits", {0x00, 0x01}, [](LoadCursor& c) { return !c.fits(-1, 1); }},
        {"skip beyond the end",
         {0x00, 0x01},
         [](LoadCursor& c) {
             // skip gives no result to test, so this case rests on the ok() check alone.
             c.skip(3);
             return true;
         }},
        {"text beyond the end", {0x00, 0x09, 0x41}, [](LoadCursor& c) { return c.text() == nullptr; }},
    };
    for (const Case& k : cases) {
        FileBin file(k.bytes);
        LoadCursor c(file);
        EXPECT_TRUE(k.read(c)) << k.name;
        EXPECT_FALSE(c.ok()) << k.name;
        // Noted after the failure, to show that none of the reads below moves the file.
        const uint32_t at = file.getCurPeek();
        // Bytes that may remain are not read any more.
        EXPECT_EQ(c.i16(), 0) << k.name;
        EXPECT_EQ(c.u8(), 0) << k.name;
        EXPECT_EQ(c.remaining(), 0u) << k.name;
        // Even zero entries do not fit once the cursor is bad.
        EXPECT_FALSE(c.fits(0, 1)) << k.name;
        EXPECT_EQ(file.getCurPeek(), at) << k.name;
    }
}
