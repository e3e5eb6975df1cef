/*
 * Reads the big-endian global table in one pass and then sizes the animation manager from its
 * counts. Both constructors go through read(), which empties the tables, fills them in file order
 * and empties them again if the cursor reports a failure. The manager is resized in either case,
 * so a failed load sets it to zero animations and sheets.
 */
#include "GlobalData.h"

#include <cstdio>

#include "AnimMgr.h"
#include "Animation.h"
#include "FileBin.h"
#include "LoadCursor.h"
#include "Tools.h"
#include "engine/Log.h"

namespace TARN {

GlobalData::GlobalData()
{
    char name[128];
    Tools::makeFileName(name, "GameRes/", "0.gameres");
    FileBin in(name, FILE_STORAGE_BIG_ENDIAN);
    if (!read(in)) eng::log("[GlobalData] %s is missing or damaged; no animation tables", name);
}

GlobalData::GlobalData(FileBin& in)
{
    if (!read(in)) eng::log("[GlobalData] table is missing or damaged; no animation tables");
}

GlobalData::~GlobalData() = default;

void GlobalData::clear()
{
    m_groupCount = 0;
    m_groupInts.clear();
    for (int16_t& v : m_headValues) v = 0;
    m_aniTotal = m_tileSetCount = m_mlgTotal = 0;
    m_groupIds.clear();
    m_groupSizes.clear();
    m_classCount = 0;
    m_classValue.clear();
    m_classAiType.clear();
    m_classByteA.clear();
    m_classFlag.clear();
    m_classByteB.clear();
}

bool GlobalData::read(FileBin& in)
{
    clear();
    // The whole table is checked before anything reaches the animation manager, so a damaged
    // file leaves empty tables rather than half-sized ones.
    LoadCursor c(in);
    m_groupCount = c.u8();
    // One value more than there are groups: 3 groups take 4 values.
    c.values32(m_groupInts, m_groupCount + 1u);
    for (int16_t& v : m_headValues) v = c.i16();
    m_aniTotal = c.count16();
    m_tileSetCount = c.count16();
    m_mlgTotal = c.count16();
    for (int g = 0; c.ok() && g < m_groupCount; ++g) {
        const int16_t k = c.count16();
        std::vector<int16_t> ids;
        if (!c.values16(ids, size_t(k))) break;
        m_groupSizes.push_back(k);
        m_groupIds.push_back(std::move(ids));
    }
    m_classCount = c.u8();
    // A class record takes 7 bytes, two 16-bit values and three single bytes, so the room is
    // checked once before the five parallel arrays are sized.
    if (c.fits(m_classCount, 7)) {
        const size_t n = size_t(m_classCount);
        m_classValue.resize(n);
        m_classAiType.resize(n);
        m_classByteA.resize(n);
        m_classFlag.resize(n);
        m_classByteB.resize(n);
        for (size_t i = 0; i < n; ++i) {
            m_classValue[i] = c.i16();
            m_classAiType[i] = c.i16();
            m_classByteA[i] = c.u8();
            m_classFlag[i] = c.u8();
            m_classByteB[i] = c.u8();
        }
    }
    const bool ok = c.ok();
    if (!ok) clear();
    m_loaded = ok;

    AnimMgr* mgr = AnimMgr::getInstance();
    mgr->resetAnimArrSize(m_aniTotal);
    mgr->resetAnimMlgSize(m_mlgTotal);
    // The sheet array is fetched after the resize, so Animation gets the pointer and count that
    // the resize left.
    Animation::setAniMLGs(mgr->getMLGs(), mgr->getMLGCount());
    return ok;
}

bool GlobalData::checkClassFlag(int16_t classIndex, uint8_t mask) const
{
    if (classIndex < 0 || classIndex >= int(m_classFlag.size())) return false;
    // With flags 0x02 a mask of 0x06 fails, and with 0x07 it passes. A mask of 0 passes for any
    // valid index.
    return (m_classFlag[size_t(classIndex)] & mask) == mask;
}

}  // namespace TARN
