/*
 * Checks the SHA-1 class against known digests, feeding each text whole and again in small pieces.
 * The local helper sha1 runs a complete calculation and hands its 20 bytes to hex, so digests are
 * compared as lowercase text. The last tests cover empty input, the static helpers and the
 * assertions that end the program on bad arguments.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "SHA1.h"

using TARN::SHA1;

namespace {

std::string hex(const unsigned char* d, int n)
{
    static const char kHex[] = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += kHex[d[i] >> 4];
        s += kHex[d[i] & 15];
    }
    return s;
}

// Feeds the text in pieces of the given size (0: all at once).
std::string sha1(const std::string& text, size_t piece = 0)
{
    SHA1 s;
    // Zero becomes the whole length, or 1 for an empty text so that the step is never zero; the
    // loop then makes no addBytes call at all.
    if (piece == 0) piece = text.size() ? text.size() : 1;
    // The last piece is cut to what remains: 1000000 bytes in sevens end with a piece of 1 byte.
    for (size_t at = 0; at < text.size(); at += piece)
        s.addBytes(text.data() + at, int(std::min(piece, text.size() - at)));
    unsigned char* d = s.getDigest();
    std::string r = hex(d, 20);
    // The caller owns the digest and releases it with free, not delete.
    std::free(d);
    return r;
}

}  // namespace

TEST(SHA1, PublishedVectors)
{
    struct Case {
        std::string in;
        const char* digest;
    } cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sha1(c.in), c.digest) << c.in.size() << " bytes";
        // Seven does not divide the 64-byte block, so the longer texts have pieces that cross a
        // block boundary.
        EXPECT_EQ(sha1(c.in, 7), c.digest) << c.in.size() << " bytes in pieces";
    }
}

TEST(SHA1, PaddingBoundaries)
{
    // Padding adds one marker byte and an 8-byte length: 55 + 9 fills one block exactly, 56 spills
    // into a second, and 64 leaves the padding a block of its own.
    EXPECT_EQ(sha1(std::string(55, 'a')), "c1c8bbdc22796e28c0e15163d20899b65621d65a");
    EXPECT_EQ(sha1(std::string(56, 'a')), "c2db330f6083854c99d4b5bfb6e8f29f201be699");
    EXPECT_EQ(sha1(std::string(64, 'a')), "0098ba824b5c16427bd7a1122a5a442a25ec644d");
}

TEST(SHA1, ZeroLengthAddDoesNothing)
{
    SHA1 s;
    s.addBytes("abc", 0);
    // A null pointer is accepted when the length is 0; with length 2 it ends the program, as the
    // death test below expects.
    s.addBytes(nullptr, 0);
    s.addBytes("abc", 3);
    unsigned char* d = s.getDigest();
    EXPECT_EQ(hex(d, 20), "a9993e364706816aba3e25717850c26c9cd0d89d");
    std::free(d);
}

TEST(SHA1, Helpers)
{
    EXPECT_EQ(SHA1::lrot(0x80000001u, 1), 3u);
    // A full turn must give the value back, although a plain C++ shift of a 32-bit value by 32 is
    // undefined.
    EXPECT_EQ(SHA1::lrot(0x12345678u, 32), 0x12345678u);
    unsigned char b[4];
    SHA1::storeBigEndianUint32(b, 0x01020304u);
    EXPECT_EQ(hex(b, 4), "01020304");
    testing::internal::CaptureStdout();
    unsigned char bytes[2] = {0x0a, 0xff};
    SHA1::hexPrinter(bytes, 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), " 0a ff");
}

TEST(SHA1Death, CallerErrorsStopTheProgram)
{
    EXPECT_DEATH(
        {
            SHA1 s;
            s.addBytes("a", -1);
        },
        "sha1:134: addBytes: Assertion `num > 0' failed");
    EXPECT_DEATH(
        {
            SHA1 s;
            s.addBytes(nullptr, 2);
        },
        "sha1:133: addBytes: Assertion `data' failed");
    EXPECT_DEATH(SHA1::hexPrinter(nullptr, 1), "sha1:22: hexPrinter: Assertion `c' failed");
}
