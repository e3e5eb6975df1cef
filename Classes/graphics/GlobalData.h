// The global table "0.gameres": animation and sheet counts (they size the animation manager),
// the loading groups, the tile-set count and the object class records.
#pragma once

#include <cstdint>
#include <vector>

namespace TARN {

class FileBin;

class GlobalData {
public:
    GlobalData();
    // Reads the table from a stream already open (tests, tools).
    explicit GlobalData(FileBin& in);
    ~GlobalData();
    GlobalData(const GlobalData&) = delete;
    GlobalData& operator=(const GlobalData&) = delete;

    // True when every bit of mask is set in the class record's flag byte.
    bool checkClassFlag(int16_t classIndex, uint8_t mask) const;

    // False when the file was missing or failed a count check; its tables are then empty.
    bool isLoaded() const { return m_loaded; }

    uint8_t m_groupCount = 0;
    std::vector<int32_t> m_groupInts;
    int16_t m_headValues[4] = {};
    int16_t m_aniTotal = 0;
    int16_t m_tileSetCount = 0;
    int16_t m_mlgTotal = 0;
    std::vector<std::vector<int16_t>> m_groupIds;
    std::vector<int16_t> m_groupSizes;
    int16_t m_classCount = 0;
    std::vector<int16_t> m_classValue;
    std::vector<int16_t> m_classAiType;
    std::vector<uint8_t> m_classByteA;
    std::vector<uint8_t> m_classFlag;
    std::vector<uint8_t> m_classByteB;

private:
    bool read(FileBin& in);
    void clear();

    bool m_loaded = false;
};

}  // namespace TARN
