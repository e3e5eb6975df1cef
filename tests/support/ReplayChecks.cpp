/*
 * Looks up single values in what a run left behind, and reports absence as -1, null or a failed
 * assertion, so that the test decides what it means. pixelNear relies on pixelAt for the bounds
 * check.
 */
#include "ReplayChecks.h"

#include <cstdlib>
#include <sstream>

#include "TempDir.h"

namespace testsupport {

long dumpItem(const std::map<std::string, std::string>& dump, const std::string& name, int i)
{
    auto it = dump.find(name);
    if (it == dump.end()) return -1;
    std::istringstream in(it->second);
    long v = -1;
    // Reads and drops values up to index i: from "7 8 9" with i = 1 it reads 7, then 8, and
    // returns 8. Too few values, or one that is not a number, give -1.
    for (int k = 0; k <= i; ++k)
        if (!(in >> v)) return -1;
    return v;
}

int firstFrameOf(const std::vector<std::pair<int, int>>& trace, int screen, int after)
{
    // The comparison is strict, so passing the last frame found looks for a later one.
    for (const auto& [frame, s] : trace)
        if (s == screen && frame > after) return frame;
    return -1;
}

eng::ImageData readPng(const std::string& path)
{
    const std::vector<unsigned char> bytes = readAll(path);
    return eng::decodeImage(bytes.data(), bytes.size(), eng::ImageFormat::Png);
}

const uint8_t* pixelAt(const eng::ImageData& img, int x, int y)
{
    if (img.empty() || x < 0 || y < 0 || x >= img.width || y >= img.height) return nullptr;
    // Four bytes a pixel, row by row: in an image 10 wide, (3, 2) starts at (2 * 10 + 3) * 4 = 92.
    const size_t at = (size_t(y) * size_t(img.width) + size_t(x)) * 4;
    return at + 4 <= img.rgba.size() ? &img.rgba[at] : nullptr;
}

::testing::AssertionResult pixelNear(const eng::ImageData& img, int x, int y, int r, int g, int b)
{
    const uint8_t* p = pixelAt(img, x, y);
    if (!p) return ::testing::AssertionFailure() << "no pixel " << x << "," << y;
    if (std::abs(p[0] - r) <= 24 && std::abs(p[1] - g) <= 24 && std::abs(p[2] - b) <= 24)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << int(p[0]) << " " << int(p[1]) << " "
                                         << int(p[2]);
}

}  // namespace testsupport
