// A level's object records (".gamepoints"), its enemy counters and battle bytes, and the
// blocks kept with it: the trailer, the scene strings ("4.gameres") and key maps ("3.gameres").
#pragma once

#include <cstdint>
#include <vector>

namespace TARN {

class FileBin;
class LoadCursor;

class SceneData {
public:
    // Every record has room for at least this many values; values a short record lacks read 0.
    static const int MIN_RECORD_VALUES = 34;

    explicit SceneData(int level);
    ~SceneData();
    SceneData(const SceneData&) = delete;
    SceneData& operator=(const SceneData&) = delete;

    // False when the level file is missing or damaged (the level then has no records).
    bool _LoadCommData(FileBin* file);
    bool _LoadTrailerData(FileBin* file);
    void _LoadSceneString(const char* path, const int& index);
    void _LoadKeyMapArray(const char* path, const int& index);
    void FixScenceData();

    int16_t* getRecord(int i) const;
    int getRecordLength(int i) const;

    int16_t m_sceneStringIndex = -1;
    int16_t m_keyMapIndex = -1;
    int32_t m_headValueA = 0;
    int16_t m_headValueB = 0;
    int16_t m_objRecordCount = 0;
    int16_t** m_objRecords = nullptr;   // each at least MIN_RECORD_VALUES long, zero-padded
    int16_t* m_objRecordLen = nullptr;  // values stored in the file
    int16_t m_enemyTotal = 0;
    int16_t m_enemyKilled = 0;
    uint8_t m_bNoDamage = 0;
    uint8_t m_bSceneEnd = 0;

    struct TrailerItem {
        int16_t key = 0;
        std::vector<uint8_t> bytes;
    };
    struct TrailerGroup {
        int16_t key = 0;
        std::vector<TrailerItem> items;
    };
    std::vector<TrailerGroup> m_trailer;

    int16_t m_sceneStringCount = 0;
    char** m_sceneStrings = nullptr;  // GB2312
    int16_t m_keyMapCount = 0;
    int32_t** m_keyMaps = nullptr;  // each 4k values

private:
    void releaseRecords();
    // Moves the cursor to block index of a block table; false when there is no such block.
    static bool seekBlock(LoadCursor& in, int index, bool countIsByte);
};

}  // namespace TARN
