// The saved progress the tests start from, written as the game's save file, and a reader of
// the saved bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "builder/SaveFile.h"

namespace testsupport {

// A player past the tutorial who owns the first two craft with their second skills open;
// nothing else is set.
pack::SaveFile pastTutorial();
// pastTutorial() with level 0 open and three of item 0.
pack::SaveFile levelZeroPlayer();
// pastTutorial() with the first clearedLevels levels cleared, the one after them open,
// three of item 0 and 500 coins.
pack::SaveFile playerAt(int clearedLevels);
// A campaign under way: pastTutorial() with levels 0 to 5 open, 0, 1 and 3 cleared and 45000
// coins.
pack::SaveFile campaignUnderWay();

// The save's bytes as the file at path (such as a folder's "vornhold" or
// Recorder::savePath()), its folder made; false when it could not be written.
bool writeSave(const std::string& path, const pack::SaveFile& save);

// The big-endian 32-bit value at a byte offset of a saved file; `missing` past its end.
int32_t be32(const std::vector<uint8_t>& bytes, size_t at, int32_t missing = -99999);

}  // namespace testsupport
