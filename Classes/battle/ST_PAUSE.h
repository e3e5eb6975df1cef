// Screen: pause over the battle.
#pragma once

#include "GameState.h"

namespace TARN {

class ST_PAUSE : public GameState {
public:
    explicit ST_PAUSE(GST_FLAG flag);
    ~ST_PAUSE() override;
    void logic() override;
};

}  // namespace TARN
