#include "ST_CG.h"

namespace TARN {

ST_CG::ST_CG(GST_FLAG flag) : GameState(flag) {}

ST_CG::~ST_CG() = default;

void ST_CG::logic() {}

}  // namespace TARN
