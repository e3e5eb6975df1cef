// A battle world for the craft, its gun, wingman and drops on the headless engine over the
// demo pack: the game record, a camera at the start of the world, level 0's scene data,
// particle tables built from readable rows, a hero made by the object factory, and a log of
// every shot and clearing of projectiles. The craft's art is loaded only when a test asks.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "AnimMgr.h"
#include "AnimPlayer.h"
#include "CDropGoods.h"
#include "CDropList.h"
#include "CGame.h"
#include "CHero.h"
#include "CParticleList.h"
#include "CTransmitter.h"
#include "Camera.h"
#include "DArray.h"
#include "FileBin.h"
#include "GameData.h"
#include "GameReset.h"
#include "HeadlessEngine.h"
#include "ObjFac.h"
#include "ObjMgr.h"
#include "ParticleData.h"
#include "Popup_CrazyClick.h"
#include "Popup_Lottery.h"
#include "SceneData.h"
#include "SceneMgr.h"
#include "Wingman.h"
#include "builder/ParticleTables.h"
#include "engine/Clock.h"

struct HeroShot {
    int frame;
    TARN::XOBJ* host;
    int particleRow;
    int source;
};

class HeroWorldTest : public testsupport::HeadlessEngine {
protected:
    // Emitter row r fires particle row 1000 + r every 3 frames unless a test says otherwise.
    // No such particle row exists, so the projectile list makes nothing; the log sees the shot.
    static pack::EntryTable defaultEmitters()
    {
        pack::EntryTable t(143);
        for (int r = 0; r < 143; ++r) t[size_t(r)] = {{int16_t(1000 + r), 3, 0, 0}};
        return t;
    }

    void SetUp() override
    {
        testsupport::HeadlessEngine::SetUp();
        eng::srand48(1234);
        // Shared lists outlive tests: start from empty ones whatever ran before.
        Singleton<TARN::CDropList>::getInstance()->clearAll();
        Singleton<TARN::CParticleList>::getInstance()->clearList(TARN::PARTICLE_OWNER_ALL);
        g = TARN::CGame::getInstance();
        resetRecord();
        cam = testsupport::resetCamera();
        m_oldObjMgr = g->objMgr;
        m_oldSceneMgr = g->sceneMgr;
        m_oldParticles = g->particleData;
        g->objMgr = new TARN::ObjMgr();
        g->sceneMgr = new TARN::SceneMgr();
        // The demo pack's goods table: which goods kinds are crystals.
        m_ownGameData = !g->gameData;
        if (m_ownGameData) g->gameData = new TARN::GameData();
        bool loading = true;
        g->sceneMgr->loadRes(0, loading);  // step 0: empty scene data for level 0
        setEmitters(defaultEmitters());
        TARN::CTransmitter::s_shotObserver = [this](TARN::XOBJ* host, int row, int src) {
            shots.push_back({frame, host, row, src});
        };
        TARN::CTransmitter::s_clearObserver = [this](int side) { clears.push_back(side); };
        TARN::Popup_CrazyClick::getShared()->setPopup(false);
        TARN::Popup_Lottery::getShared()->setPopup(false);
    }

    void TearDown() override
    {
        Singleton<TARN::CDropList>::getInstance()->clearAll();
        Singleton<TARN::CParticleList>::getInstance()->clearList(TARN::PARTICLE_OWNER_ALL);
        TARN::CTransmitter::s_shotObserver = nullptr;
        TARN::CTransmitter::s_clearObserver = nullptr;
        // The scene manager frees the objects through the object manager, so it goes first.
        delete g->sceneMgr;
        g->sceneMgr = nullptr;
        delete g->objMgr;
        g->objMgr = nullptr;
        testsupport::destroyGunAndWingman();
        delete g->particleData;
        if (m_ownGameData) {
            delete g->gameData;
            g->gameData = nullptr;
        }
        g->objMgr = m_oldObjMgr;
        g->sceneMgr = m_oldSceneMgr;
        g->particleData = m_oldParticles;
        TARN::Popup_CrazyClick::getShared()->setPopup(false);
        TARN::Popup_Lottery::getShared()->setPopup(false);
        cam->setSpeedX(0);
        cam->setMapSpeedX(0);
        TARN::AnimMgr::getInstance()->freeRes();
        testsupport::HeadlessEngine::TearDown();
    }

    // The craft, effect, wingman and goods animations of the demo pack.
    void loadHeroArt()
    {
        TARN::AnimMgr* anim = TARN::AnimMgr::getInstance();
        anim->resetAnimArrSize(128);
        anim->resetAnimMlgSize(128);
        for (int id : {1, 2, 4, 5, 6, 7}) anim->LoadByID(id);
    }

