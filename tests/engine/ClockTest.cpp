// The fixed clock and the 48-bit generator, which must match the C library's.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Clock.h"

namespace {

// Checks that a fixed clock moves by exactly the microseconds it is given, and that the engine's
// random generator gives the same numbers as the C library's from the same seed.
TEST(ClockTest, FixedClockMovesOnlyWhenAdvanced)
{
    eng::Clock::useFixedClock(1000);
    EXPECT_TRUE(eng::Clock::isFixed());
    EXPECT_EQ(eng::Clock::timeOfDay().sec, 1000);
    EXPECT_EQ(eng::Clock::timeOfDay().usec, 0);
    // 41 steps of 25000 make 1025000 microseconds: one whole second carries over and 25000 remain.
    for (int i = 0; i < 41; ++i) eng::Clock::advanceMicros(25000);
    EXPECT_EQ(eng::Clock::timeOfDay().sec, 1001);
    EXPECT_EQ(eng::Clock::timeOfDay().usec, 25000);
    // One day, five hours and seven seconds after the epoch is 2 January 1970, 05:00:07; tm_year
    // counts from 1900.
    std::tm t = eng::Clock::localTime(86400 + 3600 * 5 + 7);  // UTC while fixed
    EXPECT_EQ(t.tm_year, 70);
    EXPECT_EQ(t.tm_mday, 2);
    EXPECT_EQ(t.tm_hour, 5);
    EXPECT_EQ(t.tm_sec, 7);
    eng::Clock::useWallClock();
    EXPECT_GT(eng::Clock::nowSeconds(), 1600000000);
    // The clock is shared by the whole process, so it is left fixed.
    eng::Clock::useFixedClock(1577836800);
}

TEST(ClockTest, Rand48MatchesTheCLibrary)
{
    for (long seed : {0L, 1L, 12345L, -7L, 1577836800L, 0x123456789L}) {
        eng::srand48(seed);
        ::srand48(seed);
        for (int i = 0; i < 100; ++i) ASSERT_EQ(eng::lrand48(), ::lrand48()) << "seed " << seed << " step " << i;
        for (int i = 0; i < 20; ++i) ASSERT_EQ(eng::drand48(), ::drand48()) << "seed " << seed;
    }
    eng::srand48(0);
    EXPECT_EQ(eng::lrand48(), 366850414L);  // glibc's first value for seed 0
    double d = eng::drand48();
    EXPECT_GE(d, 0.0);
    EXPECT_LT(d, 1.0);
}

}  // namespace
