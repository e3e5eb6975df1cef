#include "HeroPopups.h"

namespace TARN {

namespace {

// Constant-initialised, so an install made while other sources initialise is never undone.
HeroPopups* s_popups = nullptr;

}  // namespace

HeroPopups* HeroPopups::get() { return s_popups; }

void HeroPopups::install(HeroPopups* popups) { s_popups = popups; }

}  // namespace TARN
