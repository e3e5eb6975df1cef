// Screen: level result.
#pragma once

#include "GameState.h"

namespace TARN {

class ST_RESULT : public GameState {
public:
    explicit ST_RESULT(GST_FLAG flag);
    ~ST_RESULT() override;
    void logic() override;
};

}  // namespace TARN
