#include "ST_PAUSE.h"

namespace TARN {

ST_PAUSE::ST_PAUSE(GST_FLAG flag) : GameState(flag) {}

ST_PAUSE::~ST_PAUSE() = default;

void ST_PAUSE::logic() {}

}  // namespace TARN
