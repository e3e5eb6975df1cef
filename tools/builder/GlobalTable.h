// The global table "0.gameres" (big-endian): group and class records and the animation,
// tile-set and module-sheet counts.
#pragma once

#include <cstdint>
#include <vector>

namespace pack {

struct ClassRecord {
    int16_t value = 0;
    int16_t aiType = 0;
    uint8_t byteA = 0;
    uint8_t flag = 0;
    uint8_t byteB = 0;
};

struct GlobalTable {
    std::vector<int32_t> groupInts;  // written as groups + 1 values, padded with 0 or cut
    int16_t head[4] = {};
    int16_t aniTotal = 0;
    int16_t tileSetCount = 0;
    int16_t mlgTotal = 0;
    std::vector<std::vector<int16_t>> groups;
    std::vector<ClassRecord> classes;
};

std::vector<uint8_t> encodeGlobalTable(const GlobalTable& t);

}  // namespace pack
