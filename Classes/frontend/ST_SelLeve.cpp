#include "ST_SelLeve.h"

namespace TARN {

ST_SelLeve::ST_SelLeve(GST_FLAG flag) : GameState(flag) {}

ST_SelLeve::~ST_SelLeve() = default;

void ST_SelLeve::logic() {}

}  // namespace TARN
