// The builder's base formats: PNG (true colour and paletted), GB2312 text, Ogg tones, files.
#include <gtest/gtest.h>

#include <cstring>

#include "TempDir.h"
#include "builder/ByteWriter.h"
#include "builder/GbText.h"
#include "builder/Ogg.h"
#include "builder/Png.h"
#include "engine/Texture.h"

namespace {

// Reads four bytes with the most significant first, the order PNG uses for chunk lengths and CRCs.
// There is no bounds check, so the caller must make sure that at + 4 does not pass the end of b.
uint32_t be32(const std::vector<uint8_t>& b, size_t at)
{
    // The bytes are widened before the shift: a plain uint8_t would promote to int, and 0x80 or
    // more shifted by 24 would reach its sign bit.
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Walks the chunks; every CRC must be the standard one over type and data.
std::vector<std::string> checkedChunks(const std::vector<uint8_t>& png)
{
    std::vector<std::string> types;
    // Chunks follow the 8-byte signature. Each takes 12 bytes besides its data (length, type and
    // CRC of 4 each), so an IEND without data still satisfies the loop condition exactly.
    size_t at = 8;
    while (at + 12 <= png.size()) {
        uint32_t len = be32(png, at);
        // A length that runs past the end stops the walk before the CRC is read out of bounds; at
        // then stays short of the size and the last check reports it.
        if (at + 12 + len > png.size()) break;
        types.emplace_back(reinterpret_cast<const char*>(&png[at + 4]), 4);
        // The CRC leaves out the length field: it starts at the type and spans len + 4 bytes.
        EXPECT_EQ(pack::crc32(&png[at + 4], len + 4), be32(png, at + 8 + len)) << types.back();
        at += 12 + len;
    }
    EXPECT_EQ(at, png.size());
    return types;
}

TEST(BuilderPngTest, Crc32IsTheStandardOne)
{
    const char* check = "123456789";
    // 0xCBF43926 is the published check value of CRC-32 for these nine digits.
    EXPECT_EQ(pack::crc32(reinterpret_cast<const uint8_t*>(check), 9), 0xCBF43926u);
    EXPECT_EQ(pack::crc32(nullptr, 0), 0u);
}

TEST(BuilderPngTest, TrueColourRoundTripsThroughTheEngineDecoder)
{
    // Taller than one stored deflate block, so the stream has several.
    const int w = 300, h = 80;
    // 300 x 80 pixels of 4 bytes are 96,000 bytes, while a stored deflate block holds at most
    // 65,535.
    std::vector<uint8_t> px = pack::testPattern(w, h, "gradient", 0x000000ff, 0xff8040ff);
    std::vector<uint8_t> png = pack::pngRgba(w, h, px);
    // However many deflate blocks the stream has, they must all sit in a single IDAT chunk.
    EXPECT_EQ(checkedChunks(png), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    eng::ImageData img = eng::decodeImage(png.data(), png.size(), eng::ImageFormat::Png);
    ASSERT_EQ(img.width, w);
    ASSERT_EQ(img.height, h);
    EXPECT_EQ(img.rgba, px);
}

TEST(BuilderPngTest, PalettedKeepsItsPaletteChunk)
{
    // One row with the indices 2, 1, 0 into three colours. The alpha list covers index 0 alone;
    // entries beyond a tRNS list are opaque, so the last pixel decodes with alpha 0 and the others
    // with 255.
    std::vector<uint8_t> png = pack::pngPaletted(3, 1, {2, 1, 0}, {10, 20, 30, 40, 50, 60, 70, 80, 90}, {0});
    EXPECT_EQ(checkedChunks(png), (std::vector<std::string>{"IHDR", "PLTE", "tRNS", "IDAT", "IEND"}));
    // 8 bytes of signature, 8 of length and type, then 9 into the IHDR data, past width, height
    // and bit depth.
    EXPECT_EQ(png[8 + 8 + 9], 3) << "colour type 3";
    eng::ImageData img = eng::decodeImage(png.data(), png.size(), eng::ImageFormat::Png);
    EXPECT_EQ(img.rgba, (std::vector<uint8_t>{70, 80, 90, 255, 40, 50, 60, 255, 10, 20, 30, 0}));
}

TEST(BuilderPngTest, BadInputGivesNoBytes)
{
    EXPECT_TRUE(pack::pngRgba(0, 1, {}).empty());
    // Four RGBA pixels need 16 bytes; this is one short.
    EXPECT_TRUE(pack::pngRgba(2, 2, std::vector<uint8_t>(15)).empty());
    EXPECT_TRUE(pack::pngPaletted(1, 1, {3}, {1, 2, 3}).empty()) << "index beyond the palette";
    EXPECT_TRUE(pack::pngPaletted(1, 1, {0}, {1, 2}).empty()) << "palette not in triples";
    // 257 colours are one more than an 8-bit index can reach.
    EXPECT_TRUE(pack::pngPaletted(1, 1, {0}, std::vector<uint8_t>(257 * 3)).empty());
}

TEST(BuilderGbTextTest, ConvertsBothWays)
{
    std::string gb;
    ASSERT_TRUE(pack::utf8ToGb2312("A\xe4\xb8\xad\xe6\x96\x87", gb));  // A中文
    // The ASCII letter stays one byte, and each three-byte UTF-8 character becomes two GB2312
    // bytes.
    EXPECT_EQ(gb, "A\xd6\xd0\xce\xc4");
    std::string back;
    ASSERT_TRUE(pack::gb2312ToUtf8(gb, back));
    EXPECT_EQ(back, "A\xe4\xb8\xad\xe6\x96\x87");
    EXPECT_FALSE(pack::utf8ToGb2312("\xf0\x9f\x98\x80", gb)) << "an emoji has no GB2312 form";
    EXPECT_FALSE(pack::utf8ToGb2312("\xe4\xb8", gb)) << "cut UTF-8";
    // This form returns the text itself, so the failure shows as an empty string.
    EXPECT_EQ(pack::gb("\xe4\xb8"), "");
}

TEST(BuilderOggTest, EncodesAnOggFileFromATone)
{
    pack::Tone t;
    t.notes = {440, 0, 660};
    t.noteSeconds = 0.05f;
    std::vector<unsigned char> wav = pack::toneWav(t);
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    // A 44-byte header, then three notes of 1102 samples at 2 bytes each: 6656 bytes. The note of
    // 0 takes as much room as the sounding ones.
    EXPECT_EQ(wav.size(), 44u + 3 * 1102 * 2);

    const std::vector<unsigned char> ogg = pack::encodeToneOgg(t);
    ASSERT_GT(ogg.size(), 4u);
    EXPECT_EQ(std::memcmp(ogg.data(), "OggS", 4), 0);
    // Same tone, same serial: the same bytes, so packs repeat.
    EXPECT_EQ(pack::encodeToneOgg(t), ogg);
}

TEST(BuilderByteWriterTest, BothByteOrdersAndBlockTables)
{
    struct Case {
        bool big;
        // The bytes in the order of the calls below. The first and last values are single bytes
        // and the same in both orders; the four between them are reversed.
        std::vector<uint8_t> want;
    } cases[] = {
        {true, {0xfe, 0xff, 0xfe, 0x12, 0x34, 0xff, 0xff, 0xff, 0xfd, 0x80, 0x00, 0x00, 0x01, 0x01}},
        {false, {0xfe, 0xfe, 0xff, 0x34, 0x12, 0xfd, 0xff, 0xff, 0xff, 0x01, 0x00, 0x00, 0x80, 0x01}},
    };
    for (const Case& c : cases) {
        pack::ByteWriter w(c.big);
        w.i8(-2);
        w.i16(-2);
        w.u16(0x1234);
        w.i32(-3);
        w.u32(0x80000001u);
        w.boolean(true);
        EXPECT_EQ(w.data(), c.want) << (c.big ? "big" : "little");
    }
    // Offsets 0, then the end of each block, then the blocks.
    pack::ByteWriter t;
    // Three blocks give four 32-bit offsets: 0, 3, 3, 4. The empty block repeats its predecessor's
    // end, and offsets count from the first block byte, not from the table. The default byte order
    // is big-endian.
    t.blockTable({{1, 2, 3}, {}, {4}});
    EXPECT_EQ(t.data(), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 3, 0, 0, 0, 4, 1, 2, 3, 4}));
}

TEST(BuilderFileTest, WriteFileMakesFoldersAndLeavesNoPart)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(pack::writeFile(dir.file("a/b/c.bin"), {1, 2, 3}));
    EXPECT_EQ(testsupport::readAll(dir.file("a/b/c.bin")), (std::vector<unsigned char>{1, 2, 3}));
    EXPECT_TRUE(testsupport::readAll(dir.file("a/b/c.bin.part")).empty());
    // Relies on the write above: c.bin is now a file, so no folder of that name can be made.
    EXPECT_FALSE(pack::writeFile(dir.file("a/b/c.bin/under-a-file"), {1}));
}

}  // namespace
