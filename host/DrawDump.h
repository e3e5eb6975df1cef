// The draw calls of a frame as text, for tests that look at what a screen drew.
#pragma once

#include <string>
#include <vector>

#include "engine/Backend.h"

namespace host {

// One line per call, view pixels with y down, texture points in the texture's pixels:
//   quad CALL TEXTURE ALPHA u0 v0 u1 v1 tlx tly blx bly trx try brx bry   (one line per quad)
//   label CALL TEXT                                                  (the quads follow as a call)
//   fill CALL x0 y0 x1 y1 ALPHA
// TEXTURE is the name the texture cache keeps it under, "-" for one made in memory; ALPHA the
// opacity (0-255) of the quad's first corner.
bool writeDrawCalls(const std::vector<eng::DrawCall>& calls, int viewHeight, const std::string& path);

}  // namespace host
