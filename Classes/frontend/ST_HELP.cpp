#include "ST_HELP.h"

namespace TARN {

ST_HELP::ST_HELP(GST_FLAG flag) : GameState(flag) {}

ST_HELP::~ST_HELP() = default;

void ST_HELP::logic() {}

}  // namespace TARN
