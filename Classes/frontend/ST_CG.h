// Screen: notice board.
#pragma once

#include "GameState.h"

namespace TARN {

class ST_CG : public GameState {
public:
    explicit ST_CG(GST_FLAG flag);
    ~ST_CG() override;
    void logic() override;
};

}  // namespace TARN
