// Screen: runs the level-script entry that fired, one interpreter step a frame, over the
// frozen battle, then returns to the screen the entry came from.
#pragma once

#include "G_FormScope.h"
#include "GameState.h"

namespace TARN {

class CST_Script : public GameState {
public:
    explicit CST_Script(GST_FLAG flag);
    ~CST_Script() override;
    void paint() override;
    void logic() override;

    static void paintNewGame();
    static void paintBossUI();

    G_FormScope m_formScope;  // the forms open while the screen lives
};

}  // namespace TARN
