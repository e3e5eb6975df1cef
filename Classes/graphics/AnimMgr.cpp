/*
 * Keeps animation sets and module sheets in two arrays indexed by id, fills them from files and
 * answers lookups on them. Both arrays must be sized before LoadByID can fill them; loadRes then
 * calls it for one id at a time, so that a caller can spread a group over many calls. Queries
 * reach the data through getAnim and getMLG, and treat an id out of range like one that is not
 * loaded. freeRes empties the slots but keeps the arrays, ready for the next load.
 */
#include "AnimMgr.h"

#include <algorithm>
#include <cstdio>

#include "Animation.h"
#include "AnimationData.h"
#include "CGame.h"
#include "ContractionMLG.h"
#include "GlobalData.h"
#include "engine/Log.h"

namespace TARN {

AnimMgr::~AnimMgr()
{
    freeRes();
    // Animation holds a static pointer to the sheet array. It is cleared before the array is
    // deleted, and only if it is this manager's array, as it would otherwise dangle.
    if (Animation::aniMLGs == m_mlgs) Animation::setAniMLGs(nullptr, 0);
    delete[] m_anims;
    delete[] m_mlgs;
}

// Takes effect once: a second call or a size of zero or less changes nothing. The empty
// parentheses set the slots to null, which LoadByID reads as "not loaded".
void AnimMgr::resetAnimArrSize(int n)
{
    if (m_anims || n <= 0) return;
    m_anims = new Animation*[size_t(n)]();
    m_animCount = n;
}

void AnimMgr::resetAnimMlgSize(int n)
{
    if (m_mlgs || n <= 0) return;
    m_mlgs = new ContractionMLG*[size_t(n)]();
    m_mlgCount = n;
}

// Loads one set, its part positions and the sheets it names. Id 7 reads GameRes/7.gifac and
// GameRes/7.xy, then one .omd file per sheet id. An id that is already loaded returns at once.
void AnimMgr::LoadByID(int id)
{
    if (!m_anims || id < 0 || id >= m_animCount || m_anims[id]) return;
    char path[128];
    std::snprintf(path, sizeof path, "%s%d.gifac", "GameRes/", id);
    Animation* anim = new Animation(path);
    if (!anim->getAnimationData()) {
        // The slot stays empty, so that players for it are refused.
        delete anim;
        return;
    }
    // Stored before the sheets are read, so a sheet that fails does not take the animation away.
    m_anims[id] = anim;
    std::snprintf(path, sizeof path, "%s%d.xy", "GameRes/", id);
    anim->getAnimationData()->repalcePosXY(path);

    for (int16_t s : anim->getAnimationData()->m_sheetIds) {
        std::snprintf(path, sizeof path, "%s%d.omd", "GameRes/", s);
        if (s < 0 || s >= m_mlgCount || !m_mlgs) {
            eng::log("[UI_Data::loadUIAnimMlg] load ui MLG[%s] has failed!", path);
            continue;
        }
        // Sheets are shared: a second animation naming the same sheet uses the one already there.
        // No users are counted, so sheets go only all together, in freeRes.
        if (m_mlgs[s]) continue;
        ContractionMLG* mlg = new ContractionMLG();
        if (mlg->initWithFile(path)) {
            m_mlgs[s] = mlg;
        } else {
            // The slot stays null, so the next animation that names this sheet tries the file
            // again.
            delete mlg;
            eng::log("[UI_Data::loadUIAnimMlg] load ui MLG[%s] has failed!", path);
        }
    }
}

void AnimMgr::loadRes(int group, bool& busy)
{
    // Without a game instance the table is null, which counts as an empty group and ends the load
    // on the first call.
    const GlobalData* table = CGame::hasInstance() ? CGame::getInstance()->globalData : nullptr;
    loadRes(table, group, busy);
}

// Each call loads one id while busy is true. A group of three takes four calls: three load, the
// fourth clears busy and rewinds the step. The caller must pass the same group until then, because
// m_loadStep is an index into whichever group is given. An id that fails to load still counts as a
// step.
void AnimMgr::loadRes(const GlobalData* table, int group, bool& busy)
{
    if (!busy) return;
    int size = 0;
    if (table && group >= 0 && group < int(table->m_groupIds.size()))
        size = int(table->m_groupIds[size_t(group)].size());
    if (m_loadStep < size) {
        LoadByID(table->m_groupIds[size_t(group)][size_t(m_loadStep)]);
        ++m_loadStep;
        return;
    }
    busy = false;
    m_loadStep = 0;
}

// Pointers obtained earlier from getAnim or getMLG are dead after this call.
void AnimMgr::freeRes()
{
    // What a cut-short load had read is gone, so the next load starts at its group's first id.
    m_loadStep = 0;
    m_refused.clear();
    for (int i = 0; m_mlgs && i < m_mlgCount; ++i) {
        delete m_mlgs[i];
        m_mlgs[i] = nullptr;
    }
    for (int i = 0; m_anims && i < m_animCount; ++i) {
        delete m_anims[i];
        m_anims[i] = nullptr;
    }
}

Animation* AnimMgr::getAnim(int id) const
{
    if (!m_anims || id < 0 || id >= m_animCount) return nullptr;
    return m_anims[id];
}

bool AnimMgr::firstRefusal(int id) { return m_refused.insert(id).second; }

ContractionMLG* AnimMgr::getMLG(int sheetId) const
{
    if (!m_mlgs || sheetId < 0 || sheetId >= m_mlgCount) return nullptr;
    return m_mlgs[sheetId];
}

void AnimMgr::removeCurAtlas()
{
    for (int i = 0; m_mlgs && i < m_mlgCount; ++i)
        if (m_mlgs[i]) m_mlgs[i]->removeAtlas();
}

// Sheets are drawn in ascending id order, so the batch of sheet 5 comes after that of sheet 2.
void AnimMgr::drawCurAtlas()
{
    for (int i = 0; m_mlgs && i < m_mlgCount; ++i)
        if (m_mlgs[i]) m_mlgs[i]->drawAtlas();
}

// The place of sheetId in m_sheetIds selects the entry of m_sheetIndex, and that entry is the slot
// looked up. The first match wins, and the search ends with the shorter list.
ContractionMLG* AnimMgr::getMLGByAnim(const AnimationData* data, int sheetId) const
{
    if (!data) return nullptr;
    for (size_t i = 0; i < data->m_sheetIds.size() && i < data->m_sheetIndex.size(); ++i)
        if (data->m_sheetIds[i] == sheetId) return getMLG(data->m_sheetIndex[i]);
    return nullptr;
}

int AnimMgr::getSquenceframeCount(const AnimationData* data, int action) const
{
    if (!data) return 0;
    int total = 0;
    int16_t w0, key;
    // Bits 10 to 14 of an entry's first word hold its count, at most 31. Words 0x0C05 and 0x0800
    // give 3 + 2 = 5. The mask also drops the sign bits that the shift brings in.
    for (int i = 0; data->getEntry(action, i, w0, key); ++i) total += (w0 >> 10) & 0x1f;
    return total;
}

const AnimationData* AnimMgr::dataOf(int anim) const
{
    const Animation* a = getAnim(anim);
    return a ? a->getAnimationData() : nullptr;
}

// Each frame has two box numbers, collision then attack, and each box has four values. For the
// attack box of frame 3 the number is at index 7; if it is 2, values 8 to 11 of m_attBoxes are
// copied. On any failure out is left untouched, so the caller must preset it.
void AnimMgr::saveBox(int anim, int action, int index, int16_t* out, bool attack) const
{
    const AnimationData* d = dataOf(anim);
    if (!d || !out) return;
    const int frame = d->getEntryFrame(action, index & 0xff);
    if (frame < 0 || 2 * size_t(frame) + 1 >= d->m_frameBoxes.size()) return;
    const int box = d->m_frameBoxes[2 * size_t(frame) + (attack ? 1 : 0)];
    const std::vector<int16_t>& boxes = attack ? d->m_attBoxes : d->m_colBoxes;
    // A negative box number would become huge as size_t and be refused here too.
    if (4 * size_t(box) + 3 >= boxes.size()) return;
    for (int k = 0; k < 4; ++k) out[k] = boxes[4 * size_t(box) + size_t(k)];
}

void AnimMgr::saveColBox(int anim, int action, int index, int16_t* out) const
{
    saveBox(anim, action, index, out, false);
}

void AnimMgr::saveAttBox(int anim, int action, int index, int16_t* out) const
{
    saveBox(anim, action, index, out, true);
}

int16_t AnimMgr::motionByte(int anim, int action, int k) const
{
    const AnimationData* d = dataOf(anim);
    if (!d || action < 0 || action >= int(d->m_actionMotion.size())) return 0;
    // Motions are rows of five values, of which the getters read the first four. An action mapped
    // to row 2 with k = 1 reads index 11.
    const size_t pos = 5 * size_t(d->m_actionMotion[size_t(action)]) + size_t(k);
    return pos < d->m_motions.size() ? d->m_motions[pos] : 0;
}

// Builds the bounds of all parts of a frame that can be measured, moved by x and y. Index -1 gives
// a zero rectangle, unlike a frame that is not found, which gives the start values.
FRect AnimMgr::getCurFrameRect(int anim, int action, int index, int x, int y, bool flipped) const
{
    const AnimationData* d = dataOf(anim);
    if (!d || index == -1) return FRect(0, 0, 0, 0);
    int minX = 32767, minY = 32767, maxX = -32768, maxY = -32768;
    int first = 0, count = 0;
    const int frame = d->getEntryFrame(action, index);
    if (frame >= 0 && d->getFrameParts(frame, first, count)) {
        for (int p = first; p < first + count; ++p) {
            int sheetId, module;
            if (!d->getPartModule(p, sheetId, module)) continue;
            // A part whose sheet is not loaded adds nothing, so the bounds can be smaller than the
            // full frame.
            const ContractionMLG* mlg = getMLGByAnim(d, sheetId);
            if (!mlg) continue;
            if (mlg->moduleCount == 0)
                eng::hardAssert("mlg->moduleCount != 0", "jni/../../Classes/Classes/AnimMgr", "getCurFrameRect",
                                __LINE__);
            if (!mlg->hasModule(module)) continue;
            int w = mlg->getModuleWidth(module);
            int h = mlg->getModuleHeight(module);
            // The same turned transforms as drawing uses.
            if (Tools::isTurnedTransform(d->m_partTransform[size_t(p)])) std::swap(w, h);
            const int px = d->m_partX[size_t(p)];
            // Flipping mirrors the part about the frame's origin before x is added: a part at 10
            // with width 20 covers 10 to 30, and flipped -30 to -10.
            const int64_t left = int64_t(flipped ? -int64_t(px) - w : px) + x;
            const int64_t top = int64_t(d->m_partY[size_t(p)]) + y;
            // Positions from ".xy" files are full 32-bit values; keep the sums in range.
            auto fit = [](int64_t v) { return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
            minX = std::min(minX, fit(left));
            minY = std::min(minY, fit(top));
            maxX = std::max(maxX, fit(left + w));
            maxY = std::max(maxY, fit(top + h));
        }
    }
    // An empty frame keeps the start values (32767, 32767, -32768, -32768).
    return FRect(float(minX), float(minY), float(maxX), float(maxY));
}

// Returns the entry's second word. A missing entry gives 0, the same as a key of 0, so
// IsAttackFrame is false for both.
int16_t AnimMgr::getFrameInfo(int anim, int action, int index) const
{
    const AnimationData* d = dataOf(anim);
    int16_t w0 = 0, key = 0;
    if (!d || !d->getEntry(action, index & 0xff, w0, key)) return 0;
    return key;
}

bool AnimMgr::IsAttackFrame(int anim, int action, int index) const { return getFrameInfo(anim, action, index) != 0; }

// The key packs four 4-bit fields, lowest first. Key 0x4321 gives hurt id 1, skip number 2, move
// distance 3 and reserve 4.
int AnimMgr::getAttackFrameHurtID(int anim, int action, int index) const
{
    return uint16_t(getFrameInfo(anim, action, index)) & 0xf;
}

int AnimMgr::getAttackFrameSkipNum(int anim, int action, int index) const
{
    return (uint16_t(getFrameInfo(anim, action, index)) >> 4) & 0xf;
}

int AnimMgr::getAttackFrameMoveDistance(int anim, int action, int index) const
{
    return (uint16_t(getFrameInfo(anim, action, index)) >> 8) & 0xf;
}

int AnimMgr::getAttackFrameReserve(int anim, int action, int index) const
{
    // The cast to unsigned keeps the top field from being read as a sign: key 0xF000 gives 15.
    return (uint16_t(getFrameInfo(anim, action, index)) >> 12) & 0xf;
}

}  // namespace TARN
