// Screen: title screen.
#pragma once

#include "GameState.h"

namespace TARN {

class ST_FristMainMenu : public GameState {
public:
    explicit ST_FristMainMenu(GST_FLAG flag);
    ~ST_FristMainMenu() override;
    void logic() override;
};

}  // namespace TARN
