/*
 * Encodes a canvas as JPEG or PNG by the ending of its name and writes it to the pack; the canvas
 * version ends in the one for bytes, where an empty result is reported as a failed encoder.
 */
#include "vornpack/GuiPicture.h"

#include "vornpack/JsonSource.h"

namespace pack {

bool writeGuiPicture(const PackContext& ctx, const char* step, const std::string& name, const Canvas& c,
                     int jpegQuality)
{
    const bool jpeg = name.size() > 8 && name.compare(name.size() - 8, 8, ".gifjpic") == 0;
    ctx.noteTexts("gui_pic/" + name, c);
    return writeGuiPicture(ctx, step, name, jpeg ? encodeJpegPicture(c, jpegQuality) : encodePalettedPng(c));
}

bool writeGuiPicture(const PackContext& ctx, const char* step, const std::string& name,
                     const std::vector<uint8_t>& bytes)
{
    if (bytes.empty()) return stepFail(step, "cannot encode " + name);
    return ctx.write(step, "gui_pic/" + name, bytes);
}

bool onDesignScreen(const int r[4])
{
    // Compares x with 960 - w instead of adding x + w, which could overflow; a rectangle touching
    // the edge, such as x 900 with w 60, still fits.
    return r[0] >= 0 && r[1] >= 0 && r[2] > 0 && r[3] > 0 && r[2] <= 960 && r[3] <= 540 && r[0] <= 960 - r[2] &&
           r[1] <= 540 - r[3];
}

}  // namespace pack
