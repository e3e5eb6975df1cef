// Screen: help.
#pragma once

#include "GameState.h"

namespace TARN {

class ST_HELP : public GameState {
public:
    explicit ST_HELP(GST_FLAG flag);
    ~ST_HELP() override;
    void logic() override;
};

}  // namespace TARN
