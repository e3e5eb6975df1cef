// Screen: the battle.
#pragma once

#include "GameState.h"

namespace TARN {

class ST_RUN : public GameState {
public:
    explicit ST_RUN(GST_FLAG flag);
    ~ST_RUN() override;
    void logic() override;
};

}  // namespace TARN
