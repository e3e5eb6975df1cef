// Screen: level selection.
#pragma once

#include "GameState.h"

namespace TARN {

class ST_SelLeve : public GameState {
public:
    explicit ST_SelLeve(GST_FLAG flag);
    ~ST_SelLeve() override;
    void logic() override;
};

}  // namespace TARN
