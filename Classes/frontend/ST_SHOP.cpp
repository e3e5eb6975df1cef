#include "ST_SHOP.h"

namespace TARN {

ST_SHOP::ST_SHOP(GST_FLAG flag) : GameState(flag) {}

ST_SHOP::~ST_SHOP() = default;

void ST_SHOP::logic() {}

}  // namespace TARN
