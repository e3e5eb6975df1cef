/*
 * Runs up to three effect animations at once, each in a slot with its own player.
 * game_InsertEffects fills a free slot, game_LogicEffects shifts it with the camera's speed and
 * times its end, and game_PaintEffects converts its world position to the screen. The slot's frame
 * and delay only decide when the effect ends; they are not passed to the player.
 */
#include "GameEffect.h"

#include "AnimMgr.h"
#include "AnimPlayer.h"
#include "Animation.h"
#include "AnimationData.h"
#include "CGame.h"
#include "Camera.h"
#include "OnceFac.h"

namespace TARN {

namespace {

// Drops the fraction, but also gives a defined result where a plain cast has none: NaN becomes 0
// and values out of range stop at the nearest int limit.
int truncInt(double v)
{
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return int(v);
}

const AnimationData* loadedData(int animId)
{
    Animation* anim = Singleton<AnimMgr>::getInstance()->getAnim(animId);
    return anim ? anim->getAnimationData() : nullptr;
}

}  // namespace

GameEffect::~GameEffect()
{
    for (EffectSlot& s : m_effects) {
        delete s.player;
        s.player = nullptr;
    }
}

// Takes the first inactive slot. When all are busy the request is dropped without notice.
void GameEffect::game_InsertEffects(int animId, int action, int x, int y, int loop)
{
    for (EffectSlot& s : m_effects) {
        if (s.active) continue;
        s.active = 1;
        s.animId = animId;
        s.action = action;
        s.x = x;
        s.y = y;
        s.loop = loop;
        s.frame = 0;
        s.delay = 0;
        // An ended effect keeps its player until its slot is reused or the destructor runs, so the
        // old one is freed here.
        delete s.player;
        OnceFac fac;
        s.player = fac.CreatePlayer(animId, action, true);
        return;
    }
}

void GameEffect::game_LogicEffects()
{
    for (int i = 0; i < EFFECT_SLOTS; ++i) {
        EffectSlot& s = m_effects[i];
        if (!s.active) continue;
        // An animation unloaded under an effect ends that effect only.
        if (!loadedData(s.animId)) {
            s.active = 0;
            continue;
        }
        game_LogicEffects_Single(i);
    }
}

// Does not test the active flag; game_LogicEffects does that before calling.
void GameEffect::game_LogicEffects_Single(int slot)
{
    if (slot < 0 || slot >= EFFECT_SLOTS) return;
    EffectSlot& s = m_effects[slot];
    const AnimationData* data = loadedData(s.animId);
    if (!data) {
        s.active = 0;
        return;
    }
    // The speed is truncated before it is added, so 2.7 moves the effect by 2 and 0.5 not at all.
    // The sum is made in double so that it cannot overflow an int.
    s.x = truncInt(double(s.x) + truncInt(Singleton<Camera>::getInstance()->getSpeedX()));
    ++s.delay;
    int16_t word0 = 0, key = 0;
    // The frame's duration sits in bits 10 to 14, giving 0 to 31 steps: a word of 3072 yields 3,
    // so the frame advances on the third step. Durations 0 and 1 both last one step, as does an
    // entry that cannot be read.
    const int frameDelay = data->getEntry(s.action, s.frame, word0, key) ? (word0 >> 10) & 31 : 0;
    if (s.delay >= frameDelay) {
        s.delay = 0;
        ++s.frame;
    }
    if (s.frame >= data->getActionLength(s.action)) {
        s.frame = 0;
        // A nonzero loop value restarts the action without end; it is not a count of repeats.
        if (s.loop == 0) s.active = 0;
    }
}

void GameEffect::game_PaintEffects()
{
    Camera* cam = Singleton<Camera>::getInstance();
    for (EffectSlot& s : m_effects) {
        if (!s.active) continue;
        if (!loadedData(s.animId)) {
            s.active = 0;
            continue;
        }
        if (s.player) s.player->drawAction(s.x - cam->getCameraLeft(), s.y - cam->getCameraTop(), false, nullptr);
    }
}

void GameEffect::game_ClearEffect()
{
    // Players stay allocated; only the slots become free.
    for (EffectSlot& s : m_effects) s.active = 0;
}

void GameEffect::game_ClearAllScreenEffect()
{
    for (ScreenEffectSlot& s : m_screenEffects) s = ScreenEffectSlot();
}

void GameEffect::game_DrawScreenEffect()
{
    // Nothing ever fills a screen-effect slot, so there is nothing to draw.
}

int GameEffect::activeCount() const
{
    int n = 0;
    for (const EffectSlot& s : m_effects)
        if (s.active) ++n;
    return n;
}

}  // namespace TARN
