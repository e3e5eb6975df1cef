// Screen: the eight best scores, highest first, with a back button and a link to the
// platform's ranking page.
#pragma once

#include "G_FormScope.h"
#include "GameState.h"

namespace TARN {

class ST_RANKING : public GameState {
public:
    explicit ST_RANKING(GST_FLAG flag);
    ~ST_RANKING() override;
    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void paint() override;
    void logic() override {}
    void backKeyPressed() override;
    void menuKeyPressed() override {}

    // The score drawn on line i (0 the top line): the high scores are kept in ascending order.
    static int32_t scoreOnLine(int line);
    // Where back leads: the previous screen, or the battle when that was the scripted sequence,
    // which would only open this screen again.
    static GST_FLAG leaveState();

    G_FormScope m_formScope;  // the forms open while the screen lives
};

}  // namespace TARN
