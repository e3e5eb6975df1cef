// The battle scene as the screens shown over a frozen battle draw it (scripted sequence,
// dialogue, pause, result, level passed): the same layers as the battle screen, without the
// dark overlay after a rush, the tutorial's layers and the popups; nothing is stepped here.
#pragma once

namespace TARN {

class FrozenBattle {
public:
    FrozenBattle() = delete;

    // Map, speed lines, obstacles, object layers 2 and 1, the craft's projectiles, the wingman
    // (when asked), object layer 0, the number tips (when asked), HUD blocks 3, 4 and 6, drops,
    // the enemies' projectiles, the screen effects and the effect animations.
    static void paintScene(bool wingman, bool floatTips);
    // The head-up display as drawn over a frozen battle, then the boss bar.
    static void paintHud();
};

}  // namespace TARN
