/*
 * Serialises the game tables into one big-endian byte stream, section after section in a fixed
 * order. No section carries a tag or a length in bytes, so a reader can find its place only by
 * consuming the same counts and fixed-width groups in the same order. The small helpers write
 * texts, padded groups and bare lists; the callers write the counts, whose width differs from list
 * to list.
 */
#include "builder/GameTables.h"

namespace pack {

void writeGameText(ByteWriter& w, const std::string& utf8)
{
    // The length counts bytes, not characters: two three-byte characters give 6.
    w.i16(int(utf8.size()));
    w.raw(utf8);
}

void writeFixed16(ByteWriter& w, const std::vector<int16_t>& values, size_t n)
{
    for (size_t i = 0; i < n; ++i) w.i16(i < values.size() ? values[i] : 0);
}

static void writeList16(ByteWriter& w, const std::vector<int16_t>& values)
{
    // Writes no count of its own; each caller must put one first, in the width that list uses.
    for (int16_t v : values) w.i16(v);
}

void writeGameSkill(ByteWriter& w, const GameSkill& s)
{
    for (const auto& t : s.texts) writeGameText(w, t);
    writeFixed16(w, s.values, 12);
    w.i8(int(s.fiveProperty.size()));
    writeList16(w, s.fiveProperty);
    w.i8(int(s.affectedProperty.size()));
    writeList16(w, s.affectedProperty);
    // The count is in pairs, and halving then doubling drops an unpaired last value: five values
    // give count 2 and four values.
    w.i8(int(s.affectedState.size() / 2));
    writeFixed16(w, s.affectedState, s.affectedState.size() / 2 * 2);
}

void writeGameRole(ByteWriter& w, const GameRole& r)
{
    for (const auto& t : r.texts) writeGameText(w, t);
    writeFixed16(w, r.values, 15);
    // Counts rows, not values; each row adds four.
    w.i16(int(r.growth.size()));
    for (const auto& g : r.growth)
        for (int16_t v : g) w.i16(v);
    writeFixed16(w, r.extra, 5);
    w.i16(int(r.pairs.size() / 2));
    writeFixed16(w, r.pairs, r.pairs.size() / 2 * 2);
    w.u8(uint32_t(r.list.size()));
    writeList16(w, r.list);
}

std::vector<uint8_t> writeGameTables(const GameTables& t)
{
    ByteWriter w(true);
    // The count byte is one less than the number of values, so an empty head becomes a single zero
    // to keep size() - 1 from wrapping.
    std::vector<int32_t> head = t.head.empty() ? std::vector<int32_t>{0} : t.head;
    w.u8(uint32_t(head.size() - 1));
    for (int32_t v : head) w.i32(v);

    w.u8(0);
    // The number of lists is fixed by the array type, so only each list's own length is written.
    for (const auto& list : t.params.lists) {
        w.u8(uint32_t(list.size()));
        for (const auto& s : list) writeGameText(w, s);
    }
    w.u8(uint32_t(t.params.records.size()));
    for (const auto& r : t.params.records) {
        writeGameText(w, r.text);
        writeFixed16(w, r.values, 4);
    }

    // Section counts are single bytes, so a table may hold at most 255 records before its count
    // wraps.
    w.u8(uint32_t(t.skills.size()));
    for (const auto& s : t.skills) writeGameSkill(w, s);

    w.u8(uint32_t(t.equips.size()));
    for (const auto& e : t.equips) {
        for (const auto& s : e.texts) writeGameText(w, s);
        writeFixed16(w, e.values, 9);
        w.u8(uint32_t(e.listA.size()));
        writeList16(w, e.listA);
        w.u8(uint32_t(e.listB.size()));
        writeList16(w, e.listB);
    }

    w.u8(uint32_t(t.goods.size()));
    for (const auto& g : t.goods) {
        for (const auto& s : g.texts) writeGameText(w, s);
        writeFixed16(w, g.values, 8);
        w.u8(uint32_t(g.list.size()));
        writeList16(w, g.list);
        w.u8(uint32_t(g.pairs.size() / 2));
        writeFixed16(w, g.pairs, g.pairs.size() / 2 * 2);
    }

    w.u8(uint32_t(t.classes.size()));
    for (const auto& c : t.classes) {
        writeGameText(w, c.text);
        w.i16(int(c.list.size()));
        writeList16(w, c.list);
        w.i16(int(c.pairs.size() / 2));
        writeFixed16(w, c.pairs, c.pairs.size() / 2 * 2);
    }

    w.u8(uint32_t(t.roles.size()));
    for (const auto& r : t.roles) writeGameRole(w, r);

    w.u8(uint32_t(t.dealers.size()));
    for (const auto& d : t.dealers) {
        for (const auto& s : d.texts) writeGameText(w, s);
        writeFixed16(w, d.values, 2);
        // These three lists have 16-bit counts, unlike the byte counts used for equips and mobs.
        w.i16(int(d.list1.size()));
        writeList16(w, d.list1);
        w.i16(int(d.list2.size()));
        writeList16(w, d.list2);
        w.i16(int(d.goods.size()));
        writeList16(w, d.goods);
    }

    w.u8(uint32_t(t.mobs.size()));
    for (const auto& m : t.mobs) {
        for (const auto& s : m.texts) writeGameText(w, s);
        writeFixed16(w, m.values, 16);
        w.u8(uint32_t(m.listA.size()));
        writeList16(w, m.listA);
        w.u8(uint32_t(m.listB.size()));
        writeList16(w, m.listB);
    }
    return w.data();
}

}  // namespace pack
