// Screen: boss-level selection.
#pragma once

#include "GameState.h"

namespace TARN {

class ST_SelBossLevel : public GameState {
public:
    explicit ST_SelBossLevel(GST_FLAG flag);
    ~ST_SelBossLevel() override;
    void logic() override;
};

}  // namespace TARN
