#include "AnimationData.h"

#include "FileBin.h"
#include "engine/Log.h"

namespace TARN {

namespace {
// Sign-extends a 9-bit field.
int32_t nineBits(uint32_t v)
{
    v &= 0x1ff;
    return (v & 0x100) ? int32_t(v) - 0x200 : int32_t(v);
}

// A cursor over a FileBin that turns every short read into a sticky failure.
struct Cursor {
    FileBin& in;
    bool ok = true;

    bool need(uint64_t n)
    {
        ok = ok && n <= in.remaining();
        return ok;
    }
    // A 16-bit count that must be 0 or more.
    int16_t count()
    {
        if (!need(2)) return 0;
        const int16_t n = in.readShort();
        if (n < 0) ok = false;
        return ok ? n : 0;
    }
    template <typename T>
    bool shorts(std::vector<T>& out, size_t n)
    {
        if (!need(2ull * n)) return false;
        out.resize(n);
        for (T& v : out) v = T(in.readShort());
        return true;
    }
    template <typename T>
    bool bytes(std::vector<T>& out, size_t n)
    {
        if (!need(n)) return false;
        out.resize(n);
        for (T& v : out) v = T(in.readByte());
        return true;
    }
};
}  // namespace

AnimationData::~AnimationData()
{
    AnimationDestroy();
}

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
    if (!data->readRecord(*in)) {
        delete data;
        return nullptr;
    }
    return data;
}

bool AnimationData::readRecord(FileBin& in)
{
    Cursor c{in};

    m_sheetCount = c.count();
    c.shorts(m_sheetIds, size_t(m_sheetCount));
    m_sheetIndex = m_sheetIds;
    for (int i = 0; c.ok && i < m_sheetCount; ++i) {
        const int16_t k = c.count();
        std::vector<int16_t> list;
        c.shorts(list, size_t(k));
        m_sheetListALen.push_back(k);
        m_sheetListA.push_back(std::move(list));
    }
    for (int i = 0; c.ok && i < m_sheetCount; ++i) {
        if (!c.need(1)) break;
        const uint8_t k = in.readByte();
        std::vector<int16_t> list;
        c.shorts(list, k);
        m_sheetListBLen.push_back(k);
        m_sheetListB.push_back(std::move(list));
    }

    m_moduleRefCount = c.count();
    if (c.need(4ull * uint64_t(m_moduleRefCount))) {
        m_moduleRefs.resize(size_t(m_moduleRefCount));
        for (uint32_t& r : m_moduleRefs) r = uint32_t(in.readInt());
    }

    m_frameCount = c.count();
    c.bytes(m_frameBoxes, 2u * size_t(m_frameCount));
    c.bytes(m_framePartCount, size_t(m_frameCount));
    c.shorts(m_frameFirstPart, size_t(m_frameCount) + 1);

    m_partCount = c.count();
    if (c.need(4ull * uint64_t(m_partCount))) {
        const size_t q = size_t(m_partCount);
        m_partTransform.resize(q);
        m_partModuleRef.resize(q);
        m_partX.resize(q);
        m_partY.resize(q);
        for (size_t i = 0; i < q; ++i) {
            const uint32_t w = uint32_t(in.readInt());
            m_partTransform[i] = int16_t((w >> 28) & 7);
            m_partModuleRef[i] = int16_t((w >> 18) & 0x3ff);
            m_partX[i] = nineBits(w >> 9);
            m_partY[i] = nineBits(w);
        }
    }

    m_actionCount = c.count();
    c.bytes(m_actionMotion, size_t(m_actionCount));
    c.bytes(m_actionLength, size_t(m_actionCount));
    c.shorts(m_actionFirstEntry, size_t(m_actionCount) + 1);

    m_entryCount = c.count();
    c.shorts(m_entries, 2u * size_t(m_entryCount));

    m_colBoxCount = c.count();
    m_attBoxCount = c.count();
    c.shorts(m_colBoxes, 4u * size_t(m_colBoxCount));
    c.shorts(m_attBoxes, 4u * size_t(m_attBoxCount));

    m_motionCount = c.count();
    if (c.need(5ull * uint64_t(m_motionCount))) {
        m_motions.resize(5u * size_t(m_motionCount));
        for (int8_t& v : m_motions) v = int8_t(in.readByte());
    }
    return c.ok;
}

void AnimationData::repalcePosXY(const char* path)
{
    if (!path) return;
    FileBin in(path, FILE_STORAGE_LITTLE_ENDIAN);
    for (size_t i = 0; i < m_partX.size() && in.checkFileLenSafety(8); ++i) {
        m_partX[i] = in.readInt();
        m_partY[i] = in.readInt();
    }
}

int AnimationData::getActionLength(int action) const
{
    if (action < 0 || action >= int(m_actionLength.size())) return 0;
    return m_actionLength[size_t(action)];
}

bool AnimationData::getEntry(int action, int index, int16_t& word0, int16_t& key) const
{
    if (action < 0 || action >= int(m_actionLength.size()) ||
        action >= int(m_actionFirstEntry.size()))
        return false;
    if (index < 0 || index >= m_actionLength[size_t(action)]) return false;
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
    return w0 & 0x3ff;
}

bool AnimationData::getFrameParts(int frame, int& first, int& count) const
{
    if (frame < 0 || frame >= int(m_framePartCount.size()) ||
        frame >= int(m_frameFirstPart.size()))
        return false;
    first = m_frameFirstPart[size_t(frame)];
    count = m_framePartCount[size_t(frame)];
    if (first < 0 || first > int(m_partX.size())) return false;
    if (first + count > int(m_partX.size())) count = int(m_partX.size()) - first;
    return true;
}

bool AnimationData::getPartModule(int part, int& sheetId, int& module) const
{
    if (part < 0 || part >= int(m_partModuleRef.size())) return false;
    const int ref = m_partModuleRef[size_t(part)];
    if (ref < 0 || ref >= int(m_moduleRefs.size())) return false;
    sheetId = int(m_moduleRefs[size_t(ref)] >> 16);
    module = int(m_moduleRefs[size_t(ref)] & 0xffff);
    return true;
}

}  // namespace TARN
