#include "ST_SelBossLevel.h"

namespace TARN {

ST_SelBossLevel::ST_SelBossLevel(GST_FLAG flag) : GameState(flag) {}

ST_SelBossLevel::~ST_SelBossLevel() = default;

void ST_SelBossLevel::logic() {}

}  // namespace TARN
