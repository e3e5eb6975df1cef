#include "ST_FristMainMenu.h"

namespace TARN {

ST_FristMainMenu::ST_FristMainMenu(GST_FLAG flag) : GameState(flag) {}

ST_FristMainMenu::~ST_FristMainMenu() = default;

void ST_FristMainMenu::logic() {}

}  // namespace TARN
