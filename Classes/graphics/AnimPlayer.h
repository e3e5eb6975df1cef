// A player of one action of one animation: draws the current frame where and how it is told
// and advances one game frame per step. The kinds differ only in their step.
#pragma once

#include <cstdint>

#include "rotateParam.h"

namespace TARN {

class Animation;

enum {
    ANIM_PLAYER_FLAG_OVER = 1,  // the action has reached its end
    ANIM_PLAYER_FLAG_HOLD = 2,  // a looping player stays on the last entry
};

class AnimPlayer {
public:
    AnimPlayer(int animID, int action, bool drawAnimation);
    AnimPlayer(Animation* anim, int action, bool drawAnimation);
    virtual ~AnimPlayer() = default;
    AnimPlayer(const AnimPlayer&) = delete;
    AnimPlayer& operator=(const AnimPlayer&) = delete;

    virtual void updateActionSquenceController() = 0;

    int getAnimID() const { return m_animID; }
    int getActionID() const { return m_actionID; }
    Animation* getAnimation() const { return m_anim; }
    int getSquenceIdx() const { return m_squenceIdx; }
    int getDelayIdx() const { return m_delayIdx; }

    void setAnimScale(float sx, float sy)
    {
        m_animScaleX = sx;
        m_animScaleY = sy;
    }
    void setAnimScaleX(float sx) { m_animScaleX = sx; }
    void setAnimScaleY(float sy) { m_animScaleY = sy; }
    void setTransparency(int colour) { m_transparency = colour; }
    void setDrawAnimation(bool on) { m_drawAnimation = on ? 1 : 0; }

    void resetAction(int action);
    void setHoldSquence(int index);

    void setAnimPlayerFlag(int bits) { m_animPlayerFlag |= bits; }
    void clearAnimPlayerFlag(int bits) { m_animPlayerFlag &= ~bits; }
    bool testAnimPlayerFlag(int bits) const { return (m_animPlayerFlag & bits) == bits; }
    bool isActionOver() const { return testAnimPlayerFlag(ANIM_PLAYER_FLAG_OVER); }

    void drawFrame(float x, float y, bool flip, const rotateParam* rotate, int unused = 0);
    void drawAction(float x, float y, bool flip, const rotateParam* rotate, int unused = 0);

    // Number of entries of the action played (0 when it does not exist).
    int getActionLength() const;
    // Delay of the current entry in game frames, word 0 bits 10-14.
    int getCurDelay() const;

    // What a frame step reads and writes comes first, in one run (a projectile steps its
    // player every frame); the drawing state follows, packed.
    Animation* m_anim = nullptr;
    int32_t m_actionID = 0;
    int32_t m_squenceIdx = 0;
    int32_t m_delayIdx = 0;
    int32_t m_animPlayerFlag = 0;
    float m_animScaleX = 1.0f;
    float m_animScaleY = 1.0f;
    int32_t m_transparency = -1;
    int32_t m_dropY = 0;
    float m_pulseScale = 1.0f;
    int32_t m_animID = -1;
    uint8_t m_drawAnimation = 0;
    uint8_t m_bPulseGrow = 0;

protected:
    void drawFrameWithNoSuit(float x, float y, bool flip, const rotateParam* rotate);
    // The shared start of every player's frame step: true, with the action's length, when the
    // current entry's delay has run out and the player moves on. An action without entries
    // counts as played (flag over), and a player without animation does nothing.
    bool delayRunOut(int& length);
};

// The transform that shows a part mirrored left to right.
int mirrorTransform(int transform);

}  // namespace TARN
