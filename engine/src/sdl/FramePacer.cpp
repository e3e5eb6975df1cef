/*
 * Sleeps out the rest of a frame's interval, measured from the end of the previous call, and
 * returns the seconds that really passed.
 */
#include <SDL.h>

#include "engine/Pacing.h"

namespace eng {

FramePacer::FramePacer() : m_freq(SDL_GetPerformanceFrequency()), m_prev(SDL_GetPerformanceCounter()) {}

double FramePacer::pace(double interval)
{
    const double spent = double(SDL_GetPerformanceCounter() - m_prev) / double(m_freq);
    // The cast drops fractions of a millisecond: 6.67 ms left sleeps for 6.
    if (spent < interval) SDL_Delay(Uint32((interval - spent) * 1000));
    const uint64_t now = SDL_GetPerformanceCounter();
    const double took = double(now - m_prev) / double(m_freq);
    m_prev = now;
    return took;
}

}  // namespace eng
