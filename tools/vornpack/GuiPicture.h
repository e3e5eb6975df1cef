// Writing the full-screen pictures of "gui_pic/", shared by the picture steps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "builder/Picture.h"
#include "vornpack/PackStep.h"

namespace pack {

// "gui_pic/<name>" of the pack: JPEG at the quality when the name ends in ".gifjpic", PNG
// otherwise (paletted when it can be); its text is noted. A failure is reported as "vornpack <step>: ..." and returns
// false.
bool writeGuiPicture(const PackContext& ctx, const char* step, const std::string& name, const Canvas& c,
                     int jpegQuality = 90);
// The same for bytes already encoded; empty bytes count as a failed encoder.
bool writeGuiPicture(const PackContext& ctx, const char* step, const std::string& name,
                     const std::vector<uint8_t>& bytes);

// Whether the rectangle {x, y, w, h}, w and h above 0, lies on the 960 x 540 design screen.
bool onDesignScreen(const int r[4]);

}  // namespace pack
