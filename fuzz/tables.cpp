// The game tables "0.gameres" (animation groups and class records), "1.gameres" (particle
// tables), "2.gameres" (goods, growth and drops) and the scene tables "3.gameres", "4.gameres".
#include "AnimMgr.h"
#include "Animation.h"
#include "CGame.h"
#include "FuzzKinds.h"
#include "GameData.h"
#include "GlobalData.h"
#include "ParticleData.h"
#include "SceneData.h"
#include "Singleton.h"

using namespace TARN;

namespace {
CGame* game() { return CGame::getInstance(); }

void freshGlobal()
{
    // The old object goes first, then the animation manager and the sheet array, and the new
    // GlobalData is built last: clearing them after its constructor would wipe whatever it had put
    // there.
    delete game()->globalData;
    Singleton<AnimMgr>::destroyInstance();
    Animation::setAniMLGs(nullptr, 0);
    game()->globalData = new GlobalData();
}
void useGlobal()
{
    freshGlobal();
    // With m_classCount 3 the ids asked for run from -1 to 4, so both ends of the range are
    // crossed.
    for (int c = -1; c <= game()->globalData->m_classCount + 1; ++c) game()->globalData->checkClassFlag(int16_t(c), 1);
    fuzz::runLevel(5);
}
void freshParticles()
{
    delete game()->particleData;
    game()->particleData = new ParticleData();
}
void useParticles()
{
    freshParticles();
    // Taken after freshParticles, because that call deletes the object an earlier pointer would
    // refer to.
    ParticleData* p = game()->particleData;
    for (int r = -1; r <= p->getEmitterRowCount(); ++r) p->getEmitterRow(r);
    for (int r = -1; r <= p->getParticleRowCount(); ++r) p->getParticleRow(r);
    for (int r = -1; r <= p->getPathCount(); ++r) p->getPath(r);
    for (int r = -1; r <= p->getPathAtomCount(); ++r) p->getPathAtom(r);
    fuzz::runLevel(20);
}
void freshGameData()
{
    delete game()->gameData;
    game()->gameData = new GameData();
}
void useGameData()
{
    freshGameData();
    GameData* g = game()->gameData;
    // The column loop includes -1 and ROLE_GROW_COLUMNS itself, one step outside a zero-based row
    // on each side.
    for (int role = -1; role < 8; ++role)
        for (int c = -1; c <= GameData::ROLE_GROW_COLUMNS; ++c) g->getRoleGrow(role, c);
    for (int k = -1; k <= g->getGoodsCount() + 1; ++k) g->getGoodsAction(k);
    fuzz::runLevel(10);
}
void useScene()
{
    SceneData scene(0);
    for (int r = -1; r <= scene.m_objRecordCount; ++r) {
        scene.getRecord(r);
        scene.getRecordLength(r);
    }
    fuzz::runLevel(5);
}

// The third member is the function that rebuilds the object its row replaces in the game. The
// scene rows have none, as useScene keeps its SceneData in a local variable.
const fuzz::Kind kKinds[] = {
    {"GameRes/0.gameres", useGlobal, freshGlobal},     {"GameRes/1.gameres", useParticles, freshParticles},
    {"GameRes/2.gameres", useGameData, freshGameData}, {"GameRes/3.gameres", useScene, nullptr},
    {"GameRes/4.gameres", useScene, nullptr},
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::runKind(kKinds, data, size); }
