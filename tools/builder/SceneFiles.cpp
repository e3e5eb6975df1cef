/*
 * Writes level records through an offset table, and nested lists with a count in front of each.
 * writeSceneStrings and writeKeyMaps build every block as separate bytes first and pass them to
 * writeBlocks, since the block table needs their sizes before the contents.
 */
#include "builder/SceneFiles.h"

#include "builder/ByteWriter.h"

namespace pack {

std::vector<uint8_t> writeLevelPoints(const LevelPoints& p)
{
    ByteWriter w(true);
    w.i16(p.sceneStringIndex);
    w.i16(p.keyMapIndex);
    w.i32(p.unusedA);
    w.i16(p.unusedB);
    w.i16(int(p.records.size()));
    // Offsets are in bytes from the start of the record data, one more than there are records: two
    // records of 34 values give 0, 68, 136, the last being the end.
    int32_t offset = 0;
    w.i32(offset);
    for (const auto& r : p.records) {
        offset += int32_t(r.size() * 2);
        w.i32(offset);
    }
    for (const auto& r : p.records)
        for (int16_t v : r) w.i16(v);
    // Groups, items and blocks are counted in one byte each, so none may exceed 255.
    w.u8(uint32_t(p.trailer.size()));
    for (const auto& g : p.trailer) {
        w.i16(g.key);
        w.u8(uint32_t(g.items.size()));
        for (const auto& item : g.items) {
            w.i16(item.key);
            // 20 bytes make 2 blocks, and the last 2 bytes are dropped.
            size_t blocks = item.bytes.size() / 9;
            w.u8(uint32_t(blocks));
            w.bytes(item.bytes.data(), blocks * 9);
        }
    }
    return w.data();
}

// Block table: count, count + 1 offsets relative to the end of the table, then the blocks.
static std::vector<uint8_t> writeBlocks(const std::vector<std::vector<uint8_t>>& blocks)
{
    ByteWriter w(true);
    w.i16(int(blocks.size()));
    w.blockTable(blocks);
    return w.data();
}

std::vector<uint8_t> writeSceneStrings(const std::vector<std::vector<std::string>>& blocks)
{
    std::vector<std::vector<uint8_t>> raw;
    for (const auto& list : blocks) {
        ByteWriter b(true);
        b.i16(int(list.size()));
        for (const auto& s : list) {
            // The length counts UTF-8 bytes, not characters.
            b.i16(int(s.size()));
            b.raw(s);
        }
        raw.push_back(b.data());
    }
    return writeBlocks(raw);
}

std::vector<uint8_t> writeKeyMaps(const std::vector<std::vector<std::vector<int32_t>>>& blocks)
{
    std::vector<std::vector<uint8_t>> raw;
    for (const auto& maps : blocks) {
        ByteWriter b(true);
        b.i16(int(maps.size()));
        for (const auto& m : maps) {
            // The count is of groups: 10 values give k = 2 and 8 values written.
            size_t k = m.size() / 4;
            b.i16(int(k));
            for (size_t i = 0; i < 4 * k; ++i) b.i32(m[i]);
        }
        raw.push_back(b.data());
    }
    return writeBlocks(raw);
}

}  // namespace pack
