#include "ST_MUSIC.h"

namespace TARN {

ST_MUSIC::ST_MUSIC(GST_FLAG flag) : GameState(flag) {}

ST_MUSIC::~ST_MUSIC() = default;

void ST_MUSIC::logic() {}

}  // namespace TARN
