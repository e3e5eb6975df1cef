/*
 * Sends the director one touch at a time, with the previous location kept per id in m_last.
 */
#include "TouchTracker.h"

#include "engine/Director.h"

namespace host {

void TouchTracker::deliver(int phase, float x, float y, int id)
{
    eng::Touch t;
    t.id = id;
    t.x = x;
    t.y = y;
    auto it = m_last.find(id);
    // Without a stored location the touch reports no movement.
    t.prevX = phase == 0 || it == m_last.end() ? x : it->second.first;
    t.prevY = phase == 0 || it == m_last.end() ? y : it->second.second;
    if (phase == 2 || phase == 3)
        m_last.erase(id);
    else
        m_last[id] = {x, y};
    eng::TouchSet set{t};
    eng::Director::shared().dispatchTouches(phase, set);
}

}  // namespace host
