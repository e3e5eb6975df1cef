#include "builder/Png.h"

#include "builder/ByteWriter.h"

namespace pack {

uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc)
{
    static const auto table = [] {
        std::vector<uint32_t> t(256);
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

namespace {
void chunk(ByteWriter& w, const char* type, const std::vector<uint8_t>& data)
{
    w.u32(uint32_t(data.size()));
    size_t start = w.size();
    w.bytes(type, 4);
    w.bytes(data);
    w.u32(crc32(w.data().data() + start, w.size() - start));
}

// zlib stream of stored deflate blocks (at most 65535 bytes each) with its Adler-32.
std::vector<uint8_t> zlibStored(const std::vector<uint8_t>& raw)
{
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    do {
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + long(pos), raw.begin() + long(pos + n));
        pos += n;
    } while (pos < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    uint32_t adler = (b << 16) | a;
    for (int s = 24; s >= 0; s -= 8) z.push_back(uint8_t(adler >> s));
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
    ihdr.u8(0);
    ihdr.u8(0);
    ihdr.u8(0);
    chunk(out, "IHDR", ihdr.data());
    if (!plte.empty()) chunk(out, "PLTE", plte);
    if (!trns.empty()) chunk(out, "tRNS", trns);
    chunk(out, "IDAT", zlibStored(rows));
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

bool sizeOk(int w, int h)
{
    return w > 0 && h > 0 && w <= 16384 && h <= 16384;
}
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
                c = ((x / 8) + (y / 8)) % 2 ? b : a;
            } else if (kind == "gradient") {
                float t = w > 1 ? float(x) / float(w - 1) : 0;
                c = 0;
                for (int s = 0; s < 32; s += 8) {
                    float ca = float((a >> s) & 0xff), cb = float((b >> s) & 0xff);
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
