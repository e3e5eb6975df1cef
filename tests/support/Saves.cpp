/*
 * Builds save records in layers: pastTutorial makes the base, and the other makers add levels,
 * stock or coins to their own copy. writeSave encodes a record to disk, and be32 picks one value
 * out of such bytes.
 */
#include "Saves.h"

#include <filesystem>
#include <fstream>

namespace testsupport {

pack::SaveFile pastTutorial()
{
    pack::SaveFile s;
    s.teachingStep = 28;
    s.planeOwned = {1, 1};
    for (int32_t& u : s.secondSkillUnlocked) u = 1;
    return s;
}

pack::SaveFile levelZeroPlayer()
{
    pack::SaveFile s = pastTutorial();
    s.itemStock[0] = 3;
    s.levels[0].open = true;
    return s;
}

pack::SaveFile playerAt(int clearedLevels)
{
    pack::SaveFile s = pastTutorial();
    s.itemStock[0] = 3;
    s.coins = 500;
    for (size_t i = 0; i < s.levels.size(); ++i) {
        // With clearedLevels = 2, levels 0 and 1 are cleared and 0 to 2 are open; with 0, only
        // level 0 is open.
        s.levels[i].open = int(i) <= clearedLevels;
        s.levels[i].cleared = int(i) < clearedLevels ? 1 : 0;
    }
    return s;
}

pack::SaveFile campaignUnderWay()
{
    pack::SaveFile s = pastTutorial();
    s.coins = 45000;
    for (int i = 0; i < 6; ++i) s.levels[size_t(i)].open = true;
    // Level 2 stays open but uncleared, so the cleared levels here are not an unbroken run.
    for (int i : {0, 1, 3}) s.levels[size_t(i)].cleared = 1;
    return s;
}

bool writeSave(const std::string& path, const pack::SaveFile& save)
{
    const std::vector<uint8_t> bytes = pack::buildSaveFile(save);
    // An error in making the folder is not checked here; the file then fails to open and the
    // stream's state gives false.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(f);
}

int32_t be32(const std::vector<uint8_t>& bytes, size_t at, int32_t missing)
{
    if (at + 4 > bytes.size()) return missing;
    // The bytes are widened to unsigned first, so a top byte of 0x80 or more does not shift into
    // an int's sign bit.
    return int32_t(uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 |
                   bytes[at + 3]);
}

}  // namespace testsupport
