/*
 * Checks the date, clock and text helpers of Tools. The first tests compare return values, with
 * the engine clock fixed where a result depends on the time. The drawing tests send text through
 * Tools and read back the labels that the UI fixture recorded. Labels pile up until the recording
 * is cleared, so tests that draw repeatedly either clear it or count on from what is there.
 */
#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "Tools.h"
#include "UiFixture.h"
#include "builder/BitmapFont.h"
#include "engine/Clock.h"

using TARN::Tools;

// The result is the first date minus the second, in days, with dates written as yyyymmdd. From
// March 2000 to March 2100 there are 100 * 365 + 24 = 36524 days, as 2100 is no leap year. An
// invalid date counts as day 0, with 1 January of year 1 as day 1; two invalid dates therefore
// differ by 0.
TEST(ToolsTextTest, DurDate)
{
    struct Case {
        int a, b, days;
    } cases[] = {
        {20140301, 20140228, 1},
        {20140228, 20140301, -1},
        {20130101, 20121231, 1},
        {20120301, 20120228, 2},  // leap year
        {20150105, 20150105, 0},
        {20150101, 20140101, 365},
        {20130101, 20120101, 366},
        {20140101, 20150101, -365},
        {21000301, 20000301, 36524},
        // Not real dates: long ago, so any real date lies far after them.
        {20140101, 0, 735234},
        {20140101, -1, 735234},
        {20140101, 20141301, 735234},
        {20140101, 20140230, 735234},
        {0, 20140101, -735234},
        {0, -1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Tools::getDurDate(c.a, c.b), c.days) << c.a << " - " << c.b;
}

TEST(ToolsTextTest, LeapYears)
{
    EXPECT_FALSE(Tools::isLeap(1900));
    EXPECT_TRUE(Tools::isLeap(2000));
    EXPECT_TRUE(Tools::isLeap(2012));
    EXPECT_FALSE(Tools::isLeap(2014));
}

// Whole hours are dropped: 3725 seconds are 1 hour, 2 minutes and 5 seconds and print as "02:05".
TEST(ToolsTextTest, TimeTMS)
{
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {
        {3725, "02:05"}, {59, "00:59"}, {0, "00:00"}, {3599, "59:59"}, {3600, "00:00"}, {7261, "01:01"},
    };
    for (const auto& c : cases) {
        // The filler makes a missing terminator show up in the string comparison.
        char buffer[16] = "xxxxxxxxxxxxxxx";
        EXPECT_EQ(Tools::timeTMS(c.seconds, buffer), buffer);
        EXPECT_STREQ(buffer, c.text) << c.seconds;
    }
}

TEST(ToolsTextTest, WidthsAndLineCounts)
{
    EXPECT_EQ(Tools::getStringWidth(nullptr, 20), 0);
    // A byte is half the font size wide, rounded down: 21 / 2 = 10, and two bytes make 20.
    EXPECT_EQ(Tools::getStringWidth("ab", 21), 20);
    EXPECT_EQ(Tools::getCharLen("abc"), 3);
    // At font size 8 a byte is 4 wide, so a line of 20 holds five bytes; the sixth starts a second
    // line.
    EXPECT_EQ(Tools::getStrLineCnt("abcdef", 20, 8), 2);
    EXPECT_EQ(Tools::getStrLineCnt("abcde", 20, 8), 1);
    EXPECT_EQ(Tools::getStrLineCnt(nullptr, 20, 8), 0);
    // A line narrower than the font: one byte a line, with a soft assertion instead of an abort.
    testsupport::LogCapture log;
    EXPECT_EQ(Tools::getStrLineCnt("abc", 5, 8), 3);
    // Not even one byte of width 4 fits in 2, yet each line still takes one, so the count ends.
    EXPECT_EQ(Tools::getStrLineCnt("abc", 2, 8), 3);
    EXPECT_TRUE(log.contains("maxW >= fontsize"));
}

TEST(ToolsTextTest, ClockAndDatesFollowTheEngineClock)
{
    eng::Clock::useFixedClock(1577836800);  // 2020-01-01 00:00:00 (UTC on a fixed clock)
    // The step of 47109.25 seconds leads to 13:05:09 and 250 milliseconds. Dates read as yyyymmdd
    // and times as hhmmss in plain decimal, so the time is 130509.
    eng::Clock::advanceMicros((13 * 3600 + 5 * 60 + 9) * 1000000LL + 250000);
    EXPECT_EQ(Tools::currentTimeMillis(), 1577836800LL * 1000 + (13 * 3600 + 5 * 60 + 9) * 1000LL + 250);
    EXPECT_EQ(Tools::getCurrentDate(), 20200101);
    EXPECT_EQ(Tools::getCurrentTime(), 130509);
    int date = 0, time = 0;
    Tools::getCurrent_DT(date, time);
    EXPECT_EQ(date, 20200101);
    EXPECT_EQ(time, 130509);

    eng::Clock::useFixedClock(1577836800);
    testsupport::LogCapture log;
    EXPECT_EQ(Tools::getCurrentTime(), 0);  // midnight reads as 0 and is reported
    EXPECT_TRUE(log.contains("get system time fail"));
    EXPECT_TRUE(log.contains("jni/../../Classes/Classes/Tools function:getCurrentTime line:1157"));
    // The clock is shared by the whole process, so the fixed time must not leak into later tests.
    eng::Clock::useWallClock();
}

using ToolsTextDrawTest = UiFixture;

TEST_F(ToolsTextDrawTest, DrawStringCentresAWhiteLabelByDefault)
{
    Tools::drawString("ab", 100, 200, 20, nullptr);
    auto drawn = labels();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, "ab");
    EXPECT_FLOAT_EQ(drawn[0].x, 100);
    EXPECT_FLOAT_EQ(drawn[0].y, 200);
    const eng::Color4B c = m_backend->recorded()[1].quads[0].tl.color;
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 255);
    EXPECT_EQ(c.b, 255);
}

