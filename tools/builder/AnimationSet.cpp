/*
 * Packs an AnimationSet into two byte streams: a big-endian record of counted tables and a
 * little-endian list of part positions. Tables refer to one another by index, and variable-length
 * groups are flattened: sizes come first, then running start offsets, then the items. Both
 * encoders walk frames and parts in the same order, so the nth position pair belongs to the nth
 * part word.
 */
#include "builder/AnimationSet.h"

#include "builder/ByteWriter.h"

namespace pack {

uint32_t partWord(const AnimPart& p)
{
    // Masking keeps the low bits, so a negative coordinate becomes nine-bit two's complement: x =
    // -2 gives 510. Larger values lose their high bits.
    return (uint32_t(p.transform) & 7) << 28 | (uint32_t(p.moduleRef) & 0x3ff) << 18 | (uint32_t(p.x) & 0x1ff) << 9 |
           (uint32_t(p.y) & 0x1ff);
}

uint16_t entryWord(const AnimEntry& e)
{
    return uint16_t((uint32_t(e.delay) & 0x1f) << 10 | (uint32_t(e.frame) & 0x3ff));
}

std::vector<uint8_t> encodeAnimation(const AnimationSet& s)
{
    ByteWriter w(true);
    w.i16(int(s.sheetIds.size()));
    for (int16_t id : s.sheetIds) w.i16(id);
    for (size_t i = 0; i < s.sheetIds.size(); ++i) {
        const std::vector<int16_t> none;
        const std::vector<int16_t>& l = i < s.listA.size() ? s.listA[i] : none;
        w.i16(int(l.size()));
        for (int16_t v : l) w.i16(v);
    }
    for (size_t i = 0; i < s.sheetIds.size(); ++i) {
        const std::vector<int16_t> none;
        const std::vector<int16_t>& l = i < s.listB.size() ? s.listB[i] : none;
        // This count takes one byte where the first list group uses two, so a list here must stay
        // within 255 values.
        w.u8(uint32_t(l.size()));
        for (int16_t v : l) w.i16(v);
    }
    w.i16(int(s.moduleRefs.size()));
    for (uint32_t r : s.moduleRefs) w.u32(r);

    w.i16(int(s.frames.size()));
    for (const AnimFrame& f : s.frames) {
        w.u8(f.colBox);
        w.u8(f.attBox);
    }
    for (const AnimFrame& f : s.frames) w.u8(uint32_t(f.parts.size()));
    int first = 0;
    for (const AnimFrame& f : s.frames) {
        w.i16(first);
        first += int(f.parts.size());
    }
    // The closing offset lets each frame's end be read as the next start: frames of 2 and 3 parts
    // give 0, 2, 5.
    w.i16(first);

    w.i16(first);
    for (const AnimFrame& f : s.frames)
        for (const AnimPart& p : f.parts) w.u32(partWord(p));

    w.i16(int(s.actions.size()));
    for (const AnimAction& a : s.actions) w.u8(a.motion);
    for (const AnimAction& a : s.actions) w.u8(uint32_t(a.entries.size()));
    int words = 0;
    for (const AnimAction& a : s.actions) {
        w.i16(words);
        // Offsets count 16-bit words, two per entry, so actions of 1 and 3 entries give 0, 2, 8,
        // while the count that follows is 4 entries.
        words += 2 * int(a.entries.size());
    }
    w.i16(words);

    w.i16(words / 2);
    for (const AnimAction& a : s.actions)
        for (const AnimEntry& e : a.entries) {
            w.u16(entryWord(e));
            w.u16(e.key);
        }

    w.i16(int(s.colBoxes.size()));
    w.i16(int(s.attBoxes.size()));
    for (const std::vector<AnimBox>* boxes : {&s.colBoxes, &s.attBoxes})
        for (const AnimBox& b : *boxes) {
            w.i16(b.left);
            w.i16(b.top);
            w.i16(b.right);
            w.i16(b.bottom);
        }

    w.i16(int(s.motions.size()));
    for (const AnimMotion& m : s.motions) {
        w.i8(m.vx);
        w.i8(m.vy);
        w.i8(m.ax);
        w.i8(m.ay);
        w.u8(m.spare);
    }
    return w.data();
}

std::vector<uint8_t> encodePositions(const AnimationSet& s)
{
    ByteWriter w(false);
    for (const AnimFrame& f : s.frames)
        for (const AnimPart& p : f.parts) {
            w.i32(p.x);
            w.i32(p.y);
        }
    return w.data();
}

}  // namespace pack
