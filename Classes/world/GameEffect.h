// Effect animations played over the battle at a fixed place on the screen, and the three
// screen-effect slots that the battle screens step.
#pragma once

#include <cstdint>

#include "Singleton.h"

namespace TARN {

class AnimPlayer;

struct ScreenEffectSlot {
    int32_t kind = -1;
    int32_t value1 = -1, value2 = -1, value3 = -1;
};

struct EffectSlot {
    int32_t active = 0;
    int32_t animId = 0;
    int32_t action = 0;
    int32_t x = 0, y = 0;  // world
    int32_t loop = 0;
    int32_t frame = 0;
    int32_t delay = 0;
    // Each slot draws with its own player, so two effects each run at their own pace.
    AnimPlayer* player = nullptr;  // owned
};

enum { EFFECT_SLOTS = 3, SCREEN_EFFECT_SLOTS = 3 };

class GameEffect : public Singleton<GameEffect> {
public:
    GameEffect() = default;
    ~GameEffect();
    GameEffect(const GameEffect&) = delete;
    GameEffect& operator=(const GameEffect&) = delete;

    void game_InsertEffects(int animId, int action, int x, int y, int loop);
    void game_LogicEffects();
    void game_LogicEffects_Single(int slot);
    void game_PaintEffects();
    void game_ClearEffect();
    void game_ClearAllScreenEffect();
    void game_DrawScreenEffect();

    int activeCount() const;

    ScreenEffectSlot m_screenEffects[SCREEN_EFFECT_SLOTS];
    EffectSlot m_effects[EFFECT_SLOTS];
};

}  // namespace TARN
