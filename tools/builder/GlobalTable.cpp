/*
 * Flattens a GlobalTable into one big-endian byte stream in a fixed field order, writing the group
 * and class lists after their counts.
 */
#include "builder/GlobalTable.h"

#include "builder/ByteWriter.h"

namespace pack {

std::vector<uint8_t> encodeGlobalTable(const GlobalTable& t)
{
    ByteWriter w(true);
    w.u8(uint32_t(t.groups.size()));
    // Runs up to and including groups.size(): two groups with groupInts {7} write 7, 0, 0.
    for (size_t i = 0; i <= t.groups.size(); ++i) w.i32(i < t.groupInts.size() ? t.groupInts[i] : 0);
    for (int16_t v : t.head) w.i16(v);
    w.i16(t.aniTotal);
    w.i16(t.tileSetCount);
    w.i16(t.mlgTotal);
    for (const std::vector<int16_t>& g : t.groups) {
        w.i16(int(g.size()));
        for (int16_t id : g) w.i16(id);
    }
    w.u8(uint32_t(t.classes.size()));
    for (const ClassRecord& c : t.classes) {
        w.i16(c.value);
        w.i16(c.aiType);
        w.u8(c.byteA);
        w.u8(c.flag);
        w.u8(c.byteB);
    }
    return w.data();
}

}  // namespace pack
