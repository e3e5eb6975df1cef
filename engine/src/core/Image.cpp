#include <climits>
#include <cstring>
#include <string>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Texture.h"

#include "core/Internal.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace eng {

namespace {
// A picture above this many pixels is refused before decoding: no game picture comes near it,
// and it bounds what a hostile header can make us allocate.
const long long kMaxPixels = 64LL * 1024 * 1024;

bool isPng(const uint8_t* d, size_t n)
{
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    return n >= 8 && std::memcmp(d, sig, 8) == 0;
}

bool isJpeg(const uint8_t* d, size_t n) { return n >= 3 && d[0] == 0xff && d[1] == 0xd8 && d[2] == 0xff; }

// The stb decoder fills a Huffman table of 256 codes from the 16 counts of a DHT segment
// without checking their sum. Every DHT it could meet is tested first: it reads one after any
// 0xFF 0xC4 pair, so all such pairs are walked as it would walk them.
bool jpegHuffmanTablesFit(const uint8_t* d, size_t n)
{
    for (size_t m = 0; m + 1 < n; ++m) {
        if (d[m] != 0xff || d[m + 1] != 0xc4) continue;
        size_t p = m + 2;
        long left = p + 1 < n ? long((d[p] << 8) | d[p + 1]) - 2 : 0;
        p += 2;
        while (left > 0 && p < n) {
            ++p;  // table class and id
            int codes = 0;
            for (int i = 0; i < 16; ++i, ++p) codes += p < n ? d[p] : 0;
            if (codes > 256) return false;
            p += size_t(codes);
            left -= 17 + codes;
        }
    }
    return true;
}

// Everything that can be told of a picture without decoding it: format, Huffman tables, and
// a size in range. False, with the reason, when it will not decode.
bool probe(const uint8_t* data, size_t size, ImageFormat format, int& w, int& h, std::string& why)
{
    if (!data || size == 0) {
        why = "no data";
        return false;
    }
    if (size > size_t(INT_MAX)) {
        why = "too large";
        return false;
    }
    if (format == ImageFormat::Png && !isPng(data, size)) {
        why = "not PNG data";
        return false;
    }
    if (format == ImageFormat::Jpeg && !isJpeg(data, size)) {
        why = "not JPEG data";
        return false;
    }
    if (isJpeg(data, size) && !jpegHuffmanTablesFit(data, size)) {
        why = "bad Huffman table";
        return false;
    }
    int comp = 0;
    if (!stbi_info_from_memory(data, int(size), &w, &h, &comp)) {
        why = stbi_failure_reason() ? stbi_failure_reason() : "unknown format";
        return false;
    }
    if (w <= 0 || h <= 0 || (long long)w * h > kMaxPixels) {
        why = "picture size out of range";
        return false;
    }
    return true;
}

ImageData decode(const uint8_t* data, size_t size, ImageFormat format, std::string& why)
{
    ImageData img;
    int w = 0, h = 0, comp = 0;
    if (!probe(data, size, format, w, h, why)) return img;
    uint8_t* px = stbi_load_from_memory(data, int(size), &w, &h, &comp, 4);
    if (!px) {
        why = stbi_failure_reason() ? stbi_failure_reason() : "corrupt data";
        return img;
    }
    img.width = w;
    img.height = h;
    // The decoder's block is kept as it is (stb allocates with malloc): no copy of the pixels.
    img.rgba = PixelBuffer::adopt(px, size_t(w) * size_t(h) * 4);
    return img;
}

ImageFormat formatOfName(const std::string& name);

bool endsWith(const std::string& s, const char* suffix)
{
    size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = s[s.size() - n + i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}
ImageFormat formatOfName(const std::string& name)
{
    if (endsWith(name, ".gifppic")) return ImageFormat::Png;
    if (endsWith(name, ".gifjpic")) return ImageFormat::Jpeg;
    return ImageFormat::Auto;
}
}  // namespace

ImageData decodeImage(const uint8_t* data, size_t size, ImageFormat format)
{
    std::string why;
    ImageData img = decode(data, size, format, why);
    if (img.empty()) log("cannot decode picture: %s", why.c_str());
    return img;
}

ImageData detail::decodeNamed(const uint8_t* data, size_t size, ImageFormat format, const std::string& name)
{
    std::string why;
    ImageData img = decode(data, size, format, why);
    if (img.empty()) log("cannot decode picture \"%s\": %s", name.c_str(), why.c_str());
    return img;
}

ImageData loadImageFile(const std::string& name)
{
    std::vector<uint8_t> bytes;
    if (!Files::shared().readFile(name, bytes)) return ImageData();  // readFile logged it
    return detail::decodeNamed(bytes.data(), bytes.size(), formatOfName(name), name);
}

std::shared_ptr<Texture> loadTextureFile(const std::string& name)
{
    std::vector<uint8_t> bytes;
    if (!Files::shared().readFile(name, bytes)) return nullptr;  // readFile logged it
    const ImageFormat fmt = formatOfName(name);
    std::string why;
    int w = 0, h = 0;
    if (!probe(bytes.data(), bytes.size(), fmt, w, h, why)) {
        log("cannot decode picture \"%s\": %s", name.c_str(), why.c_str());
        return nullptr;
    }
    // Most pictures of a screen or a sheet wait a long time for their first drawing, and many
    // never get one in a run: only the header is read now.
    return std::make_shared<Texture>(std::move(bytes), fmt, w, h, name);
}

}  // namespace eng
