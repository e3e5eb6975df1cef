// Picture decoding: by signature, as PNG (".gifppic") and as JPEG (".gifjpic"); the first byte
// picks the format.
#include <cstddef>
#include <cstdint>

#include "FuzzGame.h"
#include "engine/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::startGame();
    if (size < 1) return 0;
    static const eng::ImageFormat kFormats[] = {eng::ImageFormat::Auto, eng::ImageFormat::Png, eng::ImageFormat::Jpeg};
    eng::ImageData img = eng::decodeImage(data + 1, size - 1, kFormats[data[0] % 3]);
    (void)img;
    return 0;
}
