// Screen: one talk of a level script in a dialogue box over the battle, cut into pages of
// m_pageChars characters shown for a fixed time each; the world moves behind it only while the
// craft flies in from the left.
#pragma once

#include "G_FormScope.h"
#include "GameState.h"

namespace TARN {

class CST_ScriptDlg : public GameState {
public:
    explicit CST_ScriptDlg(GST_FLAG flag);
    ~CST_ScriptDlg() override;
    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void paint() override;
    void logic() override;

    static void paintNewGame();
    static void paintBossUI();

    // A page is shown for m_pageChars + 31 frames.
    static constexpr int kPageChars = 60;

    G_FormScope m_formScope;  // the forms open while the screen lives
};

}  // namespace TARN