    void resetRecord()
    {
        g->resetLevelCounters();
        g->curPlaneId = 5;
        g->setCurLevelId(1);
        g->drawScaleX = 1;
        g->drawScaleY = 1;
        g->planeChoice = 0;
        g->armourUpgradeLevel = 0;
        g->heroProperty12 = 10;
        g->teachingStep = 28;
        g->tutorialRun = false;
        g->shieldHits = 0;
        g->shieldUpgradeLevel = 0;
        g->wingmanOn = false;
        g->wingmanWeaponKind = 0;
        g->wingmanLaserLevel = 0;
        g->skillOn = false;
        g->skillCooldown = 0;
        g->secondSkillOn = false;
        g->freeSkills = false;
        g->skillSwitchLatch = false;
        for (int32_t& c : g->skillCharge) c = 0;
        g->heroFireReady = false;
        g->emitterRefresh = false;
        g->bombRequest = false;
        g->bombItem = 0;
        g->crazyClickPending = 0;
        for (int32_t& c : g->levelCleared) c = 0;
        g->effectsOn = false;
        g->energyMax = 81;
        g->rushCount = 0;
        g->coins = 0;
        g->lifeCount = 0;
        g->shieldPickups = 0;
        g->lotteryTickets = 0;
        g->lotteryBlocked = false;
        g->lotteryPickups = 0;
        g->anim44Gate = 0;
        g->heroScore = 0;
        g->wingUpgradeLevel = 0;
        g->weaponUpgradeLevel = 0;
        g->savedCameraSpeedX = 0;
        g->savedMapSpeedX = 0;
        g->scriptDlgWorldRuns = false;
        for (int32_t& c : g->sdkSwitches) c = 0;
        for (int32_t& c : g->itemStock) c = 0;
        for (int32_t& c : g->itemStockBonus) c = 0;
        for (int32_t& c : g->planeUpgradeLevel) c = 0;
        g->aimPoint = TARN::GamePoint();
        g->wingmanActionId = 0;
        g->pendingStateFlag = 0;
    }

    void setEmitters(const pack::EntryTable& emitters)
    {
        pack::ParticleTables t;
        t.emitters = emitters;
        TARN::FileBin file(pack::writeParticleTables(t));
        delete g->particleData;
        g->particleData = new TARN::ParticleData(&file);
    }

    // The level's hero, made the way the level loader makes it; missile interval in [21].
    TARN::CHero* makeHero(int missileInterval = 100)
    {
        g->objMgr->releaseHero();
        m_record.assign(TARN::SceneData::MIN_RECORD_VALUES, 0);
        m_record[TARN::COBJ_DAT_ACTORID] = 0;
        m_record[TARN::COBJ_DAT_FLAG] = TARN::COBJ_FLAG_ENABLE | TARN::COBJ_FLAG_ALIVE;
        m_record[TARN::COBJ_DAT_ANIID] = 5;
        m_record[TARN::COBJ_DAT_X] = 0;
        m_record[TARN::COBJ_DAT_Y] = 435;
        m_record[TARN::COBJ_DAT_PATH] = int16_t(missileInterval);
        auto* hero = static_cast<TARN::CHero*>(TARN::ObjFac::createByDat(m_record.data(), TARN::CLASS_ID_HERO));
        g->objMgr->m_hero = hero;
        return hero;
    }

    // A hero in flight at (x, y).
    TARN::CHero* flyingHero(float x = 400, float y = 300)
    {
        TARN::CHero* h = makeHero();
        h->setState(TARN::HERO_STATE_NORMAL);
        h->m_x = x;
        h->m_y = y;
        h->m_vx = 0;
        h->m_vy = 0;
        return h;
    }

    TARN::SceneData* scene() const { return g->sceneMgr->getSceneData(); }

    std::vector<int> shotFrames(int particleRow) const
    {
        std::vector<int> out;
        for (const HeroShot& s : shots)
            if (s.particleRow == particleRow) out.push_back(s.frame);
        return out;
    }

    TARN::CGame* g = nullptr;
    TARN::Camera* cam = nullptr;
    std::vector<HeroShot> shots;
    std::vector<int> clears;
    int frame = 0;

private:
    std::vector<int16_t> m_record;
    TARN::ObjMgr* m_oldObjMgr = nullptr;
    TARN::SceneMgr* m_oldSceneMgr = nullptr;
    TARN::ParticleData* m_oldParticles = nullptr;
    bool m_ownGameData = false;
};
