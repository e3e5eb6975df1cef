// Turns a screen number into a new screen object.
#pragma once

#include "GST_FLAG.h"

namespace TARN {

class GameState;

class CGameStateFac {
public:
    // The caller owns the screen. A number outside 1 to 24 ends the program.
    static GameState* CreateState(GST_FLAG flag);
};

}  // namespace TARN
