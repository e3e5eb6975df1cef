// The battle scene's paint layers, shared by the battle screen and the screens shown over a
// frozen battle (scripted sequence, dialogue, pause, result, level passed); nothing is stepped.
#pragma once

namespace TARN {

class BattleScene {
public:
    BattleScene() = delete;

    // Map, speed lines, the rush's dark overlay (the battle screen only), obstacles, object
    // layers 2 and 1, the craft's projectiles, the wingman (when asked), object layer 0, the
    // number tips (when asked), HUD blocks 3, 4 and 6, drops, the enemies' projectiles, the
    // screen effects and the effect animations.
    static void paintScene(bool wingman, bool floatTips, bool overlay = false);
    // The head-up display as drawn over a frozen battle, then the boss bar.
    static void paintHud();
};

}  // namespace TARN
