// Small helpers shared by the craft's sources (CHero.cpp, CHeroDamage.cpp, CHeroGun.cpp,
// CHeroSkills.cpp, CHeroHooks.cpp); not for other users.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

#include "AnimPlayer.h"
#include "CGame.h"
#include "CHero.h"
#include "Camera.h"
#include "LoopFac.h"
#include "ObjMgr.h"
#include "SceneData.h"
#include "SceneMgr.h"
#include "SoundPlayer.h"
#include "engine/Clock.h"

namespace TARN {
namespace heroparts {

inline Camera* camera() { return Singleton<Camera>::getInstance(); }

inline SceneData* sceneData()
{
    SceneMgr* mgr = game()->sceneMgr;
    return mgr ? mgr->getSceneData() : nullptr;
}

inline bool noDamage()
{
    SceneData* s = sceneData();
    return s && s->m_bNoDamage;
}

inline void setSceneEnd(bool on)
{
    if (SceneData* s = sceneData()) s->m_bSceneEnd = on ? 1 : 0;
}

inline CHero* heroObject()
{
    ObjMgr* mgr = game()->objMgr;
    if (!mgr || !mgr->m_hero || mgr->m_hero->m_aiid != CLASS_ID_HERO) return nullptr;
    return static_cast<CHero*>(mgr->m_hero);
}

inline void playSound(int id)
{
    if (game()->effectsOn) SoundPlayer::getInstance()->playEffSound(id);
}

// Uniform value in [0, 1) from the 31-bit generator.
inline double uniform() { return double(eng::lrand48()) / 2147483648.0; }

inline AnimPlayer* makePlayer(int anim, int action, bool immediate)
{
    LoopFac fac;
    return fac.CreatePlayer(anim, action, immediate);
}

// A missing player counts as having played out, so that effects never wait on art that the
// pack lacks.
inline bool playedOut(const AnimPlayer* p) { return !p || p->isActionOver(); }

// Shows an effect player again from the start of an action.
inline void replay(AnimPlayer* p, int action)
{
    if (!p) return;
    p->setDrawAnimation(true);
    p->resetAction(action);
}

// A banner at (480, y) until its action has played out, which lowers its flag.
inline void drawBanner(AnimPlayer* p, bool& shown, float y)
{
    if (!playedOut(p)) {
        if (shown) p->drawAction(480, y, false, nullptr);
    } else {
        shown = false;
    }
}

inline int craftIndexOf(int planeId) { return (planeId >= 5 && planeId <= 7) ? planeId - 5 : 0; }

inline int32_t clampRow(int64_t row) { return int32_t(std::clamp<int64_t>(row, -1, INT32_MAX)); }

}  // namespace heroparts
}  // namespace TARN
