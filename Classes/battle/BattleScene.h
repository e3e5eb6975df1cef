// The battle scene's paint layers, shared by the battle screen and the screens shown over a
// frozen battle (scripted sequence, dialogue, pause, result, level passed); nothing is stepped.
#pragma once

namespace TARN {

class BattleScene {
public:
    BattleScene() = delete;

    // What a screen draws besides the world's own layers.
    enum Extra : unsigned {
        WINGMAN = 1,
        FLOAT_TIPS = 2,
        RUSH_OVERLAY = 4,  // the rush's dark overlay, the battle screen only
        BATTLE_MARKS = 8,  // the speed lines and HUD blocks 3, 4 and 6
    };
    // Map, speed lines, the rush's overlay, obstacles, object layers 2 and 1, the craft's
    // projectiles, the wingman, object layer 0, the number tips, HUD blocks 3, 4 and 6, drops,
    // the enemies' projectiles, the screen effects and the effect animations; of the extras only
    // those asked for.
    static void paintScene(unsigned extras);
    // The head-up display as drawn over a frozen battle, then the boss bar.
    static void paintHud();
};

}  // namespace TARN
