// Screen: dialogue box over the battle.
#pragma once

#include "GameState.h"

namespace TARN {

class CST_ScriptDlg : public GameState {
public:
    explicit CST_ScriptDlg(GST_FLAG flag);
    ~CST_ScriptDlg() override;
    void logic() override;
};

}  // namespace TARN