// The expected positions are line centres. Two lines of 16 are 32 high, so in a height of 100 the
// middle case starts at 200 + 34 and its first centre is 234 + 8 = 242. At the bottom it is 300 -
// 32 + 8 = 276.
TEST_F(ToolsTextDrawTest, DrawStringInRectPlacesEachLine)
{
    // "abcdef" at size 16 in a rectangle 24 wide: bytes are 8 wide, so "abc" and "def".
    const int rect[4] = {100, 200, 24, 100};
    const TARN::FRect frect(100, 200, 24, 100);
    struct Case {
        const char* name;
        int flags;
        float x, y0;
    } cases[] = {
        {"top centre", 0, 112, 208},
        {"middle", 16, 112, 242},
        {"bottom", 32, 112, 276},
        {"left", 1, 112, 208},  // both lines fill the width
    };
    for (const auto& c : cases) {
        // Both overloads, the int array and the FRect, must place the lines alike.
        for (int form = 0; form < 2; ++form) {
            m_backend->clearRecorded();
            if (form == 0)
                Tools::drawStringInRect("abcdef", rect, c.flags, 16, nullptr);
            else
                Tools::drawStringInRect("abcdef", frect, c.flags, 16, nullptr);
            auto drawn = labels();
            ASSERT_EQ(drawn.size(), 2u) << c.name;
            EXPECT_EQ(drawn[0].text, "abc") << c.name;
            EXPECT_EQ(drawn[1].text, "def") << c.name;
            EXPECT_FLOAT_EQ(drawn[0].x, c.x) << c.name << " form " << form;
            EXPECT_FLOAT_EQ(drawn[0].y, c.y0) << c.name << " form " << form;
            EXPECT_FLOAT_EQ(drawn[1].y, c.y0 + 16) << c.name << " form " << form;
        }
    }
}

TEST_F(ToolsTextDrawTest, DrawStringInRectAlignsAShortLastLine)
{
    const int rect[4] = {100, 200, 48, 100};
    struct Case {
        int flags;
        float x;
    } cases[] = {{1, 108}, {4, 140}, {0, 124}};
    // The text is 16 wide, so its centre lies 8 from the edge it is aligned to: 100 + 8 = 108 on
    // the left, 148 - 8 = 140 on the right, and 124 in the middle.
    for (const auto& c : cases) {
        m_backend->clearRecorded();
        Tools::drawStringInRect("ab", rect, c.flags, 16, nullptr);  // 16 wide in 48
        auto drawn = labels();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_FLOAT_EQ(drawn[0].x, c.x) << c.flags;
    }
    // Wide characters move whole: three of them at 16 in 40 give two lines.
    m_backend->clearRecorded();
    const int narrow[4] = {0, 0, 40, 100};
    // The input is GBK with two bytes a character, while the recorded labels are UTF-8. Five bytes
    // would fit in 40, but that would split the third character, so the line ends after two.
    Tools::drawStringInRect("\xD6\xD0\xCE\xC4\xD6\xD0", narrow, 0, 16, nullptr);
    auto drawn = labels();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].text, "中文");
    EXPECT_EQ(drawn[1].text, "中");
}

TEST_F(ToolsTextDrawTest, BitmapFontLabelsComeFromTestFnt)
{
    Tools::showStrFormBMP("12", 100, 200);  // no font in the pack yet: nothing drawn
    EXPECT_TRUE(labels().empty());
    // The font names its picture as test.png, so the picture has to be stored under that name next
    // to it.
    pack::BitmapFont font = pack::makeBitmapFont("0123456789", 2, "test.png");
    put("gui_pic/test.fnt", std::vector<uint8_t>(font.fnt.begin(), font.fnt.end()));
    put("gui_pic/test.png", font.png);
    Tools::showStrFormBMP("12", 100, 200);
    auto drawn = labels();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, "12");
    Tools::showStrFormTTF("ab", 100, 200);
    // The recording was not cleared, so the bitmap label is still at index 0 and the new one is at
    // 1.
    ASSERT_EQ(labels().size(), 2u);
    EXPECT_FLOAT_EQ(labels()[1].x, 100);
    EXPECT_FLOAT_EQ(labels()[1].y, 200);
}
