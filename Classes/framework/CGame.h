// The root layer: frame loop, screen machine, input routing, and the global game record that
// every subsystem reads and writes directly.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "GST_FLAG.h"
#include "Singleton.h"
#include "engine/Node.h"
#include "rotateParam.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

namespace TARN {

class GameState;
class GlobalData;
class GameData;
class ParticleData;
class UIData;
class SceneMgr;
class ObjMgr;
class Image;
class G_Image;

struct GamePoint {
    float x = 0;
    float y = 0;
};

class CGame : public eng::Layer, public Singleton<CGame> {
public:
    CGame();
    ~CGame() override;

    virtual GST_FLAG getPreStateFlag() const { return GST_FLAG(preStateFlag); }
    virtual int16_t getCurLevelId() const { return curLevelId; }
    virtual void setCurLevelId(int16_t id);
    virtual int16_t getPreLevelId() const { return preLevelId; }

    void Init_Game();
    // The record's battle counters as a level load starts them: times, energy, score, kills,
    // coins, the aim point and the script values. The loading screen and the test fixtures use it.
    void resetLevelCounters();

    // The engine's per-frame draw callback.
    void draw() override;
    void drawFrame();

    void SetState(GST_FLAG flag);
    void _tryToChangeState();
    // GST_NONE while there is no screen (before the first frame and while one is being built).
    GST_FLAG getCurStateFlag() const;
    GameState* getCurState() const { return curState; }

    void touchesBegan(eng::TouchSet* touches) override;
    void touchesMoved(eng::TouchSet* touches) override;
    void touchesEnded(eng::TouchSet* touches) override;
    void touchesCancelled(eng::TouchSet* touches) override;
    void backKeyPressed() override;
    void menuKeyPressed() override {}

    void Play_Sound_BG(int type);
    void logicWhileLine();
    void paintWhileLine();

    // Text labels on the layer; the text is GB2312.
    void DrawString(const char* text, int x, int y, const uint8_t* colour, int fontSize,
                    const char* fontName);
    void DrawStringInBlock(const char* text, const int* block, const uint8_t* colour, int fontSize,
                           const char* fontName);
    void ClearString();
    void ClearCGString();

    // Stores the platform switches from a text of digits: character i gives switch i as its code
    // minus '0'; a shorter text leaves the later switches as they are. Safe on any thread and
    // before CGame exists: only integers are written.
    static void storeSwitches(const char* text);

    // Every field of the record as "name value..." lines, arrays in index order.
    std::string dumpRecord() const;

    // Called each time the factory has built a screen (the host's --trace).
    static std::function<void(GST_FLAG)> onStateBuilt;

