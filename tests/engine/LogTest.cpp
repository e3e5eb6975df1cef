// The engine log and the two assertions: their exact lines, and that only the hard one stops.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/Log.h"

namespace {

TEST(LogTest, SoftAssertionLogsTwoLinesAndGoesOn)
{
    testsupport::LogCapture log;
    eng::softAssert("load image failed", "jni/../../Classes/Classes/G_Image", "G_Image", 44);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Assert failed: load image failed",
                                                     "jni/../../Classes/Classes/G_Image function:G_Image line:44"}));
    log.clear();
    int after = 0;
    ENG_SOFT_ASSERT(1 + 1 == 2, "holds");
    ENG_SOFT_ASSERT(after == 1, "after is 1");
    ++after;
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "Assert failed: after is 1");
    EXPECT_EQ(log.lines()[1].rfind(std::string(__FILE__) + " function:TestBody line:", 0), 0u) << log.lines()[1];
    EXPECT_EQ(after, 1);
}

TEST(LogTest, LinesAreFormattedWhole)
{
    testsupport::LogCapture log;
    const std::string longText(3000, 'x');
    eng::log("%s|%d|%s", "a", -7, longText.c_str());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "a|-7|" + longText);
}

TEST(LogTest, HardAssertionNamesEverythingAndStops)
{
    EXPECT_DEATH(eng::hardAssert("animID >= 0", "jni/../../Classes/Classes/AnimPlayer", "getAnim", 12),
                 "jni/../../Classes/Classes/AnimPlayer:12: getAnim: Assertion `animID >= 0' failed");
    int animID = -1;
    EXPECT_DEATH(ENG_HARD_ASSERT(animID >= 0), "animID >= 0");
    ENG_HARD_ASSERT(animID < 0);  // holds: goes on
}

}  // namespace
