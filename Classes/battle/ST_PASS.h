// Screen: the result panel after the last level (and after the quiz on level 7); both buttons
// lead back to the main menu.
#pragma once

#include <cstdint>

#include "G_FormScope.h"
#include "GameState.h"

namespace TARN {

class ST_PASS : public GameState {
public:
    explicit ST_PASS(GST_FLAG flag);
    ~ST_PASS() override;
    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void paint() override;
    void logic() override {}

    int64_t m_openTime = 0;
    bool m_bDone = false;

    G_FormScope m_formScope;  // the forms open while the screen lives
};

}  // namespace TARN
