// Screen: sound settings.
#pragma once

#include "GameState.h"

namespace TARN {

class ST_MUSIC : public GameState {
public:
    explicit ST_MUSIC(GST_FLAG flag);
    ~ST_MUSIC() override;
    void logic() override;
};

}  // namespace TARN
