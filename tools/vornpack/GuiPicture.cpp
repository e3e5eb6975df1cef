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

}  // namespace pack
