// What the end-to-end replays share besides running the host: the saves they start from
// (Saves.h) and the readers of what a run leaves behind (record dump fields, the screen trace,
// screenshots).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Saves.h"
#include "engine/Texture.h"

namespace testsupport {

// Value i of a dumped (array) field, -1 when it is not there.
long dumpItem(const std::map<std::string, std::string>& dump, const std::string& name, int i = 0);

// The first frame after `after` on which the trace shows the screen, -1 when none does.
int firstFrameOf(const std::vector<std::pair<int, int>>& trace, int screen, int after = 0);

// A PNG file decoded; empty when it is missing or unreadable.
eng::ImageData readPng(const std::string& path);
// The RGBA bytes of the pixel at (x, y); null outside the image.
const uint8_t* pixelAt(const eng::ImageData& img, int x, int y);
// The pixel at (x, y) is within 24 of the colour in each channel.
::testing::AssertionResult pixelNear(const eng::ImageData& img, int x, int y, int r, int g, int b);

}  // namespace testsupport
