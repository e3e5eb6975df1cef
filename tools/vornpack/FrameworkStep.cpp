// The framework's part of the demo pack: the start logo.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "builder/JpegPicture.h"
#include "vornpack/PackStep.h"

namespace {

// True only when the key holds three whole numbers from 0 to 255. A failure can leave out partly
// filled, so the colour counts only on true. The contains test comes first because [] on a const
// object needs the key to exist.
bool readColour(const nlohmann::json& j, const char* key, uint8_t out[3])
{
    if (!j.contains(key) || !j[key].is_array() || j[key].size() != 3) return false;
    for (int k = 0; k < 3; ++k) {
        if (!j[key][size_t(k)].is_number_integer()) return false;
        const int v = j[key][size_t(k)].get<int>();
        if (v < 0 || v > 255) return false;
        out[k] = uint8_t(v);
    }
    return true;
}

bool writeLogo(const pack::PackContext& ctx)
{
    const std::string src = ctx.sourceDir + "/framework/logo.json";
    std::ifstream in(src);
    if (!in) {
        std::fprintf(stderr, "framework: cannot read %s\n", src.c_str());
        return false;
    }
    // Parsing without exceptions: bad text gives a discarded value, which the test below asks
    // about before it looks at a key.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    uint8_t top[3], bottom[3], band[3];
    if (j.is_discarded() || !j.contains("file") || !j["file"].is_string() || !readColour(j, "top", top) ||
        !readColour(j, "bottom", bottom) || !readColour(j, "band", band)) {
        std::fprintf(stderr, "framework: %s is not a valid picture description\n", src.c_str());
        return false;
    }
    const int w = j.value("width", 0), h = j.value("height", 0);
    const pack::RgbPicture pic =
        pack::gradientPicture(w, h, top, bottom, band, j.value("bandHeight", 0));
    std::vector<uint8_t> bytes;
    std::string err;
    // Encoded in memory first, so a failure here leaves a logo from an earlier run untouched.
    if (!pack::encodeJpeg(pic, j.value("quality", 85), bytes, err)) {
        std::fprintf(stderr, "framework: %s: %s\n", src.c_str(), err.c_str());
        return false;
    }
    const std::filesystem::path out = std::filesystem::path(ctx.outDir) / j["file"].get<std::string>();
    // The error code is not looked at: if the directory is missing, the stream does not open and
    // the result below is false.
    std::error_code ec;
    std::filesystem::create_directories(out.parent_path(), ec);
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

}  // namespace

VORNPACK_STEP(framework_logo, 10, writeLogo);
