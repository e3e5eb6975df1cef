// Touch sets for the director, in view pixels; the previous location is the touch's last one.
#pragma once

#include <map>
#include <utility>

namespace host {

class TouchTracker {
public:
    // phase: 0 began, 1 moved, 2 ended, 3 cancelled.
    void deliver(int phase, float x, float y, int id);

private:
    std::map<int, std::pair<float, float>> m_last;
};

}  // namespace host
