// Screen: game over.
#pragma once

#include "GameState.h"

namespace TARN {

class ST_OVER : public GameState {
public:
    explicit ST_OVER(GST_FLAG flag);
    ~ST_OVER() override;
    void logic() override;
};

}  // namespace TARN
