/*
 * Converts short texts between GB2312 and UTF-8 with G2U and compares the bytes. The tests cover
 * both directions, input that cannot be converted, and output buffers that are too small. Input
 * goes in with an explicit length, while the result is read as a zero-terminated string.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "G2U.h"

using TARN::G2U;

namespace {

const char kNihaoUtf8[] = "\xE4\xBD\xA0\xE5\xA5\xBD";  // 你好
const char kNihaoGb[] = "\xC4\xE3\xBA\xC3";

}  // namespace

TEST(G2U, Conversions)
{
    struct Case {
        const char* name;
        bool toUtf8;
        std::string in;
        std::string out;
    } cases[] = {
        {"gb to utf-8", true, "\xC4\xE3", "\xE4\xBD\xA0"},
        {"utf-8 to gb", false, "\xE4\xBD\xA0", "\xC4\xE3"},
        {"ascii", true, "abc", "abc"},
        {"empty", true, "", ""},
        {"invalid gb bytes skipped", true, "a\xFF\xC4\xE3z", "a\xE4\xBD\xA0z"},
        {"invalid utf-8 skipped", false, "a\x80\xE4\xBD\xA0z", "a\xC4\xE3z"},
        {"no gb equivalent skipped", false, "a\xF0\x9F\x98\x80z", "az"},
        {"cut inside a character", true, "ab\xC4", "ab"},
    };
    for (const Case& c : cases) {
        char out[64];
        // The filler leaves no stray zero in the buffer, so the comparison can succeed only if the
        // call wrote its own terminator.
        std::memset(out, 'x', sizeof(out));
        if (c.toUtf8)
            G2U::g2u(c.in.data(), c.in.size(), out, sizeof(out));
        else
            G2U::u2g(c.in.data(), c.in.size(), out, sizeof(out));
        EXPECT_EQ(std::string(out), c.out) << c.name;
    }
}

TEST(G2U, RoundTrip)
{
    char gb[16], utf[16];
    G2U::u2g(kNihaoUtf8, std::strlen(kNihaoUtf8), gb, sizeof(gb));
    EXPECT_STREQ(gb, kNihaoGb);
    G2U::g2u(gb, std::strlen(gb), utf, sizeof(utf));
    EXPECT_STREQ(utf, kNihaoUtf8);
}

// The output keeps what fits, whole characters only, and never runs past outSize.
TEST(G2U, TruncatedOutput)
{
    for (size_t size = 1; size <= 8; ++size) {
        char buf[16];
        std::memset(buf, 'x', sizeof(buf));
        G2U::g2u(kNihaoGb, 4, buf, size);
        // Each character takes 3 bytes and the terminator one more: 7 or 8 bytes hold both
        // characters, 4 to 6 hold one, and 1 to 3 leave an empty string.
        std::string expected = size >= 7 ? kNihaoUtf8 : size >= 4 ? std::string(kNihaoUtf8, 3) : std::string();
        EXPECT_EQ(std::string(buf), expected) << size;
        for (size_t i = size; i < sizeof(buf); ++i) EXPECT_EQ(buf[i], 'x') << "written past " << size;
    }
    char one = 'x';
    // With size 0 there is no room even for the terminator, so the call returns -1 and writes
    // nothing.
    EXPECT_EQ(G2U::g2u(kNihaoGb, 4, &one, 0), -1);
    EXPECT_EQ(one, 'x');
}
