#include "SceneMgr.h"

#include "AnimMgr.h"
#include "CGame.h"
#include "Map.h"
#include "ObjMgr.h"
#include "SceneData.h"
#include "ScriptData.h"

namespace TARN {

SceneMgr::SceneMgr() = default;

SceneMgr::~SceneMgr() { freeRes(); }

void SceneMgr::loadRes(int level, bool& loading) {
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
        case 10: m_scriptData = new ScriptData(level); break;
        case 20: m_map = new Map(level); break;
        case 30: {
            bool busy = true;
            Singleton<AnimMgr>::getInstance()->loadRes(level, busy);
            stay = busy;
            break;
        }
        case 40:
            if (ObjMgr* objs = CGame::getInstance()->objMgr) {
                objs->initActor();
                objs->sortActor();
            }
            break;
        case 50:
            if (ObjMgr* objs = CGame::getInstance()->objMgr) objs->sortActor();
            break;
        default: break;
    }
    if (!stay) ++m_loadStep;
    if (m_loadStep > 50) {
        m_loadStep = 0;
        loading = false;
    }
}

// The objects point into the scene data and the animations, so they go first.
void SceneMgr::freeRes() {
    // While the game itself is being destroyed the object manager frees its own objects.
    CGame* game = CGame::hasInstance() ? CGame::getInstance() : nullptr;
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
