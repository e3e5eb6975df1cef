// Screen: high-score list.
#pragma once

#include "GameState.h"

namespace TARN {

class ST_RANKING : public GameState {
public:
    explicit ST_RANKING(GST_FLAG flag);
    ~ST_RANKING() override;
    void logic() override;
};

}  // namespace TARN
