// The demo pack's tables and managers installed in the global record, as Init_Game leaves
// them, with a headless engine to draw on; every object and level is freed after each test.
#pragma once

#include <list>
#include <vector>

#include "AnimMgr.h"
#include "CDropList.h"
#include "CGame.h"
#include "CParticleList.h"
#include "CTransmitter.h"
#include "Camera.h"
#include "GameData.h"
#include "GameEffect.h"
#include "GameReset.h"
#include "GlobalData.h"
#include "HeadlessEngine.h"
#include "ObjMgr.h"
#include "OrnamentList.h"
#include "ParticleData.h"
#include "SceneMgr.h"
#include "Wingman.h"
#include "XOBJ.h"

class WorldGame : public testsupport::HeadlessEngine {
protected:
    void SetUp() override
    {
        HeadlessEngine::SetUp();
        game = TARN::CGame::getInstance();
        game->drawScaleX = game->drawScaleY = 1.0f;
        game->foreverMode = false;
        game->teachingStep = -1;
        game->warningFrames = 0;
        game->resetLevelCounters();
        game->itemCooldown[0] = 0;
        game->pendingHeroX = game->pendingHeroY = -1;
        // Init_Game makes the script system values; the level scripts read and write them.
        m_oldScriptVars = game->scriptVars;
        game->scriptVars = new int16_t[100]();
        testsupport::clearSharedLists();
        testsupport::makeManagers();
        cam = testsupport::resetCamera();
    }
    void TearDown() override
    {
        // Projectiles and drops point at the objects and tables freed below.
        testsupport::clearSharedLists();
        testsupport::freeManagers();
        Singleton<TARN::AnimMgr>::getInstance()->freeRes();
        testsupport::destroyGunAndWingman();
        delete[] game->scriptVars;
        game->scriptVars = m_oldScriptVars;
        HeadlessEngine::TearDown();
    }

    // A record of 34 values with the usual fields; the test keeps it alive.
    std::vector<int16_t>& record(int cls, int actor, int flag, int x, int y)
    {
        m_records.emplace_back(34, 0);
        std::vector<int16_t>& r = m_records.back();
        r[TARN::COBJ_DAT_CLASS] = int16_t(cls);
        r[TARN::COBJ_DAT_ACTORID] = int16_t(actor);
        r[TARN::COBJ_DAT_FLAG] = int16_t(flag);
        r[TARN::COBJ_DAT_SCRIPT] = -1;
        r[TARN::COBJ_DAT_ANIID] = -1;
        r[TARN::COBJ_DAT_ACTION] = -1;
        r[TARN::COBJ_DAT_X] = int16_t(x);
        r[TARN::COBJ_DAT_Y] = int16_t(y);
        return r;
    }

    TARN::CGame* game = nullptr;
    TARN::Camera* cam = nullptr;
    std::list<std::vector<int16_t>> m_records;
    int16_t* m_oldScriptVars = nullptr;
};
