// Time of day, local time and the C library's 48-bit random generator, all injectable so that
// headless runs repeat exactly.
#pragma once

#include <cstdint>
#include <ctime>

namespace eng {

struct TimeVal {
    int64_t sec;
    int64_t usec;
};

class Clock {
public:
    // Wall clock by default. A fixed clock starts at startSec and only moves by advance().
    static void useWallClock();
    static void useFixedClock(int64_t startSec);
    static bool isFixed();
    static void advanceMicros(int64_t us);

    static TimeVal timeOfDay();
    static int64_t nowSeconds() { return timeOfDay().sec; }
    // Local time of a number of seconds since the epoch (UTC when the clock is fixed, so that
    // headless runs do not depend on the machine's zone).
    static std::tm localTime(int64_t sec);
};

// The 48-bit linear congruential generator of srand48/lrand48, kept here so that it can be
// seeded and replayed: same constants, same sequence.
void srand48(long seed);
long lrand48();    // non-negative, 31 bits
double drand48();  // [0, 1)

}  // namespace eng
