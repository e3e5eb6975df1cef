/*
 * Turns a level's big-endian data files into arrays the world code reads by index. The constructor
 * drives the loading: the object records come first, because their head supplies the two block
 * indices that then pick the scene strings and key maps out of shared block files. Counts and
 * offsets are checked against the data left before anything is allocated from them. A failure is
 * logged and leaves that part empty or partly filled, so readers must accept null and zero counts.
 */
#include "SceneData.h"

#include <cstdio>

#include "DArray.h"
#include "FileBin.h"
#include "LoadCursor.h"
#include "engine/Log.h"

namespace TARN {

// The trailer is not tried once the records have failed. A head that cannot be read leaves both
// indices at -1: key maps are then skipped, while the scene strings fall back to block 0, since
// seekBlock raises a negative index to 0.
SceneData::SceneData(int level)
{
    char name[64];
    std::snprintf(name, sizeof(name), "%s%d.gamepoints", "GameRes/", level);
    FileBin* file = new FileBin(name, FILE_STORAGE_BIG_ENDIAN);
    if (!_LoadCommData(file) || !_LoadTrailerData(file)) eng::log("[SceneData] %s is missing or damaged", name);
    delete file;
    _LoadSceneString("GameRes/4.gameres", m_sceneStringIndex);
    if (m_keyMapIndex >= 0) _LoadKeyMapArray("GameRes/3.gameres", m_keyMapIndex);
}

// The string array's own length drives the loop, not m_sceneStringCount, and each string is freed
// with delete[], so LoadCursor::text must hand over memory from new[].
SceneData::~SceneData()
{
    releaseRecords();
    if (m_sceneStrings) {
        int n = DArray::getLenght(m_sceneStrings);
        for (int i = 0; i < n; ++i) delete[] m_sceneStrings[i];
        DArray::freeArray(m_sceneStrings);
    }
    DArray::freeArray2(m_keyMaps);
}

void SceneData::releaseRecords()
{
    DArray::freeArray2(m_objRecords);
    DArray::freeArray(m_objRecordLen);
    m_objRecords = nullptr;
    m_objRecordLen = nullptr;
    m_objRecordCount = 0;
}

// Layout: a head of two indices, two values and the record count n, then n + 1 offsets, then the
// records' 16-bit values. Both ends of record i come from the table, which is why it holds one
// offset more than there are records.
bool SceneData::_LoadCommData(FileBin* file)
{
    releaseRecords();
    LoadCursor in(*file);
    m_sceneStringIndex = in.i16();
    m_keyMapIndex = in.i16();
    m_headValueA = in.i32();
    m_headValueB = in.i16();
    int n = in.i16();
    if (!in.ok()) {
        m_sceneStringIndex = m_keyMapIndex = -1;
        return false;
    }
    // A count of -1 would ask for zero offsets and pass the size test, hence the separate test for
    // negatives.
    if (n < 0 || !in.fits(int64_t(n) + 1, 4)) return false;
    std::vector<int32_t> offsets(size_t(n) + 1);
    for (auto& o : offsets) o = in.i32();
    if (n == 0) return true;
    m_objRecords = reinterpret_cast<int16_t**>(DArray::array2_new1(n));
    m_objRecordLen = DArray::array_new<int16_t>(n);
    m_objRecordCount = int16_t(n);
    for (int i = 0; i < n; ++i) {
        // Offsets count bytes and lengths count 16-bit values: offsets 100 and 140 give 20 values,
        // stored in a row with room for 34. The subtraction is done in 64 bits so that damaged
        // offsets cannot overflow it.
        int64_t len = (int64_t(offsets[size_t(i) + 1]) - offsets[size_t(i)]) / 2;
        if (len < 0 || len > 32767 || !in.fits(len, 2)) {
            // One bad record drops them all, so the level never runs with part of its objects.
            releaseRecords();
            return false;
        }
        int room = len < MIN_RECORD_VALUES ? MIN_RECORD_VALUES : int(len);
        int16_t* rec = DArray::array2_new2(m_objRecords, i, room);
        for (int k = 0; k < len; ++k) rec[k] = in.i16();
        m_objRecordLen[i] = int16_t(len);
    }
    return true;
}

// Groups nest items, and items nest 9-byte blocks. A group or item takes at least 3 bytes, a
// 16-bit key and a count byte, which is what the size tests use. An item with 2 blocks holds 18
// bytes.
bool SceneData::_LoadTrailerData(FileBin* file)
{
    m_trailer.clear();
    LoadCursor in(*file);
    int groups = in.u8();
    if (!in.fits(groups, 3)) return false;
    for (int g = 0; g < groups && in.ok(); ++g) {
        TrailerGroup group;
        group.key = in.i16();
        int items = in.u8();
        if (!in.fits(items, 3)) break;
        for (int i = 0; i < items && in.ok(); ++i) {
            TrailerItem item;
            item.key = in.i16();
            int blocks = in.u8();
            if (!in.fits(blocks, 9)) break;
            item.bytes.resize(size_t(blocks) * 9);
            in.bytes(item.bytes.data(), uint32_t(item.bytes.size()));
            group.items.push_back(std::move(item));
        }
        m_trailer.push_back(std::move(group));
    }
    if (!in.ok()) {
        m_trailer.clear();
        return false;
    }
    return true;
}

// Offsets are relative to the first byte after the offset table, so the whole table is read before
// skipping. With a 16-bit count of 3 the table ends 18 bytes in, and an offset of 10 lands on byte
// 28.
bool SceneData::seekBlock(LoadCursor& in, int index, bool countIsByte)
{
    int n = countIsByte ? in.u8() : in.i16();
    if (!in.fits(int64_t(n) + 1, 4)) return false;
    if (index < 0) index = 0;
    if (index >= n) return false;
    std::vector<int32_t> offsets(size_t(n) + 1);
    for (auto& o : offsets) o = in.i32();
    int32_t offset = offsets[size_t(index)];
    if (offset < 0 || !in.fits(offset, 1)) return false;
    in.skip(uint32_t(offset));
    return in.ok();
}

void SceneData::_LoadSceneString(const char* path, const int& index)
{
    FileBin file(path, FILE_STORAGE_BIG_ENDIAN);
    LoadCursor in(file);
    if (!seekBlock(in, index, false)) {
        eng::log("[SceneData] no scene strings %d in %s", index, path);
        return;
    }
    int count = in.i16();
    if (!in.fits(count, 2) || count == 0) return;
    m_sceneStrings = static_cast<char**>(DArray::array_new(int(sizeof(char*)), count));
    // A cut-short block keeps the strings read so far. The destructor walks the full array, so
    // entries not reached have to be null.
    for (int i = 0; i < count && in.ok(); ++i) m_sceneStrings[i] = in.text();
    m_sceneStringCount = int16_t(count);
    if (!in.ok()) eng::log("[SceneData] scene strings %d in %s are cut short", index, path);
}

void SceneData::_LoadKeyMapArray(const char* path, const int& index)
{
    FileBin file(path, FILE_STORAGE_BIG_ENDIAN);
    LoadCursor in(file);
    if (!seekBlock(in, index, false)) {
        eng::log("[SceneData] no key maps %d in %s", index, path);
        return;
    }
    int count = in.i16();
    if (!in.fits(count, 2) || count == 0) return;
    m_keyMaps = reinterpret_cast<int32_t**>(DArray::array2_new1(count));
    m_keyMapCount = int16_t(count);
    for (int i = 0; i < count && in.ok(); ++i) {
        int k = in.i16();
        // An empty map keeps its place in the table without a row, so later maps keep their
        // indices. Otherwise a map is k groups of four 32-bit values: k = 3 takes 48 bytes and
        // gives 12 values.
        if (k <= 0 || !in.fits(k, 16)) continue;
        auto* map = static_cast<int32_t*>(DArray::array2_new2(reinterpret_cast<void**>(m_keyMaps), 4, i, 4 * k));
        for (int v = 0; v < 4 * k; ++v) map[v] = in.i32();
    }
    if (!in.ok()) eng::log("[SceneData] key maps %d in %s are cut short", index, path);
}

// Value 8 picks the change: below 480 the values 9, 11 and 13 move up by 8192, from 480 to 959 the
// values 8, 10 and 12 move down by 480, and from 960 on nothing changes. The result is written in
// place, so this must run once per load: a value 8 of 500 becomes 20, and a second run would take
// the other branch. Indexing up to 13 needs no length test thanks to MIN_RECORD_VALUES.
void SceneData::FixScenceData()
{
    for (int i = 0; i < m_objRecordCount; ++i) {
        int16_t* r = m_objRecords[i];
        if (!r) continue;
        int q = r[8] / 480;
        if (q == 0) {
            for (int k : {9, 11, 13}) r[k] = int16_t(r[k] + 8192);
        } else if (q == 1) {
            for (int k : {8, 10, 12}) r[k] = int16_t(r[k] - 480);
        }
    }
}

int16_t* SceneData::getRecord(int i) const
{
    if (i < 0 || i >= m_objRecordCount || !m_objRecords) return nullptr;
    return m_objRecords[i];
}

// Gives the length stored in the file, which can be less than the room the row has.
int SceneData::getRecordLength(int i) const
{
    if (i < 0 || i >= m_objRecordCount || !m_objRecordLen) return 0;
    return m_objRecordLen[i];
}

}  // namespace TARN
