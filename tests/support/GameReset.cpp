/*
 * Builds and frees the objects that hang off the one CGame record, and puts back state kept in
 * other singletons. makeManagers overwrites the record's pointers without looking at their old
 * values, so each call needs a freeManagers before the next. The list, camera and gun helpers
 * don't touch those pointers themselves.
 */
#include "GameReset.h"

#include "CDropList.h"
#include "CGame.h"
#include "CParticleList.h"
#include "CTransmitter.h"
#include "Camera.h"
#include "GameData.h"
#include "GameEffect.h"
#include "GlobalData.h"
#include "ObjMgr.h"
#include "OrnamentList.h"
#include "ParticleData.h"
#include "SceneMgr.h"
#include "Singleton.h"
#include "UIData.h"
#include "Wingman.h"

namespace testsupport {

void makeManagers()
{
    TARN::CGame* g = TARN::CGame::getInstance();
    g->globalData = new TARN::GlobalData();
    g->gameData = new TARN::GameData();
    g->particleData = new TARN::ParticleData();
    g->sceneMgr = new TARN::SceneMgr();
    g->uiData = new TARN::UIData();
    g->objMgr = new TARN::ObjMgr();
}

namespace {

// The record never points at a freed object, not even while the next one is freed.
template <class T>
void release(T*& p)
{
    // Deleting null does nothing, so pointers that are already null pass through unchanged and a
    // second freeManagers has no effect.
    delete p;
    p = nullptr;
}

}  // namespace

void freeManagers()
{
    TARN::CGame* g = TARN::CGame::getInstance();
    release(g->sceneMgr);
    // From here on the managers and tables go in the reverse order of their making, with the scene
    // manager taken out of turn above.
    release(g->objMgr);
    release(g->uiData);
    release(g->particleData);
    release(g->gameData);
    release(g->globalData);
}

void clearSharedLists()
{
    Singleton<TARN::CDropList>::getInstance()->clearAll();
    Singleton<TARN::CParticleList>::getInstance()->clearList(TARN::PARTICLE_OWNER_ALL);
    TARN::OrnamentList* obstacles = Singleton<TARN::OrnamentList>::getInstance();
    obstacles->destoryAll();
    obstacles->init(TARN::ORN_TYPE_NONE);
    Singleton<TARN::GameEffect>::getInstance()->game_ClearEffect();
}

TARN::Camera* resetCamera()
{
    TARN::Camera* cam = Singleton<TARN::Camera>::getInstance();
    cam->setSpeedX(0);
    cam->setMapSpeedX(0);
    cam->setPosition(480, 270);
    return cam;
}

void destroyGunAndWingman()
{
    TARN::CTransmitter::destroyInstance();
    TARN::Wingman::destroyInstance();
}

}  // namespace testsupport
