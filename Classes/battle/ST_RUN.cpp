#include "ST_RUN.h"

namespace TARN {

ST_RUN::ST_RUN(GST_FLAG flag) : GameState(flag) {}

ST_RUN::~ST_RUN() = default;

void ST_RUN::logic() {}

}  // namespace TARN
