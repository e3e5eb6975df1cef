// Screen: level-script sequence over the frozen battle.
#pragma once

#include "GameState.h"

namespace TARN {

class CST_Script : public GameState {
public:
    explicit CST_Script(GST_FLAG flag);
    ~CST_Script() override;
    void logic() override;
};

}  // namespace TARN
