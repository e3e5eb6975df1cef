#include "CGame.h"

#include <cstdio>
#include <string>

#include "GameState.h"

namespace TARN {

namespace {

void putValue(std::string& out, int64_t v) { out += ' '; out += std::to_string(v); }
void putValue(std::string& out, int32_t v) { putValue(out, int64_t(v)); }
void putValue(std::string& out, int16_t v) { putValue(out, int64_t(v)); }
void putValue(std::string& out, bool v) { putValue(out, int64_t(v ? 1 : 0)); }
void putValue(std::string& out, float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, " %.6g", double(v));
    out += buf;
}

template <class... Ts>
void put(std::string& out, const char* name, Ts... values)
{
    out += name;
    (putValue(out, values), ...);
    out += '\n';
}

template <class T>
void putArray(std::string& out, const char* name, const T* values, int count)
{
    out += name;
    for (int i = 0; i < count; ++i) putValue(out, values[i]);
    out += '\n';
}

}  // namespace

std::string CGame::dumpRecord() const
{
    std::string out;
    put(out, "preStateFlag", preStateFlag);
    put(out, "curLevelId", curLevelId);
    put(out, "preLevelId", preLevelId);
    putArray(out, "scriptVars", scriptVars, scriptVars ? 100 : 0);
    put(out, "globalData", globalData ? 1 : 0);
    put(out, "gameData", gameData ? 1 : 0);
    put(out, "particleData", particleData ? 1 : 0);
    put(out, "uiData", uiData ? 1 : 0);
    put(out, "sceneMgr", sceneMgr ? 1 : 0);
    put(out, "objMgr", objMgr ? 1 : 0);
    put(out, "cgStringCount", cgStringCount);
    putArray(out, "sdkSwitches", sdkSwitches, 11);
    putArray(out, "whileLineX", whileLineX, 7);
    put(out, "effectsVolume", effectsVolume);
    put(out, "musicVolume", musicVolume);
    put(out, "curPlaneId", curPlaneId);
    put(out, "bombItem", bombItem);
    put(out, "pendingHeroX", pendingHeroX);
    put(out, "pendingHeroY", pendingHeroY);
    put(out, "prevTouchPoint", prevTouchPoint.x, prevTouchPoint.y);
    put(out, "aimPoint", aimPoint.x, aimPoint.y);
    put(out, "heroFacing", heroFacing);
    put(out, "wingmanActionId", wingmanActionId);
    put(out, "recordValue16", recordValue16);
    put(out, "recordValue17", recordValue17);
    putArray(out, "recordValues30", recordValues30, 5);
    put(out, "scriptDlgFrames", scriptDlgFrames);
    put(out, "planeChoice", planeChoice);
    put(out, "wingmanOn", wingmanOn);
    putArray(out, "itemCooldown", itemCooldown, 4);
    put(out, "skillOn", skillOn);
    put(out, "skillCooldown", skillCooldown);
    put(out, "shieldUpgradeLevel", shieldUpgradeLevel);
    put(out, "wingmanLaserLevel", wingmanLaserLevel);
    put(out, "spareLifeIcons", spareLifeIcons);
    putArray(out, "itemStock", itemStock, 4);
    putArray(out, "itemStockBonus", itemStockBonus, 4);
    put(out, "timeRewardSaved", timeRewardSaved);
    put(out, "timeReward", timeReward);
    put(out, "reserved274", reserved274);
    put(out, "coins", coins);
    put(out, "energy", energy);
    put(out, "score", score);
    put(out, "levelScore", levelScore);
    put(out, "levelCoins", levelCoins);
    put(out, "scoreRank", scoreRank);
    putArray(out, "highScores", highScores, 8);
    putArray(out, "levelOpen", levelOpen, 24);
    putArray(out, "achievementState", achievementState, 15);
    put(out, "effectsOn", effectsOn);
    put(out, "musicOn", musicOn);
    put(out, "difficulty", difficulty);
    put(out, "levelKills", levelKills);
    put(out, "killsType35", killsType35);
    put(out, "killsType30", killsType30);
    put(out, "rushCount", rushCount);
    put(out, "objectsCreated", objectsCreated);
    put(out, "weaponUpgradeLevel", weaponUpgradeLevel);
    put(out, "rushFrames", rushFrames);
    put(out, "overlayAlpha", overlayAlpha);
    putArray(out, "levelCleared", levelCleared, 24);
    putArray(out, "planeOwned", planeOwned, 2);
    putArray(out, "planeUpgradeLevel", planeUpgradeLevel, 3);
    putArray(out, "secondSkillUnlocked", secondSkillUnlocked, 3);
    put(out, "warningFrames", warningFrames);
    put(out, "reserved438", reserved438);
    putArray(out, "questionReward", questionReward, 7);
    put(out, "battleTimeCounter", battleTimeCounter);
    put(out, "questionSeed", questionSeed);
    put(out, "emitterRefresh", emitterRefresh);
    put(out, "upgradeCounter468", upgradeCounter468);
    put(out, "shieldPickups", shieldPickups);
    put(out, "armourUpgradeLevel", armourUpgradeLevel);
    put(out, "wingUpgradeLevel", wingUpgradeLevel);
    put(out, "lifeCount", lifeCount);
    put(out, "crystalBonus", crystalBonus);
    put(out, "shieldHits", shieldHits);
    put(out, "crystalizePending", crystalizePending);
    put(out, "scriptDlgWorldRuns", scriptDlgWorldRuns);
    put(out, "comboTimer", comboTimer);
    put(out, "comboKills", comboKills);
    put(out, "comboShown", comboShown);
    put(out, "dialogPending", dialogPending);
    put(out, "bombsUsed", bombsUsed);
    put(out, "freeSkills", freeSkills);
    put(out, "reserved4a6", reserved4a6);
    put(out, "skillSwitchLatch", skillSwitchLatch);
    put(out, "reserved4a8", reserved4a8);
    put(out, "signInPending", signInPending);
    put(out, "lastSignInDate", lastSignInDate);
    put(out, "signInStreak", signInStreak);
    put(out, "lotteryTickets", lotteryTickets);
    put(out, "signInCount", signInCount);
    put(out, "shopVisits", shopVisits);
    put(out, "crazyClickPending", crazyClickPending);
    put(out, "operationMode", operationMode);
    put(out, "reserved4d2", reserved4d2);
    put(out, "dailyGiftDate", dailyGiftDate);
    putArray(out, "giftState", giftState, 3);
    putArray(out, "giftUnlockDate", giftUnlockDate, 3);
    putArray(out, "giftUnlocked", giftUnlocked, 3);
    put(out, "signInDay", signInDay);
    put(out, "anim44Gate", anim44Gate);
    put(out, "shopStartTab", shopStartTab);
    put(out, "resumeMusicOnTouch", resumeMusicOnTouch);
    put(out, "bombRequest", bombRequest);
    put(out, "altEmitterMode", altEmitterMode);
    put(out, "reserved514", reserved514);
    put(out, "item0Uses", item0Uses);
    put(out, "transmitterStop", transmitterStop);
    put(out, "invincibleEndFlag", invincibleEndFlag);
    put(out, "scriptMusicSet", scriptMusicSet);
    put(out, "drawScaleX", drawScaleX);
    put(out, "drawScaleY", drawScaleY);
    put(out, "touchScaleY", touchScaleY);
    put(out, "touchScaleX", touchScaleX);
    put(out, "heroProperty12", heroProperty12);
    put(out, "recordValue13", recordValue13);
    put(out, "recordValue14", recordValue14);
    put(out, "recordValue15", recordValue15);
    put(out, "wingmanWeaponKind", wingmanWeaponKind);
    put(out, "bgMusicId", bgMusicId);
    put(out, "heroScore", heroScore);
    put(out, "recordLevel", recordLevel);
    put(out, "systemOverBattle", systemOverBattle);
    put(out, "reserved580", reserved580);
    put(out, "reserved584", reserved584);
    put(out, "heroFireReady", heroFireReady);
    put(out, "levelStartTime", levelStartTime);
    put(out, "teachingStep", teachingStep);
    put(out, "savedMapSpeedX", savedMapSpeedX);
    put(out, "savedCameraSpeedX", savedCameraSpeedX);
    put(out, "secondSkillOn", secondSkillOn);
    putArray(out, "skillCharge", skillCharge, 6);
    put(out, "comboScale", comboScale);
    put(out, "comboScaleShrinking", comboScaleShrinking);
    put(out, "levelEndX", levelEndX);
    put(out, "foreverMode", foreverMode);
    put(out, "firstMenuVisit", firstMenuVisit);
    put(out, "teachingCounter", teachingCounter);
    put(out, "dailyGiftPending", dailyGiftPending);
    putArray(out, "touchIds", touchIds, touchIds ? 2 : 0);
    put(out, "lotteryBlocked", lotteryBlocked);
    put(out, "tutorialRun", tutorialRun);
    put(out, "lotteryPickups", lotteryPickups);
    put(out, "mainMenuVisits", mainMenuVisits);
    put(out, "lotteryOpens", lotteryOpens);
    put(out, "imgNum1", imgNum1 ? 1 : 0);
    put(out, "imgShuziss", imgShuziss ? 1 : 0);
    put(out, "imgNum4", imgNum4 ? 1 : 0);
    put(out, "imgRankingNum", imgRankingNum ? 1 : 0);
    put(out, "imgLittleNum", imgLittleNum ? 1 : 0);
    put(out, "imgKillNum", imgKillNum ? 1 : 0);
    put(out, "imgLevelNum", imgLevelNum ? 1 : 0);
    put(out, "imgGold", imgGold ? 1 : 0);
    put(out, "aimRotate", aimRotate.pivotX, aimRotate.pivotY, aimRotate.angle);
    put(out, "imgBlueGroove", imgBlueGroove ? 1 : 0);
    put(out, "imgRedGroove", imgRedGroove ? 1 : 0);
    put(out, "imgClip", imgClip ? 1 : 0);
    put(out, "imgBossHp", imgBossHp ? 1 : 0);
    put(out, "sprNlp", sprNlp ? 1 : 0);
    put(out, "sprMf", sprMf ? 1 : 0);
    put(out, "sprHl", sprHl ? 1 : 0);
    put(out, "sprMr", sprMr ? 1 : 0);
    put(out, "shopScrollA", shopScrollA);
    put(out, "shopScrollB", shopScrollB);
    put(out, "energyMax", energyMax);
    put(out, "curState", int32_t(getCurStateFlag()));
    put(out, "pendingStateFlag", pendingStateFlag);
    put(out, "textLabel", textLabel ? 1 : 0);
    return out;
}

}  // namespace TARN
