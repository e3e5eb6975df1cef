/*
 * Encodes module sheets and tile sets, and draws a plain texture for a list of modules. Both
 * encoders start with the same block of tables, written by head, and then add their own tail: a
 * texture name for a sheet, palettes and an embedded image for a tile set.
 */
#include "builder/ModuleSheet.h"

#include <algorithm>

#include "builder/ByteWriter.h"

namespace pack {

namespace {
void head(ByteWriter& w, const ModuleSheet& s)
{
    w.u8(s.ownTables ? 0 : 1);
    // A borrowing sheet stores just the count, and its own modules are ignored.
    if (!s.ownTables) {
        w.i16(s.sharedCount);
        return;
    }
    w.i16(int(s.modules.size()));
    for (const SheetModule& m : s.modules) {
        w.i16(m.w);
        w.i16(m.h);
    }
    for (const SheetModule& m : s.modules) {
        w.i16(m.x);
        w.i16(m.y);
    }
}
}  // namespace

std::vector<uint8_t> encodeSheet(const ModuleSheet& sheet)
{
    ByteWriter w(true);
    head(w, sheet);
    w.i16(int(sheet.texture.size()));
    w.raw(sheet.texture);
    return w.data();
}

std::vector<uint8_t> encodeTileSet(const TileSet& set)
{
    ByteWriter w(true);
    head(w, set.head);
    w.u8(uint32_t(set.palettes.size()));
    // The stream holds one size for all palettes, taken from the first; the others are cut or
    // zero-padded to it so that the data after them stays in place.
    const size_t size = set.palettes.empty() ? 0 : set.palettes.front().size();
    w.i16(int(size));
    for (const std::vector<uint8_t>& p : set.palettes) {
        std::vector<uint8_t> fixed = p;
        fixed.resize(size);
        w.bytes(fixed);
    }
    w.i32(int32_t(set.image.size()));
    w.bytes(set.image);
    return w.data();
}

std::vector<uint8_t> moduleTexture(int w, int h, const std::vector<SheetModule>& modules,
                                   const std::vector<uint32_t>& colours)
{
    if (w <= 0 || h <= 0) return {};
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4, 0);
    for (size_t i = 0; i < modules.size(); ++i) {
        const SheetModule& m = modules[i];
        // Colours repeat when there are fewer than modules: with two, module 2 uses colour 0
        // again.
        const uint32_t c = colours.empty() ? 0xffffffffu : colours[i % colours.size()];
        for (int y = std::max<int>(0, m.y); y < std::min<int>(h, m.y + m.h); ++y) {
            for (int x = std::max<int>(0, m.x); x < std::min<int>(w, m.x + m.w); ++x) {
                // Tested against the module's own bounds, not the clipped ones, so a side cut off
                // by the texture shows no border.
                const bool edge = x == m.x || y == m.y || x == m.x + m.w - 1 || y == m.y + m.h - 1;
                uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
                // Halves the colour but not the alpha: 0xff8000ff gives an edge of 127, 64, 0,
                // 255.
                const int shade = edge ? 2 : 1;
                p[0] = uint8_t((c >> 24) / shade);
                p[1] = uint8_t(((c >> 16) & 0xff) / shade);
                p[2] = uint8_t(((c >> 8) & 0xff) / shade);
                p[3] = uint8_t(c & 0xff);
            }
        }
    }
    return rgba;
}

}  // namespace pack
