// Writers of a level's object records ".gamepoints" and the shared scene tables
// "3.gameres" (key maps) and "4.gameres" (scene strings), all big-endian.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pack {

struct TrailerItem {
    int16_t key = 0;
    std::vector<uint8_t> bytes;  // 9 per block; cut to whole blocks
};
struct TrailerGroup {
    int16_t key = 0;
    std::vector<TrailerItem> items;
};

struct LevelPoints {
    int16_t sceneStringIndex = -1;
    int16_t keyMapIndex = -1;
    int32_t unusedA = 0;
    int16_t unusedB = 0;
    std::vector<std::vector<int16_t>> records;
    std::vector<TrailerGroup> trailer;
};

std::vector<uint8_t> writeLevelPoints(const LevelPoints& p);

// "4.gameres": per block a list of UTF-8 strings.
std::vector<uint8_t> writeSceneStrings(const std::vector<std::vector<std::string>>& blocks);
// "3.gameres": per block a list of maps, each 4k int32 values (cut to whole groups of four).
std::vector<uint8_t> writeKeyMaps(const std::vector<std::vector<std::vector<int32_t>>>& blocks);

// Level object record indices the builder fills by name.
enum LevelRecordIndex {
    REC_CLASS = 0,
    REC_ACTORID = 1,
    REC_FLAG = 2,
    REC_MARGIN = 3,
    REC_LAYER = 4,
    REC_SCRIPT = 5,
    REC_ANIID = 6,
    REC_ACTION = 7,
    REC_X = 8,
    REC_Y = 9,
    REC_RECT = 10,
    REC_FACE = 15,
    REC_ACTIVE = 16,
    REC_LINK = 17,
    REC_MOTION = 18,
    REC_RECORD_LEN = 34
};

}  // namespace pack
