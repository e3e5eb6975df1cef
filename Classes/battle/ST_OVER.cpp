#include "ST_OVER.h"

namespace TARN {

ST_OVER::ST_OVER(GST_FLAG flag) : GameState(flag) {}

ST_OVER::~ST_OVER() = default;

void ST_OVER::logic() {}

}  // namespace TARN
