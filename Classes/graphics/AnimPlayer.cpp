/*
 * Turns an action and a sequence position into quads on module sheets, and keeps the frame count
 * that decides when the position moves. drawAction draws first and then calls the subclass step,
 * which can ask delayRunOut whether the current entry is finished. Drawing resolves entry, frame,
 * parts and modules in that order and leaves the quads in each sheet's own batch until that batch
 * is flushed.
 */
#include "AnimPlayer.h"

#include <algorithm>

#include "AnimMgr.h"
#include "Animation.h"
#include "AnimationData.h"
#include "ContractionMLG.h"
#include "Tools.h"
#include "engine/Log.h"

namespace TARN {

namespace {
const char* const kSource = "jni/../../Classes/Classes/AnimPlayer";
}

int mirrorTransform(int t)
{
    // The table is its own inverse (1 gives 6 and 6 gives 1), so mirroring twice restores a part.
    // Values outside 0 to 7 are handled like 0 and give 4.
    static const int mirror[8] = {4, 6, 5, 7, 0, 2, 1, 3};
    return (t >= 0 && t < 8) ? mirror[t] : 4;
}

AnimPlayer::AnimPlayer(int animID, int action, bool drawAnimation)
    : m_actionID(action), m_animID(animID), m_drawAnimation(drawAnimation ? 1 : 0)
{
    if (animID < 0) eng::hardAssert("animID >= 0", kSource, "AnimPlayer", __LINE__);
    m_anim = AnimMgr::getInstance()->getAnim(animID);
    if (!m_anim) eng::hardAssert("m_anim", kSource, "AnimPlayer", __LINE__);
}

AnimPlayer::AnimPlayer(Animation* anim, int action, bool drawAnimation)
    : m_anim(anim), m_actionID(action), m_animID(-1), m_drawAnimation(drawAnimation ? 1 : 0)
{
    if (!m_anim) eng::hardAssert("m_anim", kSource, "AnimPlayer", __LINE__);
}

int AnimPlayer::getActionLength() const
{
    const AnimationData* d = m_anim ? m_anim->getAnimationData() : nullptr;
    return d ? d->getActionLength(m_actionID) : 0;
}

bool AnimPlayer::delayRunOut(int& length)
{
    if (!m_anim) return false;
    length = getActionLength();
    if (length <= 0) {
        setAnimPlayerFlag(ANIM_PLAYER_FLAG_OVER);
        return false;
    }
    // The count rises before the test, so a delay of 3 returns true on the third call, and delays
    // 0 and 1 both return true on the first.
    if (++m_delayIdx < getCurDelay()) return false;
    m_delayIdx = 0;
    return true;
}

int AnimPlayer::getCurDelay() const
{
    const AnimationData* d = m_anim ? m_anim->getAnimationData() : nullptr;
    int16_t w0 = 0, key = 0;
    if (!d || !d->getEntry(m_actionID, m_squenceIdx, w0, key)) return 0;
    return (w0 >> 10) & 0x1f;
}

void AnimPlayer::resetAction(int action)
{
    // The hold flag is left as it was; only the over flag is cleared.
    m_actionID = action;
    m_squenceIdx = 0;
    m_delayIdx = 0;
    clearAnimPlayerFlag(ANIM_PLAYER_FLAG_OVER);
}

void AnimPlayer::setHoldSquence(int index)
{
    // An empty action gives last = 0, which keeps the clamp's bounds in order.
    const int last = std::max(0, getActionLength() - 1);
    m_squenceIdx = std::clamp(index, 0, last);
    m_delayIdx = 0;
}

void AnimPlayer::drawFrame(float x, float y, bool flip, const rotateParam* rotate, int)
{
    drawFrameWithNoSuit(x, y, flip, rotate);
}

void AnimPlayer::drawAction(float x, float y, bool flip, const rotateParam* rotate, int)
{
    drawFrame(x, y, flip, rotate);
    updateActionSquenceController();
}

void AnimPlayer::drawFrameWithNoSuit(float x, float y, bool flip, const rotateParam* rotate)
{
    const AnimationData* d = m_anim ? m_anim->getAnimationData() : nullptr;
    if (!d) return;
    int first = 0, count = 0;
    const int frame = d->getEntryFrame(m_actionID, m_squenceIdx);
    if (frame < 0 || !d->getFrameParts(frame, first, count)) return;

    int lastSheet = -1;
    ContractionMLG* lastMlg = nullptr;
    for (int p = first; p < first + count; ++p) {
        int sheetId, module;
        if (!d->getPartModule(p, sheetId, module)) continue;
        ContractionMLG* mlg = m_anim->getMLG(sheetId);
        if (!mlg || !mlg->hasModule(module)) continue;
        // The table reads below need no check because getPartModule has already refused a part
        // outside them.
        int t = d->m_partTransform[size_t(p)];
        float px = float(d->m_partX[size_t(p)]);
        const float py = float(d->m_partY[size_t(p)]);
        if (flip) {
            // A turned part lies on its side, so its width on screen is the module's height.
            const int w = Tools::isTurnedTransform(t) ? mlg->getModuleHeight(module) : mlg->getModuleWidth(module);
            // Mirrors about the anchor: a part at 10 with width 20 covers 10 to 30 and must cover
            // -30 to -10, so its left edge becomes -30.
            px = -px - float(w);
            t = mirrorTransform(t);
        }
        // A sheet's batch is drawn before parts of another sheet are added, which keeps later
        // parts on top. With m_drawAnimation off, the quads stay queued in their sheets.
        if (m_drawAnimation && sheetId != lastSheet && lastMlg) {
            lastMlg->drawAtlas();
            lastMlg->removeAtlas();
        }
        lastSheet = sheetId;
        lastMlg = mlg;
        mlg->drawModule(module, x, y, px, py, t, m_animScaleX, m_animScaleY, rotate, &m_transparency);
    }
    if (m_drawAnimation && lastMlg) {
        lastMlg->drawAtlas();
        lastMlg->removeAtlas();
    }
}

}  // namespace TARN
