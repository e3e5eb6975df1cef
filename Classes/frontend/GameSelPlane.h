// Screen: upgrade screen and start of a run.
#pragma once

#include "GameState.h"

namespace TARN {

class GameSelPlane : public GameState {
public:
    explicit GameSelPlane(GST_FLAG flag);
    ~GameSelPlane() override;
    void logic() override;
};

}  // namespace TARN
