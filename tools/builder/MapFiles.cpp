/*
 * Serialises tile maps, tile tables and tile sets as big-endian streams, and wraps the PNG and
 * JPEG encoders for RGBA pictures. The writers are independent and share no state. Their order of
 * writes is the file layout, with counts or dimensions ahead of the data they measure.
 */
#include "builder/MapFiles.h"

#include <cstddef>

#include "builder/ByteWriter.h"
#include "builder/JpegPicture.h"
#include "builder/Png.h"

namespace pack {

// Writes exactly n bytes whatever the plane's length: a short one is padded with fill, a long one
// cut.
static void writePlane(ByteWriter& w, const std::vector<uint8_t>& plane, size_t n, uint8_t fill)
{
    for (size_t i = 0; i < n; ++i) w.u8(i < plane.size() ? plane[i] : fill);
}

std::vector<uint8_t> writeLevelMap(const LevelMapSource& m)
{
    ByteWriter w(true);
    // The planes are sized from these masked values, not the source's, so they agree with the
    // header: a height of 300 becomes 256, and one below 256 gives no cells.
    int width = m.width & 0xff;
    int height = m.height & 0xff00;
    w.u16(uint32_t(width));
    w.u16(uint32_t(height));
    w.u8(uint32_t(m.cellWidth));
    w.u8(uint32_t(m.cellHeight));
    w.u8(uint32_t(m.muxIndex));
    w.u8(uint32_t(m.giIndex));
    size_t cells = size_t(width) * size_t(height);
    writePlane(w, m.tiles, cells, 255);
    writePlane(w, m.second, cells, 0);
    writePlane(w, m.phy, cells, 0);
    return w.data();
}

std::vector<uint8_t> writeTileEntries(const std::vector<TileEntrySource>& entries)
{
    // Each entry is encoded separately first, since the offset table ahead of them depends on
    // their sizes.
    std::vector<std::vector<uint8_t>> blocks;
    for (const auto& e : entries) {
        ByteWriter b(true);
        b.u8(uint32_t(e.tileSetIds.size()));
        for (int16_t id : e.tileSetIds) b.i16(id);
        // Runs over the ids, not the lists, so each tile set gets a list; a missing one is written
        // with length 0.
        for (size_t i = 0; i < e.tileSetIds.size(); ++i) {
            const std::vector<int16_t> empty;
            const auto& list = i < e.lists.size() ? e.lists[i] : empty;
            b.i16(int(list.size()));
            for (int16_t v : list) b.i16(v);
        }
        b.u8(uint32_t(e.modules.size()));
        for (const auto& m : e.modules) b.bytes(m.data(), 2);
        b.u8(uint32_t(e.tiles.size()));
        for (const auto& t : e.tiles) b.bytes(t.data(), 2);
        blocks.push_back(b.data());
    }
    ByteWriter w(true);
    w.u8(uint32_t(blocks.size()));
    w.blockTable(blocks);
    return w.data();
}

std::vector<uint8_t> writeTileSet(const TileSetSource& t)
{
    ByteWriter w(true);
    w.u8(0);
    w.i16(int(t.modules.size()));
    // Sizes of all modules come first and their positions follow in a second pass, so the loops
    // cannot be merged.
    for (const auto& m : t.modules) {
        w.i16(m[2]);
        w.i16(m[3]);
    }
    for (const auto& m : t.modules) {
        w.i16(m[0]);
        w.i16(m[1]);
    }
    w.u8(uint32_t(t.paletteCount));
    w.i16(t.paletteSize);
    if (t.paletteSize > 0) w.bytes(t.palettes);
    w.i32(int32_t(t.picture.size()));
    w.bytes(t.picture);
    return w.data();
}

std::vector<uint8_t> encodePicturePng(int w, int h, const std::vector<uint8_t>& rgba)
{
    if (w <= 0 || h <= 0 || rgba.size() / 4 / size_t(w) < size_t(h)) return {};
    const size_t n = size_t(w) * size_t(h) * 4;
    // pngRgba gets exactly w * h * 4 bytes; a longer buffer is copied without its tail.
    if (rgba.size() == n) return pngRgba(w, h, rgba);
    return pngRgba(w, h, std::vector<uint8_t>(rgba.begin(), rgba.begin() + std::ptrdiff_t(n)));
}

std::vector<uint8_t> encodePictureJpeg(int w, int h, const std::vector<uint8_t>& rgba, int quality)
{
    return encodeJpegRgba(w, h, rgba, quality);
}

}  // namespace pack
