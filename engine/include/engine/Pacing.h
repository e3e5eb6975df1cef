// Frame pacing for a window: waits out the rest of a frame's interval and measures what the
// frame really took.
#pragma once

#include <cstdint>

namespace eng {

class FramePacer {
public:
    // The first frame starts now.
    FramePacer();
    // Sleeps until interval seconds have passed since the last frame began, starts the next
    // frame and returns the seconds the last one really took.
    double pace(double interval);

private:
    uint64_t m_freq;
    uint64_t m_prev;
};

}  // namespace eng
