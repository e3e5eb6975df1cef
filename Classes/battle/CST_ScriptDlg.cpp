#include "CST_ScriptDlg.h"

namespace TARN {

CST_ScriptDlg::CST_ScriptDlg(GST_FLAG flag) : GameState(flag) {}

CST_ScriptDlg::~CST_ScriptDlg() = default;

void CST_ScriptDlg::logic() {}

}  // namespace TARN
