#include "ST_SYSTEM.h"

namespace TARN {

ST_SYSTEM::ST_SYSTEM(GST_FLAG flag) : GameState(flag) {}

ST_SYSTEM::~ST_SYSTEM() = default;

void ST_SYSTEM::logic() {}

}  // namespace TARN
