// Screen: main menu.
#pragma once

#include "GameState.h"

namespace TARN {

class ST_MainMenu : public GameState {
public:
    explicit ST_MainMenu(GST_FLAG flag);
    ~ST_MainMenu() override;
    void logic() override;
};

}  // namespace TARN
