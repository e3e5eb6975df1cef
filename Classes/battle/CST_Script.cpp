#include "CST_Script.h"

namespace TARN {

CST_Script::CST_Script(GST_FLAG flag) : GameState(flag) {}

CST_Script::~CST_Script() = default;

void CST_Script::logic() {}

}  // namespace TARN
