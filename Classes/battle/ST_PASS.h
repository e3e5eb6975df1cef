// Screen: shown instead of the result after the last campaign level.
#pragma once

#include "GameState.h"

namespace TARN {

class ST_PASS : public GameState {
public:
    explicit ST_PASS(GST_FLAG flag);
    ~ST_PASS() override;
    void logic() override;
};

}  // namespace TARN
