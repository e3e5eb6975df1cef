/*
 * Checks how GB2312 text is measured, broken into lines and drawn as labels. getStrLineCnt_GB()
 * returns the number of lines and leaves the lines themselves in a shared list, which lines()
 * copies out. The drawing tests read back the labels the backend recorded. Font size and colour
 * are process-wide, so the fixture sets them before each of its tests and puts them back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "G_String.h"
#include "LogCapture.h"
#include "UiFixture.h"

using TARN::G_String;

namespace {

// GB2312 of two Chinese characters: zhong and wen.
const std::string ZH = "\xD6\xD0";
const std::string WEN = "\xCE\xC4";

std::vector<std::string> lines()
{
    std::vector<std::string> out;
    for (const std::string& l : G_String::getTempStrList()) out.push_back(l);
    return out;
}

class G_StringFixture : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        G_String::setStrFC(24, 0xffffff);
    }
    void TearDown() override
    {
        G_String::clearTempStr();
        G_String::setStrFC(24, 0xffffff);
        UiFixture::TearDown();
    }
};

}  // namespace

TEST(G_StringTest, WidthsCountBytes)
{
    G_String::setFontSize(24);
    // A byte counts as half the font size: 3 * 12 = 36 here, and 4 * 12 = 48 for two double-byte
    // characters.
    EXPECT_EQ(G_String::getStrWidth_GB("abc", 24), 36);
    EXPECT_EQ(G_String::getStrWidth_GB((ZH + WEN).c_str(), 24), 48);
    EXPECT_EQ(G_String::getStrWidth_GB("abc", 0), 36);  // the process-wide size
    EXPECT_EQ(G_String::getStrWidth_GB(nullptr, 24), 0);
    // In UTF-8 these characters take three bytes each, which would give 72; the expected 48 is the
    // width of their two-byte GB form.
    EXPECT_EQ(G_String::getStrWidth_UT("中文", 24), 48);
    EXPECT_TRUE(G_String::isChinese_GB(ZH.c_str()));
    EXPECT_FALSE(G_String::isChinese_GB("a"));
}

TEST(G_StringTest, LineBreaking)
{
    struct Case {
        const char* name;
        std::string text;
        int maxWidth;
        std::vector<std::string> expect;
        // A line too narrow for a character logs one assert for the whole call and still takes one
        // character, so that breaking moves on.
        bool asserts;
    };
    const std::string six = ZH + WEN + ZH + WEN + ZH + WEN;
    // At size 24 a wide character takes 24 and a letter 12: four wide ones make 96 and fit in 100,
    // a fifth would need 120. A line may be filled exactly, as with 12 + 24 = 36 in the mixed
    // case. Carriage return and line feed each end a line, hence the empty one between.
    const Case cases[] = {
        {"six wide characters in 100", six, 100, {ZH + WEN + ZH + WEN, ZH + WEN}, false},
        {"line feed", "ab\ncd", 100, {"ab", "cd"}, false},
        {"carriage return and line feed", "ab\r\ncd", 100, {"ab", "", "cd"}, false},
        {"final line feed", "ab\n", 100, {"ab"}, false},
        {"two leading line feeds", "\n\nx", 100, {"", "", "x"}, false},
        {"empty", "", 100, {}, false},
        {"lead byte at the very end", "ab\xB0", 100, {"ab\xB0"}, false},
        {"lead byte alone", "\xB0", 100, {"\xB0"}, false},
        {"character wider than the line", ZH + WEN, 20, {ZH, WEN}, true},
        {"narrow line takes one letter each", "abc", 10, {"a", "b", "c"}, true},
        {"mixed widths", "a" + ZH + "b", 36, {"a" + ZH, "b"}, false},
        {"break inside a long line", "abcdefghij", 60, {"abcde", "fghij"}, false},
    };
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        // The list is not cleared between cases, so each call has to start it afresh or lines()
        // would still show the case before.
        const int n = G_String::getStrLineCnt_GB(c.text.c_str(), c.maxWidth, 24);
        EXPECT_EQ(n, int(c.expect.size())) << c.name;
        EXPECT_EQ(lines(), c.expect) << c.name;
        EXPECT_EQ(log.count("Assert failed"), c.asserts ? 1 : 0) << c.name;
    }
    EXPECT_EQ(G_String::getStrLineCnt_GB(nullptr, 100, 24), 0);
    G_String::clearTempStr();
    EXPECT_TRUE(G_String::getTempStrList().empty());
}

TEST_F(G_StringFixture, DrawStrPlacesTheLabelByItsAnchor)
{
    struct Case {
        // Labels are recorded by their centre, so an anchor shifts them by half the text, 24
        // across or 12 down. Anchor 9 is 1 | 8 and does both.
        int anchor;
        float x, y;
    } cases[] = {
        {18, 100, 300},  // centred
        {1, 124, 300},   // left: moved right by half the 48-wide text
        {4, 76, 300},   {8, 100, 312}, {32, 100, 288}, {9, 124, 312},
    };
    for (const auto& c : cases) {
        m_backend->clearRecorded();
        G_String::drawStr_GB("abcd", 100, 300, c.anchor);
        auto drawn = labels();
        ASSERT_EQ(drawn.size(), 1u) << c.anchor;
        EXPECT_EQ(drawn[0].text, "abcd");
        EXPECT_FLOAT_EQ(drawn[0].x, c.x) << c.anchor;
        EXPECT_FLOAT_EQ(drawn[0].y, c.y) << c.anchor;
    }
}

TEST_F(G_StringFixture, DrawStrConvertsToUtf8AndUsesTheColour)
{
    G_String::setStrFC(20, 0x102030);
    G_String::drawStr_GB((ZH + WEN).c_str(), 200, 100, 18);
    const auto& rec = m_backend->recorded();
    ASSERT_EQ(labels().size(), 1u);
    EXPECT_EQ(labels()[0].text, "中文");
    ASSERT_GE(rec.size(), 2u);
    const eng::Color4B c = rec[1].quads[0].tl.color;
    EXPECT_EQ(c.r, 0x10);
    EXPECT_EQ(c.g, 0x20);
    EXPECT_EQ(c.b, 0x30);
}

TEST_F(G_StringFixture, DrawInRectPlacesTheLinesThatFit)
{
    // Rectangle 60 high, size 24 (line height 28), four lines of four letters (48 wide).
    const int rect[4] = {100, 200, 60, 60};
    const std::string text = "aaaa\nbbbb\ncccc\ndddd";
    struct Case {
        const char* name;
        int anchor;
        // From the top the centres are 200 + 14 = 214 and 242; a third line would end at 284, past
        // the edge at 260. From the bottom dddd sits at 260 - 14 = 246. In the middle case the
        // neighbours of cccc would be centred at 202 and 258 and cross an edge with their half
        // height of 14.
        std::vector<DrawnLabel> expect;
    } cases[] = {
        {"top", 8, {{"aaaa", 130, 214}, {"bbbb", 130, 242}}},
        {"no vertical flag", 0, {{"aaaa", 130, 214}, {"bbbb", 130, 242}}},
        {"middle keeps the lines whose place fits", 16, {{"cccc", 130, 230}}},
        {"bottom keeps the last lines", 32, {{"cccc", 130, 218}, {"dddd", 130, 246}}},
        {"left", 1 | 8, {{"aaaa", 124, 214}, {"bbbb", 124, 242}}},
        {"right", 4 | 8, {{"aaaa", 136, 214}, {"bbbb", 136, 242}}},
    };
    for (const auto& c : cases) {
        m_backend->clearRecorded();
        G_String::drawStrInRect_GB(text.c_str(), rect, c.anchor);
        auto drawn = labels();
        ASSERT_EQ(drawn.size(), c.expect.size()) << c.name;
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].text, c.expect[i].text) << c.name;
            EXPECT_FLOAT_EQ(drawn[i].x, c.expect[i].x) << c.name << " line " << i;
            EXPECT_FLOAT_EQ(drawn[i].y, c.expect[i].y) << c.name << " line " << i;
        }
    }
}

TEST_F(G_StringFixture, DrawInRectRefusesNullsAndDrawsNothingForEmptyText)
{
    testsupport::LogCapture log;
    G_String::drawStrInRect_GB("abc", nullptr, 8);
    G_String::drawStrInRect_UT("abc", nullptr, 8);
    // Counted before the null and empty texts are tried, so both asserts come from the null
    // rectangles.
    EXPECT_EQ(log.count("Assert failed"), 2);
    const int rect[4] = {0, 0, 100, 100};
    G_String::drawStrInRect_GB(nullptr, rect, 8);
    G_String::drawStrInRect_GB("", rect, 8);
    EXPECT_TRUE(labels().empty());
    G_String::drawStrInRect_UT("中文", rect, 8);
    ASSERT_EQ(labels().size(), 1u);
    EXPECT_EQ(labels()[0].text, "中文");
}
