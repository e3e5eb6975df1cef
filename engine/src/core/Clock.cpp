/*
 * Gives the time from the system or from a fixed clock that moves only through advanceMicros(),
 * and produces glibc's 48-bit pseudo-random sequence. With the fixed clock and the same seed, a
 * run can be repeated with the same times and numbers.
 */
#include "engine/Clock.h"

#include <sys/time.h>

namespace eng {

namespace {
bool g_fixed = false;
int64_t g_fixedMicros = 0;  // since the epoch

uint64_t g_rand48 = 0;  // glibc's state before any seeding
const uint64_t kMask48 = (uint64_t(1) << 48) - 1;

uint64_t step48()
{
    // The product may wrap at 64 bits, which leaves the low 48 bits correct.
    g_rand48 = (g_rand48 * 0x5DEECE66DULL + 0xBULL) & kMask48;
    return g_rand48;
}
}  // namespace

void Clock::useWallClock() { g_fixed = false; }

void Clock::useFixedClock(int64_t startSec)
{
    g_fixed = true;
    g_fixedMicros = startSec * 1000000;
}

bool Clock::isFixed() { return g_fixed; }

void Clock::advanceMicros(int64_t us)
{
    if (g_fixed && us > 0) g_fixedMicros += us;
}

TimeVal Clock::timeOfDay()
{
    if (g_fixed) {
        int64_t s = g_fixedMicros / 1000000, u = g_fixedMicros % 1000000;
        // Division rounds towards zero, so times before the epoch need a step down to keep u in
        // 0..999999: -1500000 gives s = -1, u = -500000, then -2 and 500000.
        if (u < 0) {
            u += 1000000;
            --s;
        }
        return {s, u};
    }
    struct timeval tv;
    ::gettimeofday(&tv, nullptr);
    return {int64_t(tv.tv_sec), int64_t(tv.tv_usec)};
}

std::tm Clock::localTime(int64_t sec)
{
    std::tm out{};
    time_t t = time_t(sec);
    // Fixed time is read as UTC, so the result does not depend on the machine's time zone.
    if (g_fixed)
        ::gmtime_r(&t, &out);
    else
        ::localtime_r(&t, &out);
    return out;
}

void srand48(long seed)
{
    // glibc keeps only the low 32 bits of the seed.
    g_rand48 = ((uint64_t(seed) & 0xffffffffULL) << 16) | 0x330E;
}

// Keeps the top 31 of the 48 bits, so the result is 0..2147483647.
long lrand48() { return long(step48() >> 17); }

double drand48() { return double(step48()) / double(uint64_t(1) << 48); }

}  // namespace eng
