// Owner of every loaded animation set and module sheet, by id; answers the battle objects'
// questions about boxes, motions, frame bounds and key words, and flushes all sheet batches.
#pragma once

#include <cstdint>
#include <set>

#include "Singleton.h"
#include "Tools.h"

namespace TARN {

class Animation;
class AnimationData;
class ContractionMLG;
class GlobalData;

class AnimMgr : public Singleton<AnimMgr> {
public:
    AnimMgr() = default;
    ~AnimMgr();
    AnimMgr(const AnimMgr&) = delete;
    AnimMgr& operator=(const AnimMgr&) = delete;

    void resetAnimArrSize(int n);
    void resetAnimMlgSize(int n);

    void LoadByID(int id);
    // One step of loading group `group` of the global table; busy turns false after the last.
    void loadRes(int group, bool& busy);
    void loadRes(const GlobalData* table, int group, bool& busy);
    void freeRes();

    Animation* getAnim(int id) const;
    // True the first time since the last freeRes that a player was refused for this unloaded
    // id, so that a level names each animation it lacks once.
    bool firstRefusal(int id);
    ContractionMLG** getMLGs() const { return m_mlgs; }
    int getMLGCount() const { return m_mlgCount; }
    int getAnimCount() const { return m_animCount; }
    ContractionMLG* getMLG(int sheetId) const;

    void removeCurAtlas();
    void drawCurAtlas();

    ContractionMLG* getMLGByAnim(const AnimationData* data, int sheetId) const;
    int getSquenceframeCount(const AnimationData* data, int action) const;

    void saveColBox(int anim, int action, int index, int16_t* out) const;
    void saveAttBox(int anim, int action, int index, int16_t* out) const;
    int16_t getActionVX(int anim, int16_t action) const { return motionByte(anim, action, 0); }
    int16_t getActionVY(int anim, int16_t action) const { return motionByte(anim, action, 1); }
    int16_t getActionAX(int anim, int16_t action) const { return motionByte(anim, action, 2); }
    int16_t getActionAY(int anim, int16_t action) const { return motionByte(anim, action, 3); }
    // Origin holds the minimum corner and the size fields the maximum corner.
    FRect getCurFrameRect(int anim, int action, int index, int x, int y, bool flipped) const;
    int16_t getFrameInfo(int anim, int action, int index) const;
    bool IsAttackFrame(int anim, int action, int index) const;
    int getAttackFrameHurtID(int anim, int action, int index) const;
    int getAttackFrameSkipNum(int anim, int action, int index) const;
    int getAttackFrameMoveDistance(int anim, int action, int index) const;
    int getAttackFrameReserve(int anim, int action, int index) const;

private:
    const AnimationData* dataOf(int anim) const;
    void saveBox(int anim, int action, int index, int16_t* out, bool attack) const;
    int16_t motionByte(int anim, int action, int k) const;

    Animation** m_anims = nullptr;
    int32_t m_animCount = 0;
    ContractionMLG** m_mlgs = nullptr;
    int32_t m_mlgCount = 0;
    // The staged group loader's position, kept between calls.
    int m_loadStep = 0;
    std::set<int> m_refused;
};

}  // namespace TARN
