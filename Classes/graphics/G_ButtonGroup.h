// Button rules shared by the screens and the battle overlays: a group of buttons of one form that
// show a pressed look, a tint or their alternate look.
#pragma once

#include <initializer_list>
#include <vector>

namespace TARN {

class UIData;

// Tint of a pressed button (the craft shop uses a lighter one).
constexpr int kButtonPressedTint = int(0xff888888u);

// The click SND_OK, only while sound effects are on.
void playButtonClick();

// A touch-began inside a button presses it, every move re-tints the whole group (pressed while the
// point lies in it, restored otherwise), and the release acts on the button under the release
// point, wherever the touch began. Hit tests are those of UIData::isPointerInBlock (edges inclusive).
// "Tint" and "restore" mean the group's look: a colour over the block, or the block's alternate
// animation (UIData::changePlayer) while pressed.
class G_ButtonGroup {
public:
    enum Click { CLICK_NONE, CLICK_ON_PRESS, CLICK_ON_RELEASE };
    enum Look { LOOK_TINT, LOOK_ALTERNATE };

    G_ButtonGroup(int form, std::initializer_list<int> blocks, Click click = CLICK_ON_RELEASE,
                  int tint = kButtonPressedTint);
    G_ButtonGroup(int form, std::vector<int> blocks, Click click = CLICK_ON_RELEASE, int tint = kButtonPressedTint);
    G_ButtonGroup(int form, std::initializer_list<int> blocks, Click click, Look look);

    // The first block of the group, in group order, that holds the point; -1 for none.
    int hit(float x, float y) const;
    // Tints the first block holding the point; returns it, or -1.
    int press(float x, float y);
    // Tints every block holding the point and restores the others.
    void retint(float x, float y);
    // retint, and a click for every block holding the point: the buttons that click on every
    // move inside them.
    void retintClicking(float x, float y);
    // Restores every tint and returns the first block holding the point (-1 for none); clicks when
    // the group clicks on release and a block was hit.
    int release(float x, float y);
    // Restores every tint.
    void restore();
    // Shows one block of the group pressed or restored, whatever the point.
    void show(int block, bool pressed) const;

    int form() const { return m_form; }
    const std::vector<int>& blocks() const { return m_blocks; }

private:
    int m_form;
    std::vector<int> m_blocks;
    Click m_click;
    int m_tint;
    Look m_look = LOOK_TINT;
};

}  // namespace TARN
