/*
 * Translates key presses into touches sent to the TouchTracker. Both move keys share one finger,
 * which goes down with the first, slides when the direction changes and lifts when neither is
 * held; item and skill keys use a second finger, so they work while moving. A key whose button has
 * no point at the moment sends no press.
 */
#include "KeyFingers.h"

namespace host {

namespace {
bool buttonPoint(int button, float& x, float& y)
{
    return TARN::HostEntry::buttonPoint(TARN::HostEntry::Button(button), x, y);
}
}  // namespace

void KeyFingers::keyDown(Key key)
{
    const int move = moveButton(key);
    if (move >= 0) {
        // Noted even if the press below finds no button, so keyUp can tell what is held.
        m_held[move] = true;
        press(move, m_moveDown ? 1 : 0);
        return;
    }
    const int tap = tapButton(key);
    float x = 0, y = 0;
    if (tap >= 0 && buttonPoint(tap, x, y)) {
        // Down and up go out together, so holding the key does not hold the button.
        m_touches.deliver(0, x, y, kTapFinger);
        m_touches.deliver(2, x, y, kTapFinger);
    }
}

void KeyFingers::keyUp(Key key)
{
    const int move = moveButton(key);
    if (move < 0) return;
    m_held[move] = false;
    const int other = move == TARN::HostEntry::MOVE_LEFT ? TARN::HostEntry::MOVE_RIGHT : TARN::HostEntry::MOVE_LEFT;
    float x = 0, y = 0;
    // With Left and Right both held, releasing Right slides the finger back to Left instead of
    // lifting it.
    if (m_held[other]) {
        press(other, 1);
    } else if (m_moveDown) {
        // Once the battle has gone, the lift must not land on another screen's buttons: it
        // goes as a cancel, which tells the game the finger is up and presses nothing.
        const bool inBattle = buttonPoint(move, x, y);
        m_touches.deliver(inBattle ? 2 : 3, m_lastX, m_lastY, kMoveFinger);
        m_moveDown = false;
    }
}

int KeyFingers::moveButton(Key key)
{
    if (key == Key::Left || key == Key::A) return TARN::HostEntry::MOVE_LEFT;
    if (key == Key::Right || key == Key::D) return TARN::HostEntry::MOVE_RIGHT;
    return -1;
}

int KeyFingers::tapButton(Key key)
{
    switch (key) {
        case Key::Num1:
            return TARN::HostEntry::ITEM_0;
        case Key::Num2:
            return TARN::HostEntry::ITEM_1;
        case Key::Num3:
            return TARN::HostEntry::ITEM_2;
        case Key::Num4:
            return TARN::HostEntry::ITEM_3;
        case Key::Space:
            return TARN::HostEntry::SKILL;
        default:
            return -1;
    }
}

void KeyFingers::press(int button, int phase)
{
    float x = 0, y = 0;
    if (!buttonPoint(button, x, y)) return;
    m_touches.deliver(phase, x, y, kMoveFinger);
    m_moveDown = true;
    // Kept for the lift, which may come when the button can no longer be located.
    m_lastX = x;
    m_lastY = y;
}

}  // namespace host
