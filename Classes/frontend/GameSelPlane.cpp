#include "GameSelPlane.h"

namespace TARN {

GameSelPlane::GameSelPlane(GST_FLAG flag) : GameState(flag) {}

GameSelPlane::~GameSelPlane() = default;

void GameSelPlane::logic() {}

}  // namespace TARN
