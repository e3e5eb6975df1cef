// An animation set: the sheets it draws from, frames of placed modules, actions of timed frame
// sequences with key words, collision and attack boxes and motion records. Read from a
// big-endian ".gifac" record; the parts' positions are then replaced from a ".xy" file.
#pragma once

#include <cstdint>
#include <vector>

#include "ContractionMLG.h"
#include "engine/Node.h"

namespace TARN {

class FileBin;

class AnimationData {
public:
    AnimationData() = default;
    ~AnimationData();
    AnimationData(const AnimationData&) = delete;
    AnimationData& operator=(const AnimationData&) = delete;

    // Null (one log line) when the file is missing or a count does not fit what follows.
    static AnimationData* load(const char* path);
    // One record from the stream's cursor, which is left after it; null when it is damaged.
    static AnimationData* loadFromStream(FileBin* in);
    // Replaces part positions in order with the file's little-endian (x, y) pairs; parts past
    // the file's end keep the positions of their part words.
    void repalcePosXY(const char* path);
    void AnimationDestroy();

    // Checked views of the tables.
    int getActionLength(int action) const;
    // Word 0 and the key word of sequence entry (action, index); false when it does not exist.
    bool getEntry(int action, int index, int16_t& word0, int16_t& key) const;
    // Frame shown by entry (action, index), or -1.
    int getEntryFrame(int action, int index) const;
    // First part and part count of a frame, cut to the parts that exist; false for a bad frame.
    bool getFrameParts(int frame, int& first, int& count) const;
    // Sheet id and module index of a part; false when its module reference does not exist.
    bool getPartModule(int part, int& sheetId, int& module) const;

    int16_t m_sheetCount = 0;
    std::vector<int16_t> m_sheetIds;
    std::vector<std::vector<int16_t>> m_sheetListA;
    std::vector<int16_t> m_sheetListALen;
    std::vector<std::vector<int16_t>> m_sheetListB;
    std::vector<int16_t> m_sheetListBLen;
    int16_t m_moduleRefCount = 0;
    std::vector<uint32_t> m_moduleRefs;
    int16_t m_frameCount = 0;
    std::vector<uint8_t> m_frameBoxes;
    std::vector<uint8_t> m_framePartCount;
    std::vector<int16_t> m_frameFirstPart;
    int16_t m_partCount = 0;
    std::vector<int16_t> m_partTransform;
    std::vector<int16_t> m_partModuleRef;
    std::vector<int32_t> m_partX;
    std::vector<int32_t> m_partY;
    int16_t m_actionCount = 0;
    std::vector<uint8_t> m_actionMotion;
    std::vector<uint8_t> m_actionLength;
    std::vector<int16_t> m_actionFirstEntry;
    int16_t m_entryCount = 0;
    std::vector<int16_t> m_entries;
    int16_t m_colBoxCount = 0;
    int16_t m_attBoxCount = 0;
    std::vector<int16_t> m_colBoxes;
    std::vector<int16_t> m_attBoxes;
    int16_t m_motionCount = 0;
    std::vector<int8_t> m_motions;
    std::vector<int16_t> m_sheetIndex;

private:
    bool readRecord(FileBin& in);
};

// A scene node holding one module sheet by value; the pointer given is not used.
class CAnimRotate : public eng::Node {
public:
    explicit CAnimRotate(ContractionMLG* unused = nullptr) {}
    ~CAnimRotate() override { m_mlg.destroy(); }

    ContractionMLG m_mlg;
};

}  // namespace TARN
