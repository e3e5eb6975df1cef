/*
 * Reads an animation record into flat parallel tables and answers checked lookups on them. A
 * lookup goes from action and index to an entry, from the entry's low bits to a frame, from the
 * frame to a run of parts, and from a part through a module reference to a sheet and module. The
 * getters test each index against the tables' real sizes, because values stored in the record are
 * not checked against each other while loading.
 */
#include "AnimationData.h"

#include "FileBin.h"
#include "LoadCursor.h"
#include "engine/Log.h"

namespace TARN {

namespace {
// Sign-extends a 9-bit field.
int32_t nineBits(uint32_t v)
{
    v &= 0x1ff;
    // Bit 8 is the sign: 0x0ff gives 255, 0x100 gives -256 and 0x1ff gives -1.
    return (v & 0x100) ? int32_t(v) - 0x200 : int32_t(v);
}

}  // namespace

AnimationData::~AnimationData() { AnimationDestroy(); }

void AnimationData::AnimationDestroy()
{
    m_sheetCount = m_moduleRefCount = m_frameCount = m_partCount = 0;
    m_actionCount = m_entryCount = m_colBoxCount = m_attBoxCount = m_motionCount = 0;
    m_sheetIds.clear();
    m_sheetListA.clear();
    m_sheetListALen.clear();
    m_sheetListB.clear();
    m_sheetListBLen.clear();
    m_moduleRefs.clear();
    m_frameBoxes.clear();
    m_framePartCount.clear();
    m_frameFirstPart.clear();
    m_partTransform.clear();
    m_partModuleRef.clear();
    m_partX.clear();
    m_partY.clear();
    m_actionMotion.clear();
    m_actionLength.clear();
    m_actionFirstEntry.clear();
    m_entries.clear();
    m_colBoxes.clear();
    m_attBoxes.clear();
    m_motions.clear();
    m_sheetIndex.clear();
}

AnimationData* AnimationData::load(const char* path)
{
    if (!path) return nullptr;
    FileBin in(path, FILE_STORAGE_BIG_ENDIAN);
    AnimationData* data = loadFromStream(&in);
    if (!data) eng::log("[AnimationData::load] %s is missing or damaged", path);
    return data;
}

AnimationData* AnimationData::loadFromStream(FileBin* in)
{
    if (!in) return nullptr;
    AnimationData* data = new AnimationData();
    // A failed read may have filled some tables, so the whole object is dropped and callers never
    // receive a partial set.
    if (!data->readRecord(*in)) {
        delete data;
        return nullptr;
    }
    return data;
}

bool AnimationData::readRecord(FileBin& in)
{
    // The fields have no tags or offsets, so the reads must stay in this exact order. The cursor's
    // state is tested once at the end, and loops that depend on counts also test it as they go.
    LoadCursor c(in);

    m_sheetCount = c.count16();
    c.values16(m_sheetIds, size_t(m_sheetCount));
    // Each sheet's table slot starts out equal to its id.
    m_sheetIndex = m_sheetIds;
    for (int i = 0; c.ok() && i < m_sheetCount; ++i) {
        const int16_t k = c.count16();
        std::vector<int16_t> list;
        c.values16(list, size_t(k));
        m_sheetListALen.push_back(k);
        m_sheetListA.push_back(std::move(list));
    }
    for (int i = 0; c.ok() && i < m_sheetCount; ++i) {
        // Lists of the second kind have a one-byte length, unlike the 16-bit length of the first
        // kind.
        const uint8_t k = c.u8();
        if (!c.ok()) break;
        std::vector<int16_t> list;
        c.values16(list, k);
        m_sheetListBLen.push_back(k);
        m_sheetListB.push_back(std::move(list));
    }

    m_moduleRefCount = c.count16();
    if (c.fits(m_moduleRefCount, 4)) {
        m_moduleRefs.resize(size_t(m_moduleRefCount));
        for (uint32_t& r : m_moduleRefs) r = uint32_t(c.i32());
    }

    m_frameCount = c.count16();
    c.values8(m_frameBoxes, 2u * size_t(m_frameCount));
    c.values8(m_framePartCount, size_t(m_frameCount));
    // The file stores one more value than there are frames, and it must be read to keep the cursor
    // aligned; the action table below does the same.
    c.values16(m_frameFirstPart, size_t(m_frameCount) + 1);

    m_partCount = c.count16();
    if (c.fits(m_partCount, 4)) {
        const size_t q = size_t(m_partCount);
        m_partTransform.resize(q);
        m_partModuleRef.resize(q);
        m_partX.resize(q);
        m_partY.resize(q);
        for (size_t i = 0; i < q; ++i) {
            const uint32_t w = uint32_t(c.i32());
            // A part word holds the transform in bits 28-30, the module reference in 18-27, x in
            // 9-17 and y in 0-8. For example, 0x100BFE05 is transform 1, reference 2, x -1, y 5.
            m_partTransform[i] = int16_t((w >> 28) & 7);
            m_partModuleRef[i] = int16_t((w >> 18) & 0x3ff);
            m_partX[i] = nineBits(w >> 9);
            m_partY[i] = nineBits(w);
        }
    }

    m_actionCount = c.count16();
    c.values8(m_actionMotion, size_t(m_actionCount));
    c.values8(m_actionLength, size_t(m_actionCount));
    c.values16(m_actionFirstEntry, size_t(m_actionCount) + 1);

    m_entryCount = c.count16();
    // An entry is two words, the packed frame and delay followed by the key.
    c.values16(m_entries, 2u * size_t(m_entryCount));

    m_colBoxCount = c.count16();
    m_attBoxCount = c.count16();
    c.values16(m_colBoxes, 4u * size_t(m_colBoxCount));
    c.values16(m_attBoxes, 4u * size_t(m_attBoxCount));

    m_motionCount = c.count16();
    c.values8(m_motions, 5u * size_t(m_motionCount));
    return c.ok();
}

void AnimationData::repalcePosXY(const char* path)
{
    if (!path) return;
    FileBin in(path, FILE_STORAGE_LITTLE_ENDIAN);
    LoadCursor c(in);
    for (size_t i = 0; i < m_partX.size() && c.fits(1, 8); ++i) {
        // These positions are full 32-bit values, so they can go beyond the -256 to 255 range of a
        // part word.
        m_partX[i] = c.i32();
        m_partY[i] = c.i32();
    }
}

int AnimationData::getActionLength(int action) const
{
    if (action < 0 || action >= int(m_actionLength.size())) return 0;
    return m_actionLength[size_t(action)];
}

bool AnimationData::getEntry(int action, int index, int16_t& word0, int16_t& key) const
{
    if (action < 0 || action >= int(m_actionLength.size()) || action >= int(m_actionFirstEntry.size())) return false;
    if (index < 0 || index >= m_actionLength[size_t(action)]) return false;
    // The first-entry value counts words, not entries: with a start of 10, index 3 is read from
    // words 16 and 17.
    const int64_t pos = int64_t(m_actionFirstEntry[size_t(action)]) + 2 * int64_t(index);
    if (pos < 0 || pos + 1 >= int64_t(m_entries.size())) return false;
    word0 = m_entries[size_t(pos)];
    key = m_entries[size_t(pos) + 1];
    return true;
}

int AnimationData::getEntryFrame(int action, int index) const
{
    int16_t w0, key;
    if (!getEntry(action, index, w0, key)) return -1;
    // The mask leaves 0 to 1023, so a real frame cannot be confused with -1. Word 0x0C05 is frame
    // 5 with a delay of 3.
    return w0 & 0x3ff;
}

bool AnimationData::getFrameParts(int frame, int& first, int& count) const
{
    if (frame < 0 || frame >= int(m_framePartCount.size()) || frame >= int(m_frameFirstPart.size())) return false;
    first = m_frameFirstPart[size_t(frame)];
    count = m_framePartCount[size_t(frame)];
    if (first < 0 || first > int(m_partX.size())) return false;
    // With 100 parts, a frame starting at 90 and asking for 20 is cut to 10. A start of exactly
    // 100 gives a count of 0 and still succeeds.
    if (first + count > int(m_partX.size())) count = int(m_partX.size()) - first;
    return true;
}

bool AnimationData::getPartModule(int part, int& sheetId, int& module) const
{
    if (part < 0 || part >= int(m_partModuleRef.size())) return false;
    const int ref = m_partModuleRef[size_t(part)];
    if (ref < 0 || ref >= int(m_moduleRefs.size())) return false;
    // The high half is the sheet id and the low half the module: 0x0003000C is module 12 of sheet
    // 3.
    sheetId = int(m_moduleRefs[size_t(ref)] >> 16);
    module = int(m_moduleRefs[size_t(ref)] & 0xffff);
    return true;
}

}  // namespace TARN
