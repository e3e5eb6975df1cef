// Screen: level loading.
#pragma once

#include "GameState.h"

namespace TARN {

class ST_LOAD : public GameState {
public:
    explicit ST_LOAD(GST_FLAG flag);
    ~ST_LOAD() override;
    void logic() override;
};

}  // namespace TARN
