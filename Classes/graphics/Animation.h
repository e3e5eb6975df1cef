// One loaded animation set, resolving its sheet ids through the current sheet table.
#pragma once

#include <cstdint>

namespace TARN {

class AnimationData;
class ContractionMLG;

class Animation {
public:
    Animation() = default;
    explicit Animation(const char* path);
    // Takes ownership.
    explicit Animation(AnimationData* data);
    virtual ~Animation();
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    AnimationData* getAnimationData() const { return m_animData; }
    // The current table's sheet for one of the set's sheet ids; null when the id is not the
    // set's or its slot is empty or outside the table.
    ContractionMLG* getMLG(int sheetId) const;
    // Sets bit s % 64 of word s / 64 for every sheet id s of the set that fits the words given.
    void getMLGFlag(uint64_t* bits, int words) const;

    // Makes table (count slots, indexed by sheet id) the current sheet table.
    static void setAniMLGs(ContractionMLG** table, int count);
    static ContractionMLG** getAniMLGs() { return aniMLGs; }
    static int getAniMLGCount() { return aniMLGCount; }

    static ContractionMLG** aniMLGs;
    static int aniMLGCount;

    AnimationData* m_animData = nullptr;
};

}  // namespace TARN
