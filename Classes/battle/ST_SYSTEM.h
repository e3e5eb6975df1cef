// Screen: the in-battle options panel (sound switch, help, about, back to the battle). The
// camera's scrolling is held still while it is shown.
#pragma once

#include "G_FormScope.h"
#include "GameState.h"

namespace TARN {

class ST_SYSTEM : public GameState {
public:
    explicit ST_SYSTEM(GST_FLAG flag);
    ~ST_SYSTEM() override;
    bool touchBegan(eng::Touch* touch) override { return true; }
    void touchEnded(eng::Touch* touch) override;
    void paint() override;
    void logic() override {}

    void doPressLogic(int block);

    float m_savedSpeed = 0;

    G_FormScope m_formScope;  // the forms open while the screen lives
};

}  // namespace TARN
