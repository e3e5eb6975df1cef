// A touch in the middle of a form's block, for tests that tap the game's screens and popups.
#pragma once

#include "UIData.h"
#include "engine/Node.h"

namespace testsupport {

// The touch at the centre of the block's scaled rectangle, with no move since it began.
eng::Touch blockCentre(const TARN::UIData& ui, int form, int block);

}  // namespace testsupport
