// Screen: achievements.
#pragma once

#include "GameState.h"

namespace TARN {

class ST_Achievement : public GameState {
public:
    explicit ST_Achievement(GST_FLAG flag);
    ~ST_Achievement() override;
    void logic() override;
};

}  // namespace TARN