    // ---- The global game record ----
    int32_t preStateFlag{};
    int16_t curLevelId{};
    int16_t preLevelId{};
    int16_t* scriptVars{};  // int16[100], owned
    GlobalData* globalData{};
    GameData* gameData{};
    ParticleData* particleData{};
    UIData* uiData{};
    SceneMgr* sceneMgr{};
    ObjMgr* objMgr{};
    int32_t cgStringCount{};
    int32_t sdkSwitches[11]{};
    float whileLineX[7]{};
    float effectsVolume{};
    float musicVolume{};
    int16_t curPlaneId{};
    int16_t bombItem{};
    int16_t pendingHeroX{};
    int16_t pendingHeroY{};
    GamePoint prevTouchPoint{};
    GamePoint aimPoint{};
    bool heroFacing{};
    int16_t wingmanActionId{};
    int32_t recordValue16{};
    int32_t recordValue17{};
    int32_t recordValues30[5]{};
    int16_t scriptDlgFrames{};
    int32_t planeChoice{};
    bool wingmanOn{};
    int32_t itemCooldown[4]{};
    bool skillOn{};
    int32_t skillCooldown{};
    int32_t shieldUpgradeLevel{};
    int32_t wingmanLaserLevel{};
    int32_t spareLifeIcons{};
    int32_t itemStock[4]{};
    int32_t itemStockBonus[4]{};
    int32_t timeRewardSaved{};
    int32_t timeReward{};
    bool reserved274{};
    int32_t coins{};
    int32_t energy{};
    int32_t score{};
    int32_t levelScore{};
    int32_t levelCoins{};
    int32_t scoreRank{};
    int32_t highScores[8]{};
    bool levelOpen[24]{};
    int32_t achievementState[15]{};
    bool effectsOn{};
    bool musicOn{};
    int32_t difficulty{};
    int32_t levelKills{};
    int32_t killsType35{};
    int32_t killsType30{};
    int32_t rushCount{};
    int32_t objectsCreated{};
    int32_t weaponUpgradeLevel{};
    int32_t rushFrames{};
    int32_t overlayAlpha{};
    int32_t levelCleared[24]{};
    int32_t planeOwned[2]{};
    int32_t planeUpgradeLevel[3]{};
    int32_t secondSkillUnlocked[3]{};
    int32_t warningFrames{};
    int32_t reserved438{};
    int32_t questionReward[7]{};
    int32_t battleTimeCounter{};
    int32_t questionSeed{};
    bool emitterRefresh{};
    int32_t upgradeCounter468{};
    int32_t shieldPickups{};
    int32_t armourUpgradeLevel{};
    int32_t wingUpgradeLevel{};
    int32_t lifeCount{};
    bool crystalBonus{};
    int32_t shieldHits{};
    bool crystalizePending{};
    bool scriptDlgWorldRuns{};
    int32_t comboTimer{};
    int32_t comboKills{};
    int32_t comboShown{};
    bool dialogPending{};
    int32_t bombsUsed{};
    bool freeSkills{};
    bool reserved4a6{};
    bool skillSwitchLatch{};
    int32_t reserved4a8{};
    bool signInPending{};
    int32_t lastSignInDate{};
    int32_t signInStreak{};
    // While a new day's advance of the streak waits for its claim, the save holds the streak as
    // the last claim left it, so that a relaunch on the same day advances from it again.
    bool signInUnclaimed{};
    int32_t signInStreakClaimed{};
    int32_t lotteryTickets{};
    int32_t signInCount{};
    int32_t shopVisits{};
    int32_t crazyClickPending{};
    bool operationMode{};
    bool reserved4d2{};
    int32_t dailyGiftDate{};
    int32_t giftState[3]{};
    int32_t giftUnlockDate[3]{};
    int32_t giftUnlocked[3]{};
    int32_t signInDay{};
    int32_t anim44Gate{};
    int32_t shopStartTab{};
    bool resumeMusicOnTouch{};
    bool bombRequest{};
    bool altEmitterMode{};
    int32_t reserved514{};
    int32_t item0Uses{};
    bool transmitterStop{};
    bool invincibleEndFlag{};
    bool scriptMusicSet{};
    float drawScaleX{};
    float drawScaleY{};
    float touchScaleY{};
    float touchScaleX{};
    int32_t heroProperty12{};
    int32_t recordValue13{};
    int32_t recordValue14{};
    int32_t recordValue15{};
    int32_t wingmanWeaponKind{};
    int32_t bgMusicId{};
    int32_t heroScore{};
    int32_t recordLevel{};
    int32_t systemOverBattle{};
    int32_t reserved580{};
    int32_t reserved584{};
    bool heroFireReady{};
    // Milliseconds; 64-bit so that elapsed times stay right however long the clock has run.
    int64_t levelStartTime{};
    int32_t teachingStep{};
    int32_t savedMapSpeedX{};
    int32_t savedCameraSpeedX{};
    bool secondSkillOn{};
    int32_t skillCharge[6]{};
    float comboScale{};
    // 0 while the combo number's pop grows, 1 while it shrinks back.
    bool comboScaleShrinking{};
    float levelEndX{};
    bool foreverMode{};
    bool firstMenuVisit{};
    int32_t teachingCounter{};
    bool dailyGiftPending{};
    int32_t* touchIds{};  // int32[2], owned
    bool lotteryBlocked{};
    bool tutorialRun{};
    int32_t lotteryPickups{};
    int32_t mainMenuVisits{};
    int32_t lotteryOpens{};
    Image* imgNum1{};
    Image* imgShuziss{};
    Image* imgNum4{};
    Image* imgRankingNum{};
    G_Image* imgLittleNum{};
    G_Image* imgKillNum{};
    G_Image* imgLevelNum{};
    G_Image* imgGold{};
    rotateParam aimRotate{};
    G_Image* imgBlueGroove{};
    G_Image* imgRedGroove{};
    G_Image* imgClip{};
    G_Image* imgBossHp{};
    std::shared_ptr<eng::Sprite> sprNlp{};
    std::shared_ptr<eng::Sprite> sprMf{};
    std::shared_ptr<eng::Sprite> sprHl{};
    std::shared_ptr<eng::Sprite> sprMr{};
    int32_t shopScrollA{};
    int32_t shopScrollB{};
    int32_t energyMax{};
    GameState* curState{};  // owned
    int32_t pendingStateFlag{};
    eng::Label* textLabel{};  // held by the layer while shown

private:
    void setStartValues();     // Init_Game's start values, before the saved progress is read
    void releaseOwned();       // the objects and pictures Init_Game made
    GameState* buildState(GST_FLAG flag);
};

}  // namespace TARN
