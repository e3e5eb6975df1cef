#include "GlobalData.h"

#include <cstdio>

#include "AnimMgr.h"
#include "Animation.h"
#include "FileBin.h"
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
    bool ok = in.hasData();
    auto need = [&](uint32_t n) { return ok = ok && in.checkFileLenSafety(n); };

    if (need(1)) m_groupCount = in.readByte();
    if (need(4u * (m_groupCount + 1u))) {
        m_groupInts.resize(m_groupCount + 1u);
        for (int32_t& v : m_groupInts) v = in.readInt();
    }
    if (need(14)) {
        for (int16_t& v : m_headValues) v = in.readShort();
        m_aniTotal = in.readShort();
        m_tileSetCount = in.readShort();
        m_mlgTotal = in.readShort();
        if (m_aniTotal < 0 || m_tileSetCount < 0 || m_mlgTotal < 0) ok = false;
    }
    for (int g = 0; ok && g < m_groupCount; ++g) {
        if (!need(2)) break;
        const int16_t k = in.readShort();
        if (k < 0 || !need(2u * uint32_t(k))) {
            ok = false;
            break;
        }
        std::vector<int16_t> ids(static_cast<size_t>(k));
        for (int16_t& id : ids) id = in.readShort();
        m_groupSizes.push_back(k);
        m_groupIds.push_back(std::move(ids));
    }
    if (need(1)) m_classCount = in.readByte();
    if (need(7u * uint32_t(m_classCount))) {
        const size_t c = size_t(m_classCount);
        m_classValue.resize(c);
        m_classAiType.resize(c);
        m_classByteA.resize(c);
        m_classFlag.resize(c);
        m_classByteB.resize(c);
        for (size_t i = 0; i < c; ++i) {
            m_classValue[i] = in.readShort();
            m_classAiType[i] = in.readShort();
            m_classByteA[i] = in.readByte();
            m_classFlag[i] = in.readByte();
            m_classByteB[i] = in.readByte();
        }
    }
    if (!ok) clear();
    m_loaded = ok;

    AnimMgr* mgr = AnimMgr::getInstance();
    mgr->resetAnimArrSize(m_aniTotal);
    mgr->resetAnimMlgSize(m_mlgTotal);
    Animation::setAniMLGs(mgr->getMLGs(), mgr->getMLGCount());
    return ok;
}

bool GlobalData::checkClassFlag(int16_t classIndex, uint8_t mask) const
{
    if (classIndex < 0 || classIndex >= int(m_classFlag.size())) return false;
    return (m_classFlag[size_t(classIndex)] & mask) == mask;
}

}  // namespace TARN
