#include "ST_RANKING.h"

namespace TARN {

ST_RANKING::ST_RANKING(GST_FLAG flag) : GameState(flag) {}

ST_RANKING::~ST_RANKING() = default;

void ST_RANKING::logic() {}

}  // namespace TARN
