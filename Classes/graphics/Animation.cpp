/*
 * Owns one animation record and maps its sheet ids to sheets through a static table that all
 * instances share and none of them frees.
 */
#include "Animation.h"

#include "AnimationData.h"
#include "ContractionMLG.h"

namespace TARN {

ContractionMLG** Animation::aniMLGs = nullptr;
int Animation::aniMLGCount = 0;

Animation::Animation(const char* path) : m_animData(AnimationData::load(path)) {}

Animation::Animation(AnimationData* data) : m_animData(data) {}

Animation::~Animation() { delete m_animData; }

ContractionMLG* Animation::getMLG(int sheetId) const
{
    if (!m_animData || !aniMLGs) return nullptr;
    const AnimationData& d = *m_animData;
    for (size_t i = 0; i < d.m_sheetIds.size() && i < d.m_sheetIndex.size(); ++i) {
        // m_sheetIds and m_sheetIndex run in parallel: the id is matched in the first, and the
        // slot comes from the second.
        if (d.m_sheetIds[i] != sheetId) continue;
        const int slot = d.m_sheetIndex[i];
        if (slot < 0 || slot >= aniMLGCount) return nullptr;
        return aniMLGs[slot];
    }
    return nullptr;
}

void Animation::getMLGFlag(uint64_t* bits, int words) const
{
    if (!m_animData || !bits) return;
    for (int16_t s : m_animData->m_sheetIds) {
        if (s < 0 || s / 64 >= words) continue;
        // Id 70 sets bit 6 of word 1; bits already set are kept, so several animations can add to
        // one mask.
        bits[s / 64] |= uint64_t(1) << (s % 64);
    }
}

void Animation::setAniMLGs(ContractionMLG** table, int count)
{
    aniMLGs = table;
    // A null table forces the count to 0.
    aniMLGCount = table ? (count > 0 ? count : 0) : 0;
}

}  // namespace TARN
