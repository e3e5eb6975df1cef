// The UI layout service's drawing helpers: a block's player drawn elsewhere, pulsing, dropping
// in, the free player, numbers at a block and the debug outline.
#include "UIData.h"

#include "AnimMgr.h"
#include "AnimPlayer.h"
#include "Animation.h"
#include "G_Image.h"
#include "G_ImageNum.h"
#include "Image.h"
#include "LoopFac.h"
#include "OnceFac.h"
#include "engine/Render.h"

namespace TARN {

namespace {
// The layout's y runs down from the top, while rotation pivots and the debug outline take y up
// from the bottom, so those values are flipped as kDesignH - y: a layout y of 100 becomes 440.
const float kDesignH = 540.0f;
}

void UIData::drawBlockAnim(int form, int block, const rotateParam* rotate)
{
    AnimPlayer* p = getPlayer(form, block);
    if (!p) return;
    int cx, cy;
    blockCentre(form, block, cx, cy);
    drawPlayer(p, float(cx), float(cy), false, rotate);
}

void UIData::drawBlockAnim(int form, int block, float x, float y, const rotateParam* rotate)
{
    drawPlayer(getPlayer(form, block), x, y, false, rotate);
}

void UIData::drawBlockAnimRotation(int form, int block, float angle)
{
    AnimPlayer* p = getPlayer(form, block);
    if (!p) return;
    int cx, cy;
    blockCentre(form, block, cx, cy);
    // Only the pivot is flipped; the draw position below stays in layout coordinates. Flipping
    // both, or neither, would turn the player around a point away from its own centre.
    rotateParam r(float(cx), kDesignH - float(cy), angle);
    drawPlayer(p, float(cx), float(cy), false, &r);
}

// Two floats without a rotateParam are a scale here, not a position. To draw at a point, pass the
// fifth argument (null for no rotation) or use drawBlockAnimPosition.
void UIData::drawBlockAnim(int form, int block, float sx, float sy)
{
    AnimPlayer* p = getPlayer(form, block);
    if (!p) return;
    p->setAnimScale(sx, sy);
    int cx, cy;
    blockCentre(form, block, cx, cy);
    drawPlayer(p, float(cx), float(cy), false, nullptr);
}

void UIData::drawBlockAnimPosition(int form, int block, float x, float y, float sx, float sy)
{
    AnimPlayer* p = getPlayer(form, block);
    if (!p) return;
    p->setAnimScale(sx, sy);
    drawPlayer(p, x, y, false, nullptr);
}

void UIData::drawBlockAnimPosition(int form, int block, float x, float y, float sx, float sy, float angle)
{
    AnimPlayer* p = getPlayer(form, block);
    if (!p) return;
    p->setAnimScale(sx, sy);
    rotateParam r(x, kDesignH - y, angle);
    drawPlayer(p, x, y, false, &r);
}

// The last float acts as a switch, not an amount: 0 draws normally and any other value draws
// flipped.
void UIData::drawBlockAnimPosition(int form, int block, float x, float y, float flip)
{
    drawPlayer(getPlayer(form, block), x, y, flip != 0.0f, nullptr);
}

void UIData::drawBlockAnimLine(int form, int block, int y)
{
    AnimPlayer* p = getPlayer(form, block);
    if (!p) return;
    int cx, cy;
    blockCentre(form, block, cx, cy);
    drawPlayer(p, float(cx), float(y), false, nullptr);
}

void UIData::drawblockAnimHold(int form, int block, int frame)
{
    // A negative frame means no hold, so the block is drawn the ordinary way. Zero and above go to
    // the player as the sequence index to hold.
    if (frame < 0) {
        drawBlockAnim(form, block);
        return;
    }
    AnimPlayer* p = getPlayer(form, block);
    if (!p) return;
    p->setHoldSquence(frame);
    int cx, cy;
    blockCentre(form, block, cx, cy);
    holdPlayer(p, float(cx), float(cy));
}

void UIData::drawAnimToBlock(int form, int block, const int* rect)
{
    if (!rect) return;
    // The player's position is the middle of the rectangle, with odd sizes rounded down by the
    // integer division: {100, 50, 31, 20} gives (115, 60).
    drawPlayer(getPlayer(form, block), float(rect[0] + rect[2] / 2), float(rect[1] + rect[3] / 2), false, nullptr);
}

void UIData::drawAnimToBlockRotation(int form, int block, const int* rect, float angle)
{
    if (!rect) return;
    const int cx = rect[0] + rect[2] / 2, cy = rect[1] + rect[3] / 2;
    rotateParam r(float(cx), kDesignH - float(cy), angle);
    drawPlayer(getPlayer(form, block), float(cx), float(cy), false, &r);
}

void UIData::drawAnimToBlockXY(int form, int block, const int* rect)
{
    if (!rect) return;
    // Centred in x only; y is the rectangle's top edge, with the height unused.
    drawPlayer(getPlayer(form, block), float(rect[0] + rect[2] / 2), float(rect[1]), false, nullptr);
}

void UIData::drawAnimToBlockAbove(int form, int block, const int* rect)
{
    if (!rect) return;
    drawPlayer(getPlayer(form, block), float(rect[0] + rect[2] / 2), float(rect[1] - 8), false, nullptr);
}

void UIData::drawAnimToDest(int form, int block, int destForm, int destBlock)
{
    int r[4] = {0, 0, 0, 0};
    // Takes the unscaled rectangle, as the Above variant does. The overload with dy reads the
    // scaled one, so a dy of 0 matches this call only where the draw scales are 1.
    getBlock1(destForm, destBlock, r);
    drawAnimToBlock(form, block, r);
}

void UIData::drawAnimToDestAbove(int form, int block, int destForm, int destBlock)
{
    int r[4] = {0, 0, 0, 0};
    getBlock1(destForm, destBlock, r);
    drawAnimToBlockAbove(form, block, r);
}

void UIData::drawAnimToDest(int form, int block, int destForm, int destBlock, float dy)
{
    int r[4] = {0, 0, 0, 0};
    getBlock(destForm, destBlock, r);
    drawPlayer(getPlayer(form, block), float(r[0] + r[2] / 2), float(r[1]) + dy + float(r[3] / 2), false, nullptr);
}

// ---------------------------------------------------------------- pulse and drop-in

void UIData::pulse(AnimPlayer* p, float min, float step) const
{
    // Swings the scale between min and 1, turning only after a limit has been passed, so it can
    // overshoot by up to one step. With min 0.6 and step 0.25 it runs 1, 0.75, 0.5, 0.75, 1, 1.25,
    // 1. The scale and direction live on the player, so each block keeps its own phase, and a
    // block drawn twice in a frame pulses twice as fast.
    if (!p->m_bPulseGrow) {
        p->m_pulseScale -= step;
        if (p->m_pulseScale < min) p->m_bPulseGrow = 1;
    } else {
        p->m_pulseScale += step;
        if (p->m_pulseScale > 1.0f) p->m_bPulseGrow = 0;
    }
}

void UIData::drawBlockDynamicAnim(int form, int block, float min, float step)
{
    AnimPlayer* p = getPlayer(form, block);
    if (!p) return;
    pulse(p, min, step);
    drawBlockAnim(form, block, p->m_pulseScale, p->m_pulseScale);
}

void UIData::drawBlockDynamicAnim(int form, int block, float x, float y, float min, float step)
{
    AnimPlayer* p = getPlayer(form, block);
    if (!p) return;
    pulse(p, min, step);
    drawBlockAnimPosition(form, block, x, y, p->m_pulseScale, p->m_pulseScale);
}

void UIData::drawBlockDynamicAnimRotation(int form, int block, float x, float y, float min, float step, float angle)
{
    AnimPlayer* p = getPlayer(form, block);
    if (!p) return;
    pulse(p, min, step);
    drawBlockAnimPosition(form, block, x, y, p->m_pulseScale, p->m_pulseScale, angle);
}

void UIData::drawBlockDynamicAnim(int form, int block, float x, float y, float min, float step, float factor)
{
    AnimPlayer* p = getPlayer(form, block);
    if (!p) return;
    pulse(p, min, step);
    // The factor changes only the drawn size. Storing the product back in m_pulseScale would upset
    // the limits that pulse tests on the next call.
    const float s = p->m_pulseScale * factor;
    drawBlockAnimPosition(form, block, x, y, s, s);
}

void UIData::drawBlockAnimDrop(int form, int block, int step)
{
    AnimPlayer* p = getPlayer(form, block);
    if (!p) return;
    int cx, cy;
    blockCentre(form, block, cx, cy);
    // The position is tested before the step is added, so the last step may carry it past the
    // centre for one draw. With a centre of 100 and a step of 30 it is drawn at 30, 60, 90, 120
    // and then 100. The step must be positive for the block to arrive.
    if (p->m_dropY < cy)
        p->m_dropY += step;
    else
        p->m_dropY = cy;
    drawPlayer(p, float(cx), float(p->m_dropY), false, nullptr);
}

// Works like drawBlockAnimDrop, but y sits in a counter shared by the blocks dropped through it,
// not on the player. Two blocks using one counter in the same frame advance it twice, and a
// counter already below a block's centre puts that block in place at once.
void UIData::drop(DropCounter& c, int form, int block, int step)
{
    AnimPlayer* p = getPlayer(form, block);
    if (!p) return;
    c.form = form;
    int cx, cy;
    blockCentre(form, block, cx, cy);
    if (c.y < cy)
        c.y += step;
    else
        c.y = cy;
    drawPlayer(p, float(cx), float(c.y), false, nullptr);
}

// One and Two differ only in their counter, which lets two blocks fall at the same time without
// disturbing each other.
void UIData::drawBlockAnimDropOne(int form, int block, int step) { drop(m_drops[0], form, block, step); }

void UIData::drawBlockAnimDropTwo(int form, int block, int step) { drop(m_drops[1], form, block, step); }

// Returns 1 once the counter has reached the block's centre, and draws nothing on that call, so
// the block vanishes on landing. A 0 means still falling, but also that the block has no player,
// so a caller waiting for 1 needs the block open.
int UIData::drawBlockAnimDropDisappear(int form, int block, int step)
{
    AnimPlayer* p = getPlayer(form, block);
    if (!p) return 0;
    DropCounter& c = m_drops[2];
    c.form = form;
    int cx, cy;
    blockCentre(form, block, cx, cy);
    if (c.y < cy) {
        c.y += step;
        drawPlayer(p, float(cx), float(c.y), false, nullptr);
        return 0;
    }
    c.y = cy;
    return 1;
}

int UIData::getDropCounter(int which) const { return (which >= 0 && which < 3) ? m_drops[which].y : 0; }

// ---------------------------------------------------------------- the free player

void UIData::drawAnim(int anim, int action, int x, int y) { drawFreePlayer(anim, action, x, y, false); }

void UIData::drawAnimOnce(int anim, int action, int x, int y) { drawFreePlayer(anim, action, x, y, true); }

// One free player serves both forms. A play-once draw replaces a looping player; a looping draw
// keeps a play-once player of the same animation.
void UIData::drawFreePlayer(int anim, int action, int x, int y, bool once)
{
    // A position outside the 960 by 540 design area draws nothing and leaves the current free
    // player as it was; the edges themselves are accepted. The animation lookup must succeed
    // before m_uiAnims is indexed below.
    if (x < 0 || x > 960 || y < 0 || y > 540 || anim < 0 || action < 0 || !getUIAnim(anim)) return;
    if (once && m_freePlayer && !m_freeIsOnce) {
        delete m_freePlayer;
        m_freePlayer = nullptr;
    }
    if (m_freePlayer) {
        if (m_freePlayer->getAnimation() == m_uiAnims[anim]) {
            // The action is reset only when it changes, so repeated draws of the same one let it
            // run on. For the same reason a finished play-once action does not start again when
            // drawn with the same arguments.
            if (m_freePlayer->getActionID() != action) m_freePlayer->resetAction(action);
        } else {
            delete m_freePlayer;
            m_freePlayer = nullptr;
        }
    }
    if (!m_freePlayer) {
        m_freePlayer = once ? OnceFac().CreatePlayer(m_uiAnims[anim], action, true)
                            : LoopFac().CreatePlayer(m_uiAnims[anim], action, true);
        // Recorded only on creation, because it describes the player that exists and not the
        // latest request.
        m_freeIsOnce = once;
    }
    drawPlayer(m_freePlayer, float(x), float(y), false, nullptr);
}

void UIData::drawBlockAnimOnce(int form, int block)
{
    const int16_t* v = getBlockData(form, block);
    // A negative animation or action in the block's data means there is no look to play.
    if (!v || v[UI_BLOCK_ANIM] < 0 || v[UI_BLOCK_ACTION] < 0) return;
    int r[4] = {0, 0, 0, 0};
    getBlock(form, block, r);
    drawAnimOnce(v[UI_BLOCK_ANIM], v[UI_BLOCK_ACTION], r[0] + r[2] / 2, r[1] + r[3] / 2);
}

bool UIData::uid_IsDrawLastFrame() const
{
    if (!m_freePlayer) return false;
    // Indices start at 0, so a five-entry action is on its last one at index 4. The answer
    // concerns whichever animation the single free player holds now, and is false when there is
    // none.
    return m_freePlayer->getSquenceIdx() == m_freePlayer->getActionLength() - 1;
}

// ---------------------------------------------------------------- numbers

void UIData::drawImageNum(Image* digits, long value, int form, int block, uint8_t anchor)
{
    int r[4] = {0, 0, 0, 0};
    // Numbers are placed at the block's unscaled x and y, its corner and not its centre; the
    // anchor is applied relative to that point.
    getBlock1(form, block, r);
    drawImageNum(digits, value, r, anchor);
}

void UIData::drawImageNum(Image* digits, long value, const int* point, uint8_t anchor)
{
    if (!digits || !point) return;
    Image::drawImageNum(digits, value, float(point[0]), float(point[1]), anchor);
}

void UIData::drawGImageNum(G_Image* digits, long value, int form, int block, float scale, uint8_t anchor)
{
    if (!digits) return;
    int r[4] = {0, 0, 0, 0};
    getBlock1(form, block, r);
    G_Image::drawImageNum(digits, int(value), float(r[0]), float(r[1]), scale, int(anchor));
}

void UIData::drawGImageNumAbove(G_Image* digits, long value, const int* rect, float scale, uint8_t anchor)
{
    if (!digits || !rect) return;
    // Values above 9 start 12 further left to make room for another digit. With a width of 50,
    // three fifths is 30, so 7 is placed at x + 34 and 12 at x + 22.
    const int x = value <= 9 ? rect[0] + (3 * rect[2]) / 5 + 4 : rect[0] + (3 * rect[2]) / 5 - 8;
    G_Image::drawImageNum(digits, int(value), float(x), float(rect[1] - 10), scale, int(anchor));
}

void UIData::drawGImageNumColor(G_Image* digits, long value, int form, int block, int colour, uint8_t anchor)
{
    if (!digits) return;
    int r[4] = {0, 0, 0, 0};
    getBlock1(form, block, r);
    G_Image::drawImageNum(digits, int(value), float(r[0]), float(r[1]), colour, int(anchor));
}

void UIData::drawImageCharNum(const char* text, int form, int block, uint8_t anchor)
{
    if (!text) return;
    int r[4] = {0, 0, 0, 0};
    getBlock1(form, block, r);
    G_ImageNum::drawImageNum(0, text, r[0], r[1], int(anchor), 0.8f);
}

void UIData::drawImageCharNum(int value, int form, int block, uint8_t anchor)
{
    int r[4] = {0, 0, 0, 0};
    getBlock1(form, block, r);
    G_ImageNum::drawImageNum(0, value, r[0], r[1], int(anchor), 0.8f);
}

void UIData::fillRect(int form, int block, bool closed, bool)
{
    int r[4] = {0, 0, 0, 0};
    getBlock(form, block, r);
    const float x = float(r[0]), y = float(r[1]), w = float(r[2]), h = float(r[3]);
    // Corners go round from top left to top right, bottom right and bottom left, with y flipped. A
    // block at (100, 50) sized 200 by 40 spans y 490 down to 450.
    const float pts[8] = {x, kDesignH - y, x + w, kDesignH - y, x + w, kDesignH - y - h, x, kDesignH - y - h};
    eng::Color4F red;
    red.r = 1;
    red.g = 0;
    red.b = 0;
    red.a = 1;
    eng::setDrawColor(red);
    eng::drawPoly(pts, 4, closed);
}

}  // namespace TARN
