// Screen: craft hangar.
#pragma once

#include "GameState.h"

namespace TARN {

class ST_BossShop : public GameState {
public:
    explicit ST_BossShop(GST_FLAG flag);
    ~ST_BossShop() override;
    void logic() override;
};

}  // namespace TARN
