// Screen: quiz over the battle.
#pragma once

#include "GameState.h"

namespace TARN {

class ST_Question : public GameState {
public:
    explicit ST_Question(GST_FLAG flag);
    ~ST_Question() override;
    void logic() override;
};

}  // namespace TARN
