// Screen: craft shop.
#pragma once

#include "GameState.h"

namespace TARN {

class ST_SHOP : public GameState {
public:
    explicit ST_SHOP(GST_FLAG flag);
    ~ST_SHOP() override;
    void logic() override;
};

}  // namespace TARN
