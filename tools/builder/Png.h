// PNG files for the pack: true-colour RGBA and paletted, with valid chunk CRCs; the pixel data
// is compressed with zlib.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pack {

// The standard CRC-32 of PNG chunks (and zip): reflected 0xEDB88320, start and end inverted.
uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0);

// RGBA pixels, top row first, w * h * 4 bytes. Empty on a bad size.
std::vector<uint8_t> pngRgba(int w, int h, const std::vector<uint8_t>& rgba);

// One palette index a pixel, top row first; palette of RGB triples (1 to 256 colours);
// alpha, when not empty, gives the first colours' alpha (a tRNS chunk). Empty on bad input,
// including an index beyond the palette.
std::vector<uint8_t> pngPaletted(int w, int h, const std::vector<uint8_t>& indices,
                                 const std::vector<uint8_t>& paletteRgb, const std::vector<uint8_t>& alpha = {});

// Fills RGBA pixels of a test picture: "solid" (colour a), "checker" (a and b in 8-pixel
// squares), "gradient" (a at the left to b at the right). Colours are 0xRRGGBBAA.
std::vector<uint8_t> testPattern(int w, int h, const std::string& kind, uint32_t a, uint32_t b);

}  // namespace pack
