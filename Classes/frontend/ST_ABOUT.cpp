#include "ST_ABOUT.h"

namespace TARN {

ST_ABOUT::ST_ABOUT(GST_FLAG flag) : GameState(flag) {}

ST_ABOUT::~ST_ABOUT() = default;

void ST_ABOUT::logic() {}

}  // namespace TARN
