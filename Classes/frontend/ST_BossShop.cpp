#include "ST_BossShop.h"

namespace TARN {

ST_BossShop::ST_BossShop(GST_FLAG flag) : GameState(flag) {}

ST_BossShop::~ST_BossShop() = default;

void ST_BossShop::logic() {}

}  // namespace TARN
