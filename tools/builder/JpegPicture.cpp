/*
 * Makes RGB pictures and encodes them as JPEG in memory with the stb writer. encodeJpegRgba drops
 * the alpha into an RgbPicture and passes it to encodeJpeg, which checks the buffer against the
 * size and gathers the encoder's output through appendBytes.
 */
#include "builder/JpegPicture.h"

// Private copy of the encoder: static functions, so no clash with another writer in the library.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace pack {

RgbPicture gradientPicture(int width, int height, const uint8_t top[3], const uint8_t bottom[3], const uint8_t band[3],
                           int bandHeight)
{
    RgbPicture pic;
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return pic;
    pic.width = width;
    pic.height = height;
    pic.rgb.resize(size_t(width) * size_t(height) * 3);
    // Centres the band: height 100 with a band of 20 covers rows 40 to 59.
    const int bandTop = (height - bandHeight) / 2;
    for (int y = 0; y < height; ++y) {
        const bool inBand = bandHeight > 0 && y >= bandTop && y < bandTop + bandHeight;
        uint8_t c[3];
        for (int k = 0; k < 3; ++k) {
            // The weights make the first row exactly top and the last exactly bottom; from 0 to
            // 200 over 5 rows, row 1 is 50. A single row would divide by zero, so it takes top.
            const int mixed = height > 1 ? (top[k] * (height - 1 - y) + bottom[k] * y) / (height - 1) : top[k];
            c[k] = inBand ? band[k] : uint8_t(mixed);
        }
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < 3; ++k) pic.rgb[(size_t(y) * size_t(width) + size_t(x)) * 3 + size_t(k)] = c[k];
    }
    return pic;
}

namespace {
// The encoder delivers its output in pieces, so each call appends; context is the vector that
// encodeJpeg cleared beforehand.
void appendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (size > 0) out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

bool encodeJpeg(const RgbPicture& pic, int quality, std::vector<uint8_t>& out, std::string& err)
{
    out.clear();
    if (pic.width <= 0 || pic.height <= 0 || pic.rgb.size() != size_t(pic.width) * size_t(pic.height) * 3) {
        err = "empty or inconsistent picture";
        return false;
    }
    if (!stbi_write_jpg_to_func(appendBytes, &out, pic.width, pic.height, 3, pic.rgb.data(), quality) || out.empty()) {
        err = "JPEG encoder failed";
        return false;
    }
    return true;
}

std::vector<uint8_t> encodeJpegRgba(int w, int h, const std::vector<uint8_t>& rgba, int quality)
{
    // Dividing the buffer size avoids a product that could overflow, and w is tested first because
    // it is a divisor.
    if (w <= 0 || h <= 0 || rgba.size() / 4 / size_t(w) < size_t(h)) return {};
    RgbPicture pic;
    pic.width = w;
    pic.height = h;
    const size_t n = size_t(w) * size_t(h);
    pic.rgb.reserve(n * 3);
    for (size_t i = 0; i < n; ++i) pic.rgb.insert(pic.rgb.end(), &rgba[i * 4], &rgba[i * 4] + 3);
    std::vector<uint8_t> out;
    std::string err;
    if (!encodeJpeg(pic, quality, out, err)) return {};
    return out;
}

}  // namespace pack
