// Turns a screen number into a new screen object. Defined in Classes/app, the one folder that
// sees every screen; the screen machine here only asks for them.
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
