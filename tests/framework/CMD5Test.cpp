/*
 * Checks MD5 digests, their hex text form and the parsing of hex numbers. Known digests go through
 * the one-call path, with message lengths chosen around the 64-byte block; the context functions
 * must then give the same bytes when a message arrives in pieces. The remaining tests pin how
 * digests are built from text or words, combined and compared, including odd input.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CMD5.h"

using TARN::CMD5;

namespace {

std::string md5(const std::string& text)
{
    CMD5 d;
    d.GenerateMD5(reinterpret_cast<const unsigned char*>(text.data()), unsigned(text.size()));
    return d.ToString();
}

}  // namespace

// The million-byte message is exactly 15625 blocks of 64, so its padding takes a block of its own.
// Failures print the length rather than the text for that reason of size.
TEST(CMD5, PublishedVectors)
{
    struct Case {
        std::string in;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "8215ef0796a20bcaaae116d3876c664a"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"},
    };
    for (const Case& c : cases) EXPECT_EQ(md5(c.in), c.digest) << c.in.size() << " bytes";
}

// 55 bytes pad into one block, 56 need a second; 64 fill one exactly.
TEST(CMD5, PaddingBoundaries)
{
    // 55 bytes, the 0x80 marker and the 8-byte length make exactly 64.
    EXPECT_EQ(md5(std::string(55, 'a')), "ef1772b6dff9a122358552954ad0df65");
    EXPECT_EQ(md5(std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
    EXPECT_EQ(md5(std::string(64, 'a')), "014842d480b571495a4a0363793f7367");
}

TEST(CMD5, IncrementalEqualsWhole)
{
    const std::string text(200, 'q');
    CMD5::md5_context ctx;
    CMD5::md5_starts(&ctx);
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    // The pieces cross block edges unevenly: 7 bytes wait in the buffer, the next 100 complete a
    // block and leave 43, and the last 93 complete two more and leave 8.
    CMD5::md5_update(&ctx, p, 7);
    CMD5::md5_update(&ctx, p + 7, 100);
    CMD5::md5_update(&ctx, p + 107, 93);
    unsigned char out[16];
    CMD5::md5_finish(&ctx, out);
    CMD5 whole;
    whole.GenerateMD5(p, unsigned(text.size()));
    EXPECT_EQ(std::memcmp(out, whole.digest(), 16), 0);
}

TEST(CMD5, HexTextXorAndCompare)
{
    EXPECT_TRUE(CMD5("") == CMD5());
    const CMD5 pair("1fa0");
    const unsigned char* b = pair.digest();
    EXPECT_EQ(b[0], 0x1f);
    EXPECT_EQ(b[1], 0xa0);
    for (int i = 2; i < 16; ++i) EXPECT_EQ(b[i], 0) << i;
    // The constructor skips no prefix: "0X" is read as the first pair and gives 0, not 0x12.
    EXPECT_EQ(CMD5("0X12").digest()[0], 0);
    // A lone last digit becomes the low half of its byte, 0x0c rather than 0xc0.
    EXPECT_EQ(CMD5("abc").digest()[1], 0x0c);

    const std::string hex = "900150983cd24fb0d6963f7d28e17f72";
    CMD5 v(hex.c_str());
    EXPECT_EQ(v.ToString(), hex);
    // Adding is XOR, so a digest cancels itself and the zero digest changes nothing.
    EXPECT_TRUE(v + v == CMD5());
    EXPECT_TRUE(v + CMD5() == v);
    EXPECT_FALSE(v == CMD5());

    const uint32_t words[4] = {1, 2, 3, 4};
    CMD5 w(words);
    EXPECT_EQ(std::memcmp(w.digest(), words, 16), 0);
}

// Pins the parser's quirks: only lowercase digits count, so "1F" stops after 1, and only a capital
// "0X" is skipped, so "0x1a" stops at the x with 0.
TEST(CMD5, Httoi)
{
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"1F", 1}, {"ff", 255}, {"0X1a", 26}, {"0x1a", 0}, {"", 0}, {"g1", 0}, {"7fffffff", 0x7fffffff}};
    for (const Case& c : cases) EXPECT_EQ(TARN::_httoi(c.text), c.value) << c.text;
}
