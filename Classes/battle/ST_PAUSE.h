// Screen: holds the battle still with the pause menu (resume, upgrade screen, sound panel,
// quit into the main menu with the score filed and the progress saved).
#pragma once

#include "G_FormScope.h"
#include "GameState.h"

namespace TARN {

class ST_PAUSE : public GameState {
public:
    explicit ST_PAUSE(GST_FLAG flag);
    ~ST_PAUSE() override;
    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void paint() override;
    void logic() override {}
    void backKeyPressed() override;
    void menuKeyPressed() override {}

    bool doPressLogic(int button);

    // The screen the pause goes back to: the scripted sequence when it cut one off, else the battle.
    static GST_FLAG resumeState();

    float m_savedSpeedX = 0;
    float m_savedMapSpeedX = 0;
    bool m_soundPanelOpen = false;

private:
    void restoreSpeeds() const;

    G_FormScope m_formScope;  // the forms open while the screen lives
};

}  // namespace TARN
