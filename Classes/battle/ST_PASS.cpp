#include "ST_PASS.h"

namespace TARN {

ST_PASS::ST_PASS(GST_FLAG flag) : GameState(flag) {}

ST_PASS::~ST_PASS() = default;

void ST_PASS::logic() {}

}  // namespace TARN
