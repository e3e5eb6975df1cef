// Start-up of the game: the owned tables and managers, the record's start values, the pictures,
// the saved progress and the preloaded sounds. It makes and frees the tables and managers of
// every folder, so it sits in app/, above them all, rather than beside CGame.cpp.
#include "CGame.h"

#include "GameData.h"
#include "GlobalData.h"
#include "ObjMgr.h"
#include "ParticleData.h"
#include "SceneMgr.h"
#include "UIData.h"

#include "G_Image.h"
#include "G_ImageNum.h"
#include "Image.h"
#include "Recorder.h"
#include "SoundPlayer.h"
#include "Tools.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Node.h"

namespace TARN {

void CGame::resetLevelCounters()
{
    battleTimeCounter = 0;
    energy = 0;
    levelScore = 0;
    crystalBonus = false;
    bombsUsed = 0;
    levelKills = 0;
    objectsCreated = 0;
    rushFrames = 0;
    levelCoins = 0;
    teachingCounter = 0;
    lotteryOpens = 0;
    aimPoint.x = 810;
    aimPoint.y = 400;
    if (scriptVars)
        for (int i = 0; i < 100; ++i) scriptVars[i] = 0;
    // The progress marker divides by it; a level without a boss must not keep the last one's.
    levelEndX = 0;
}

void CGame::Init_Game()
{
    // The loading screen clears them for each level; zeroed here too so that nothing reads an
    // indeterminate value before the first level.
    delete[] scriptVars;
    scriptVars = new int16_t[100]();

    setCurLevelId(0);
    pendingStateFlag = GST_NONE;
    preStateFlag = GST_NONE;
    // No screen exists yet, so this only records the pending flag.
    SetState(sdkSwitches[0] == 1 ? GST_LOGO : GST_MAIN_MENU);

    // The global table sizes the animation manager, so it comes first; the others read
    // nothing from each other while they are built.
    if (!globalData) globalData = new GlobalData();        // "0.gameres"
    if (!gameData) gameData = new GameData();              // "2.gameres"
    if (!particleData) particleData = new ParticleData();  // "1.gameres"
    if (!sceneMgr) sceneMgr = new SceneMgr();
    if (!uiData) uiData = new UIData();  // "5.gameres" and the UI animation set
    if (!objMgr) objMgr = new ObjMgr();

    G_ImageNum::initImageNum();

    setStartValues();

    // The shared pictures, each only while its field is still null.
    struct {
        Image** field;
        const char* path;
    } images[] = {{&imgNum1, "num1.gifppic"},
                  {&imgShuziss, "shuziss.gifppic"},
                  {&imgNum4, "num4.gifppic"},
                  {&imgRankingNum, "rankingNum.gifppic"}};
    for (const auto& i : images)
        if (!*i.field) *i.field = new Image(Tools::guiPic(i.path).c_str());
    struct {
        G_Image** field;
        const char* name;
    } pictures[] = {{&imgRedGroove, "redGroove.gifppic"}, {&imgBlueGroove, "blueGroove.gifppic"},
                    {&imgKillNum, "killNum.gifppic"},     {&imgLittleNum, "littleNum.gifppic"},
                    {&imgClip, "clip.gifppic"},           {&imgBossHp, "bossHp.gifppic"},
                    {&imgLevelNum, "levelNum.gifppic"}};
    for (const auto& p : pictures)
        if (!*p.field) *p.field = new G_Image(p.name);
    struct {
        std::shared_ptr<eng::Sprite>* field;
        const char* path;
    } sprites[] = {{&sprNlp, "nlp.gifppic"}, {&sprMf, "mf.gifppic"}, {&sprHl, "hl.gifppic"}, {&sprMr, "mr.gifppic"}};
    for (const auto& sp : sprites) {
        *sp.field = eng::Sprite::create(Tools::guiPic(sp.path));
        if (*sp.field) (*sp.field)->setPosition(480, 270);
    }
    if (!imgGold) imgGold = new G_Image("gold.gifppic");

    // Arrays that the saved progress may overwrite.
    const int32_t stock[4] = {2, 0, 1, 1};
    for (int i = 0; i < 4; ++i) itemStock[i] = stock[i];
    for (int32_t& c : skillCharge) c = 0;

    Recorder::readGameData();

    // Values every run starts with, whatever the saved progress held.
    levelOpen[0] = true;
    shieldHits = 0;
    skillCharge[0] = 60;
    skillCharge[1] = 60;
    planeOwned[0] = 1;
    planeOwned[1] = 1;
    for (int32_t& s : secondSkillUnlocked) s = 1;
    freeSkills = true;

    SoundPlayer* sound = SoundPlayer::getInstance();
    for (int id : {45, 46, 47, 48}) sound->loadBkMusic(id);
    for (int id : {44, 1, 22, 34, 29, 30, 35}) sound->loadEffSound(id);
}

void CGame::setStartValues()
{
    const eng::Director& director = eng::Director::shared();
    touchScaleX = director.frameWidth() / 960.0f;
    touchScaleY = director.frameHeight() / 540.0f;
    levelStartTime = Tools::currentTimeMillis();
    delete[] touchIds;
    touchIds = new int32_t[2]{-1, -1};

    cgStringCount = 0;
    for (float& x : whileLineX) x = 960;
    effectsVolume = 0.5f;
    musicVolume = 0.5f;
    curPlaneId = 5;
    bombItem = 0;
    pendingHeroX = -1;
    pendingHeroY = -1;
    heroFacing = true;
    wingmanOn = true;
    skillOn = false;
    skillCooldown = 10;
    scoreRank = -1;
    effectsOn = true;
    musicOn = true;
    difficulty = 0;
    comboShown = -1;
    crazyClickPending = 1;
    operationMode = true;
    anim44Gate = 30;
    shopStartTab = -1;
    drawScaleX = 1.0f;
    drawScaleY = 1.0f;
    heroProperty12 = 10;
    recordValue13 = 10;
    recordValue15 = 50000;
    bgMusicId = 1;
    teachingStep = -1;
    comboScale = 1.0f;
    comboScaleShrinking = false;
    firstMenuVisit = true;
    lotteryBlocked = true;
    aimRotate = rotateParam(0, 0, 90);
    energyMax = 81;
}

void CGame::releaseOwned()
{
    for (Image** img : {&imgNum1, &imgShuziss, &imgNum4, &imgRankingNum}) {
        delete *img;
        *img = nullptr;
    }
    for (G_Image** img :
         {&imgLittleNum, &imgKillNum, &imgLevelNum, &imgGold, &imgBlueGroove, &imgRedGroove, &imgClip, &imgBossHp}) {
        delete *img;
        *img = nullptr;
    }
    sprNlp.reset();
    sprMf.reset();
    sprHl.reset();
    sprMr.reset();
    // The scene manager frees the level's objects through the object manager, and the objects
    // point into the tables: managers go before the tables they read.
    delete sceneMgr;
    sceneMgr = nullptr;
    delete objMgr;
    objMgr = nullptr;
    delete uiData;
    uiData = nullptr;
    delete particleData;
    particleData = nullptr;
    delete gameData;
    gameData = nullptr;
    delete globalData;
    globalData = nullptr;
}

}  // namespace TARN
