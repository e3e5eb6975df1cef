// Screen: about.
#pragma once

#include "GameState.h"

namespace TARN {

class ST_ABOUT : public GameState {
public:
    explicit ST_ABOUT(GST_FLAG flag);
    ~ST_ABOUT() override;
    void logic() override;
};

}  // namespace TARN
