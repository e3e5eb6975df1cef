// Screen: the sound settings over the main menu's layout: two sliders for the effects and
// music volumes and a sound switch. A tap outside the panel or the back key leaves it.
#pragma once

#include <memory>

#include "G_FormScope.h"
#include "GameState.h"

namespace eng {
class Sprite;
}

namespace TARN {

class ST_MUSIC : public GameState {
public:
    explicit ST_MUSIC(GST_FLAG flag);
    ~ST_MUSIC() override;
    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void paint() override;
    void logic() override {}
    void backKeyPressed() override;
    void menuKeyPressed() override {}

    void justMaxMin();

    // The volume a knob offset stands for on a slider of that length: 0 to 1, 0 on a slider
    // without length.
    static float knobVolume(float knob, float length);
    // Where a screen left from here goes: the previous screen, or the battle when that was the
    // scripted sequence, which would only open this screen again.
    static GST_FLAG leaveState();

    float m_effectsKnob = 0;
    float m_musicKnob = 0;
    float m_sliderLen = 0;
    bool m_dragEffects = false;
    bool m_dragMusic = false;
    std::shared_ptr<eng::Sprite> m_coverSprite;  // null when the picture is missing

private:
    void applyEffects();
    void applyMusic();

    G_FormScope m_formScope;  // the forms open while the screen lives
};

}  // namespace TARN
