#include "ST_RESULT.h"

namespace TARN {

ST_RESULT::ST_RESULT(GST_FLAG flag) : GameState(flag) {}

ST_RESULT::~ST_RESULT() = default;

void ST_RESULT::logic() {}

}  // namespace TARN
