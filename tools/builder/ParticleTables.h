// Writer of the particle tables "1.gameres" (big-endian).
#pragma once

#include <cstdint>
#include <vector>

namespace pack {

// A table: rows of entries, each entry a group of int16 values padded or cut to the table's width.
using EntryTable = std::vector<std::vector<std::vector<int16_t>>>;

struct ParticleTables {
    EntryTable emitters;                     // width 4: particle row, interval, two unread values
    EntryTable particles;                    // width 14; the angle [4] in the file's counter-clockwise degrees
    EntryTable tableC;                       // width 5, read by nothing
    std::vector<std::vector<int8_t>> atoms;  // (dx, dy) pairs, flattened
    EntryTable paths;                        // width 3: atom, repeat count, action
};

std::vector<uint8_t> writeParticleTables(const ParticleTables& t);

}  // namespace pack
