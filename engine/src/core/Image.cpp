#include <climits>
#include <cstring>
#include <string>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Texture.h"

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

bool isJpeg(const uint8_t* d, size_t n)
{
    return n >= 3 && d[0] == 0xff && d[1] == 0xd8 && d[2] == 0xff;
}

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

ImageData decode(const uint8_t* data, size_t size, ImageFormat format, std::string& why)
{
    ImageData img;
    if (!data || size == 0) {
        why = "no data";
        return img;
    }
    if (size > size_t(INT_MAX)) {
        why = "too large";
        return img;
    }
    if (format == ImageFormat::Png && !isPng(data, size)) {
        why = "not PNG data";
        return img;
    }
    if (format == ImageFormat::Jpeg && !isJpeg(data, size)) {
        why = "not JPEG data";
        return img;
    }
    if (isJpeg(data, size) && !jpegHuffmanTablesFit(data, size)) {
        why = "bad Huffman table";
        return img;
    }
    int w = 0, h = 0, comp = 0;
    if (!stbi_info_from_memory(data, int(size), &w, &h, &comp)) {
        why = stbi_failure_reason() ? stbi_failure_reason() : "unknown format";
        return img;
    }
    if (w <= 0 || h <= 0 || (long long)w * h > kMaxPixels) {
        why = "picture size out of range";
        return img;
    }
    uint8_t* px = stbi_load_from_memory(data, int(size), &w, &h, &comp, 4);
    if (!px) {
        why = stbi_failure_reason() ? stbi_failure_reason() : "corrupt data";
        return img;
    }
    img.width = w;
    img.height = h;
    img.rgba.assign(px, px + size_t(w) * size_t(h) * 4);
    stbi_image_free(px);
    return img;
}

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
}  // namespace

ImageData decodeImage(const uint8_t* data, size_t size, ImageFormat format)
{
    std::string why;
    ImageData img = decode(data, size, format, why);
    if (img.empty()) log("cannot decode picture: %s", why.c_str());
    return img;
}

ImageData loadImageFile(const std::string& name)
{
    std::vector<uint8_t> bytes;
    if (!Files::shared().readFile(name, bytes)) return ImageData();  // readFile logged it
    ImageFormat fmt = ImageFormat::Auto;
    if (endsWith(name, ".gifppic"))
        fmt = ImageFormat::Png;
    else if (endsWith(name, ".gifjpic"))
        fmt = ImageFormat::Jpeg;
    std::string why;
    ImageData img = decode(bytes.data(), bytes.size(), fmt, why);
    if (img.empty()) log("cannot decode picture \"%s\": %s", name.c_str(), why.c_str());
    return img;
}

}  // namespace eng
