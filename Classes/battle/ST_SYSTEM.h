// Screen: options over the battle.
#pragma once

#include "GameState.h"

namespace TARN {

class ST_SYSTEM : public GameState {
public:
    explicit ST_SYSTEM(GST_FLAG flag);
    ~ST_SYSTEM() override;
    void logic() override;
};

}  // namespace TARN
