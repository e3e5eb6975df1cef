/*
 * Builds PNG files in memory. pngRgba and pngPaletted check the pixels against the size, put a
 * filter byte before each row and hand the rows to png, which compresses them and wraps everything
 * in chunks. Bad input or a failed compression gives an empty vector, not a partial file.
 * testPattern makes pixels in the layout that pngRgba takes.
 */
#include "builder/Png.h"

#include <algorithm>

#include <zlib.h>

#include "builder/ByteWriter.h"

namespace pack {

uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc)
{
    // zlib's length type is narrower than size_t: feed it in pieces.
    uLong c = crc;
    while (n > 0) {
        // A piece of 2^30 bytes fits zlib's 32-bit length. Each result seeds the next call, so a
        // caller can also pass an earlier CRC to continue it; with n = 0 that value comes back
        // unchanged.
        const uInt piece = uInt(std::min<size_t>(n, 1u << 30));
        c = ::crc32(c, data, piece);
        data += piece;
        n -= piece;
    }
    return uint32_t(c);
}

namespace {
void chunk(ByteWriter& w, const char* type, const std::vector<uint8_t>& data)
{
    w.u32(uint32_t(data.size()));
    // The CRC covers the type and the data but not the length, so the start is taken after the
    // length is written.
    size_t start = w.size();
    w.bytes(type, 4);
    w.bytes(data);
    w.u32(crc32(w.data().data() + start, w.size() - start));
}

// The zlib stream of the rows at the best compression; zlib's output is the same for the same
// input and level, so the pack stays byte-for-byte repeatable.
std::vector<uint8_t> zlibCompressed(const std::vector<uint8_t>& raw)
{
    // compressBound gives the worst case for the buffer; compress2 then sets size to the bytes
    // really used.
    uLongf size = compressBound(uLong(raw.size()));
    std::vector<uint8_t> z(size);
    if (compress2(z.data(), &size, raw.data(), uLong(raw.size()), Z_BEST_COMPRESSION) != Z_OK) return {};
    z.resize(size);
    return z;
}

std::vector<uint8_t> png(int w, int h, uint8_t colorType, const std::vector<uint8_t>& rows,
                         const std::vector<uint8_t>& plte, const std::vector<uint8_t>& trns)
{
    ByteWriter out;
    const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    out.bytes(sig, 8);
    ByteWriter ihdr;
    ihdr.u32(uint32_t(w));
    ihdr.u32(uint32_t(h));
    ihdr.u8(8);  // bit depth
    ihdr.u8(colorType);
    // Compression method 0 (deflate), filter method 0, no interlacing.
    ihdr.u8(0);
    ihdr.u8(0);
    ihdr.u8(0);
    chunk(out, "IHDR", ihdr.data());
    // The order matters: PNG wants PLTE before tRNS, and both before IDAT.
    if (!plte.empty()) chunk(out, "PLTE", plte);
    if (!trns.empty()) chunk(out, "tRNS", trns);
    const std::vector<uint8_t> idat = zlibCompressed(rows);
    if (idat.empty()) return {};
    chunk(out, "IDAT", idat);
    chunk(out, "IEND", {});
    return out.data();
}

// Each row gets filter byte 0 (none) in front.
std::vector<uint8_t> filtered(int w, int h, int bpp, const uint8_t* px)
{
    std::vector<uint8_t> rows;
    rows.reserve(size_t(h) * (size_t(w) * size_t(bpp) + 1));
    for (int y = 0; y < h; ++y) {
        rows.push_back(0);
        const uint8_t* r = px + size_t(y) * size_t(w) * size_t(bpp);
        rows.insert(rows.end(), r, r + size_t(w) * size_t(bpp));
    }
    return rows;
}

// At the limit, 16384 x 16384 x 4 is 2^30 bytes, so the size sums also fit 32 bits.
bool sizeOk(int w, int h) { return w > 0 && h > 0 && w <= 16384 && h <= 16384; }
}  // namespace

std::vector<uint8_t> pngRgba(int w, int h, const std::vector<uint8_t>& rgba)
{
    if (!sizeOk(w, h) || rgba.size() != size_t(w) * size_t(h) * 4) return {};
    return png(w, h, 6, filtered(w, h, 4, rgba.data()), {}, {});
}

std::vector<uint8_t> pngPaletted(int w, int h, const std::vector<uint8_t>& indices,
                                 const std::vector<uint8_t>& paletteRgb, const std::vector<uint8_t>& alpha)
{
    size_t colours = paletteRgb.size() / 3;
    // Alpha may be shorter than the palette, as PNG takes the colours without a tRNS value as
    // opaque.
    if (!sizeOk(w, h) || indices.size() != size_t(w) * size_t(h) || paletteRgb.size() % 3 != 0 || colours == 0 ||
        colours > 256 || alpha.size() > colours)
        return {};
    for (uint8_t i : indices)
        if (i >= colours) return {};
    return png(w, h, 3, filtered(w, h, 1, indices.data()), paletteRgb, alpha);
}

std::vector<uint8_t> testPattern(int w, int h, const std::string& kind, uint32_t a, uint32_t b)
{
    if (!sizeOk(w, h)) return {};
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t c = a;
            if (kind == "checker") {
                // Pixel (8, 0) gives 1 + 0, odd, so b; pixel (8, 8) gives 1 + 1, even, so a.
                c = ((x / 8) + (y / 8)) % 2 ? b : a;
            } else if (kind == "gradient") {
                // A picture one pixel wide has no span to divide by and takes a throughout.
                float t = w > 1 ? float(x) / float(w - 1) : 0;
                c = 0;
                for (int s = 0; s < 32; s += 8) {
                    float ca = float((a >> s) & 0xff), cb = float((b >> s) & 0xff);
                    // Adding 0.5 rounds to the nearest value: from 0 to 255 at t = 0.5 the sum is
                    // 128. Any kind other than the two named here stays solid a.
                    c |= uint32_t(ca + (cb - ca) * t + 0.5f) << s;
                }
            }
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(c >> 24);
            p[1] = uint8_t(c >> 16);
            p[2] = uint8_t(c >> 8);
            p[3] = uint8_t(c);
        }
    return px;
}

}  // namespace pack
