// The bonus game at a level's end: the tap button pays 50 to 119 coins a tap for 200 frames from
// the first paid tap, then the total shows until the close button is tapped. One shared
// instance, never added to the scene: the battle screen calls its update, draw and touch
// handlers first, and each returns non-zero while the popup is open.
#pragma once

#include <cstdint>

#include "G_FormScope.h"
#include "engine/Node.h"

namespace TARN {

class G_Image;

class Popup_CrazyClick : public eng::Node {
public:
    static constexpr int kTapFrames = 200;
    static constexpr int kCloseAfter = 30;  // frames after the time ran out before the close works
    // The time bar's picture starts this far left of and above its block.
    static constexpr int kTimeBarLeft = 6;
    static constexpr int kTimeBarAbove = 8;
    enum Block {
        BLOCK_CLOSE = 2,
        BLOCK_PANEL_A = 3,
        BLOCK_TIME_BAR = 4,
        BLOCK_PANEL_B = 6,
        BLOCK_TAP = 7,
        BLOCK_SECOND = 8,
        BLOCK_DONE = 9,
        BLOCK_TOTAL = 10,
    };
    static constexpr int kHandBlock = 42;  // of the tutorial form

    static Popup_CrazyClick* getShared();
    // Tests start each case from a fresh instance; the game never destroys it.
    static void destroyShared();

    ~Popup_CrazyClick() override;

    void setPopup(bool open);
    bool isPopup() const { return m_bPopup; }

    int updatePopup();
    int drawPopup();
    int doTouchBegan(eng::Touch* touch);
    int doTouchMoved(eng::Touch* touch);
    int doTouchEnded(eng::Touch* touch);

    void draw() override;

    bool isStarted() const { return m_bStarted; }
    int timeLeft() const { return m_timeLeft; }
    int afterFrames() const { return m_afterFrames; }
    int total() const { return m_total; }

private:
    Popup_CrazyClick();
    void openForms();
    void drawTimeBar();

    static Popup_CrazyClick* m_pShared;

    bool m_bPopup = false;
    bool m_bStarted = false;
    int32_t m_timeLeft = kTapFrames;
    G_Image* m_pTimeImage = nullptr;
    int32_t m_afterFrames = 0;
    int32_t m_total = 0;

    G_FormScope m_formScope;  // its forms, opened with the popup
};

}  // namespace TARN
