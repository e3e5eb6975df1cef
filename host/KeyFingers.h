// Keys as touches on the battle's buttons: the move keys hold one finger on a move button,
// and the item and skill keys tap theirs. Where the buttons are is the game's answer.
#pragma once

#include "HostEntry.h"
#include "TouchTracker.h"
#include "engine/Backend.h"

namespace host {

class KeyFingers {
public:
    explicit KeyFingers(TouchTracker& touches) : m_touches(touches) {}

    using Key = eng::Backend::Key;

    void keyDown(Key key);
    void keyUp(Key key);

private:
    static constexpr int kMoveFinger = 1001;
    static constexpr int kTapFinger = 1002;

    static int moveButton(Key key);
    static int tapButton(Key key);
    void press(int button, int phase);

    TouchTracker& m_touches;
    bool m_held[2] = {false, false};
    bool m_moveDown = false;
    float m_lastX = 0, m_lastY = 0;
};

}  // namespace host
