#include "ST_LOAD.h"

namespace TARN {

ST_LOAD::ST_LOAD(GST_FLAG flag) : GameState(flag) {}

ST_LOAD::~ST_LOAD() = default;

void ST_LOAD::logic() {}

}  // namespace TARN
