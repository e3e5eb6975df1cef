#include "SceneMgr.h"

#include <algorithm>

#include "AnimMgr.h"
#include "CDropList.h"
#include "CGame.h"
#include "CMissile.h"
#include "CParticleList.h"
#include "CTransmitter.h"
#include "GameEffect.h"
#include "Map.h"
#include "ObjMgr.h"
#include "OrnamentList.h"
#include "SceneData.h"
#include "ScriptData.h"
#include "Wingman.h"

namespace TARN {

SceneMgr::SceneMgr() = default;

SceneMgr::~SceneMgr() { freeRes(); }

void SceneMgr::loadRes(int level, bool& loading)
{
    if (!loading) return;
    // A load of another level than the one half loaded starts over.
    if (m_loadStep != 0 && level != m_loadLevel) m_loadStep = 0;
    m_loadLevel = level;
    bool stay = false;
    switch (m_loadStep) {
        case 0:
            freeRes();
            m_sceneData = new SceneData(level);
            break;
        case 10:
            m_scriptData = new ScriptData(level);
            break;
        case 20:
            m_map = new Map(level);
            break;
        case 30: {
            bool busy = true;
            Singleton<AnimMgr>::getInstance()->loadRes(level, busy);
            stay = busy;
            break;
        }
        case 40:
            // The progress marker runs to the map's right end, or to a role-5 boss made next.
            CGame::getInstance()->levelEndX = m_map ? float(std::max(m_map->getWidth(), 960)) : 960.0f;
            if (ObjMgr* objs = CGame::getInstance()->objMgr) {
                objs->initActor();
                objs->sortActor();
            }
            // Missiles are made during the battle; their trail is read now, not in a frame.
            if (m_sceneData && m_sceneData->getRecord(1)) CMissile::prepareTrail();
            break;
        case 50:
            if (ObjMgr* objs = CGame::getInstance()->objMgr) objs->sortActor();
            break;
        default:
            break;
    }
    if (!stay) ++m_loadStep;
    if (m_loadStep > 50) {
        m_loadStep = 0;
        loading = false;
    }
}

// The objects point into the scene data and the animations, so they go first. Whatever
// outlives the level (the wingman, the gun, effects, obstacles, projectiles, drops) lets go of
// the objects and players of this level here, whatever the next level holds.
void SceneMgr::freeRes()
{
    // While the game itself is being destroyed the object manager frees its own objects.
    CGame* game = CGame::hasInstance() ? CGame::getInstance() : nullptr;
    if (game) {
        Singleton<CParticleList>::getInstance()->clearList(PARTICLE_OWNER_ALL);
        Singleton<CDropList>::getInstance()->clearAll();
        Singleton<OrnamentList>::getInstance()->destoryAll();
        GameEffect* fx = Singleton<GameEffect>::getInstance();
        fx->game_ClearAllScreenEffect();
        fx->game_ClearEffect();
        if (Wingman::curWingman) Wingman::curWingman->Wingman_Reset();
        if (CTransmitter::curTransmitter) CTransmitter::curTransmitter->Transmitter_Reset();
    }
    if (game && game->objMgr) {
        game->objMgr->releaseContainer();
        game->objMgr->releaseHero();
    }
    delete m_sceneData;
    m_sceneData = nullptr;
    delete m_map;
    m_map = nullptr;
    delete m_scriptData;
    m_scriptData = nullptr;
    Singleton<AnimMgr>::getInstance()->freeRes();
}

}  // namespace TARN
