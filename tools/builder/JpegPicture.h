// JPEG pictures for the ".gifjpic" files of "gui_pic/".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pack {

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3, top row first
};

// A vertical gradient from top to bottom colour with a band of the band colour across the middle.
RgbPicture gradientPicture(int width, int height, const uint8_t top[3], const uint8_t bottom[3], const uint8_t band[3],
                           int bandHeight);

// Encodes the picture as baseline JPEG. False with err set when the picture or the encoder fails.
bool encodeJpeg(const RgbPicture& pic, int quality, std::vector<uint8_t>& out, std::string& err);

// RGBA pixels (w * h * 4, top row first, more bytes ignored) as JPEG, alpha dropped. Empty on
// a bad size or a failed encoder.
std::vector<uint8_t> encodeJpegRgba(int w, int h, const std::vector<uint8_t>& rgba, int quality);

}  // namespace pack
