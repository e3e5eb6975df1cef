#include "ST_Achievement.h"

namespace TARN {

ST_Achievement::ST_Achievement(GST_FLAG flag) : GameState(flag) {}

ST_Achievement::~ST_Achievement() = default;

void ST_Achievement::logic() {}

}  // namespace TARN
