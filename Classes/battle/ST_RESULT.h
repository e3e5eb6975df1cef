// Screen: the statistics of the level just won over the frozen battle, with the buttons to
// the next level and to the craft shop; either one opens the next level and saves.
#pragma once

#include <cstdint>

#include "G_FormScope.h"
#include "GameState.h"

namespace TARN {

class ST_RESULT : public GameState {
public:
    explicit ST_RESULT(GST_FLAG flag);
    ~ST_RESULT() override;
    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void paint() override;
    void logic() override {}

    // ---- Shared with the level-passed screen ----
    // Sets up blocks 3-6 of the panel and stops the camera; returns the opening time (ms).
    static int64_t openPanel();
    static void paintPanel(int64_t openTime);
    // The press and the move on buttons 9 and 10; true when a button was pressed.
    static bool pressButtons(float x, float y);
    static void moveButtons(float x, float y);

    // The five statistics as the panel shows them.
    static int killRate(int32_t kills, int32_t created);
    // Whole seconds from the level's start to the panel's opening, never negative.
    static int64_t playSeconds(int64_t openTime, int64_t startTime);
    // "mm:ss" of the play time, the hours dropped.
    static void timeText(int64_t seconds, char* buffer);

    // Opens level n, marks level n - 1 cleared, unlocks the first-clear gifts and saves.
    static void progressUpdate(int n);

    int64_t m_openTime = 0;
    // A button has acted; the screen changes at the start of the next frame.
    bool m_bDone = false;

    G_FormScope m_formScope;  // the forms open while the screen lives
};

}  // namespace TARN
