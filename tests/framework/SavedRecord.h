// The saved fields of the global record: filling them with distinct values (the same values
// into an independently built save file) and taking a snapshot to compare.
#pragma once

#include <cstdint>
#include <vector>

#include "CGame.h"
#include "builder/SaveFile.h"

namespace storage_test {

// Every saved field in file order, as numbers.
inline std::vector<long long> savedFields(const TARN::CGame& g) {
    std::vector<long long> v;
    auto add = [&v](long long x) { v.push_back(x); };
    for (int32_t x : g.highScores) add(x);
    add(g.armourUpgradeLevel);
    add(g.wingUpgradeLevel);
    add(g.shieldUpgradeLevel);
    add(g.coins);
    for (int32_t x : g.itemStock) add(x);
    add(g.weaponUpgradeLevel);
    add(g.score);
    for (int i = 0; i < 24; ++i) {
        add(g.levelOpen[i]);
        add(g.levelCleared[i]);
    }
    for (int32_t x : g.skillCharge) add(x);
    for (int32_t x : g.planeUpgradeLevel) add(x);
    for (int32_t x : g.achievementState) add(x);
    for (int32_t x : g.planeOwned) add(x);
    add(g.reserved580);
    add(g.reserved274);
    add(g.timeRewardSaved);
    add(g.freeSkills);
    add(g.reserved4a6);
    for (int32_t x : g.secondSkillUnlocked) add(x);
    for (int32_t x : {g.teachingStep, g.reserved4a8, g.lastSignInDate, g.signInStreak, g.lotteryTickets,
                      g.killsType30, g.killsType35, g.rushCount, g.item0Uses, g.signInCount, g.reserved584})
        add(x);
    add(g.reserved4d2);
    add(g.dailyGiftDate);
    for (int k = 0; k < 3; ++k) {
        add(g.giftState[k]);
        add(g.giftUnlockDate[k]);
        add(g.giftUnlocked[k]);
    }
    add(g.anim44Gate);
    add(g.reserved438);
    return v;
}

// Puts values into every saved field of g and of file, each within what the game can reach
// (so that reading keeps it), and different for different seeds 1 to 99: a ranged value is
// lo + (seed + k) % span for a running k. The wide values differ in every byte from the
// small ones, and the booleans alternate, starting with seed's parity.
inline void fillDistinct(TARN::CGame& g, pack::SaveFile& f, int32_t seed) {
    int32_t k = 0;
    auto in = [&k, seed](int32_t lo, int32_t hi) { return lo + (seed + k++) % (hi - lo + 1); };
    auto num = [&k, seed]() {
        ++k;
        return seed * 10000000 + 0x00010203 * (k % 64) + k;
    };
    bool flag = seed % 2 == 0;
    auto yes = [&flag]() {
        flag = !flag;
        return flag;
    };
    f.highScores.assign(8, 0);
    for (int i = 0; i < 8; ++i) g.highScores[i] = f.highScores[i] = num();
    g.armourUpgradeLevel = f.armourUpgradeLevel = in(0, 3);
    g.wingUpgradeLevel = f.wingUpgradeLevel = in(0, 3);
    g.shieldUpgradeLevel = f.shieldUpgradeLevel = in(0, 3);
    g.coins = f.coins = num();
    for (int i = 0; i < 4; ++i) g.itemStock[i] = f.itemStock[i] = num();
    g.weaponUpgradeLevel = f.weaponUpgradeLevel = in(0, 3);
    g.score = f.score = num();
    f.levels.assign(24, {});
    for (int i = 0; i < 24; ++i) {
        g.levelOpen[i] = f.levels[i].open = yes();
        g.levelCleared[i] = f.levels[i].cleared = in(0, 1);
    }
    for (int i = 0; i < 6; ++i) g.skillCharge[i] = f.skillCharge[i] = in(0, 60);
    for (int i = 0; i < 3; ++i) g.planeUpgradeLevel[i] = f.planeUpgradeLevel[i] = in(0, 2);
    f.achievementState.assign(15, 0);
    for (int i = 0; i < 15; ++i) g.achievementState[i] = f.achievementState[i] = in(0, 2);
    f.planeOwned.assign(2, 0);
    for (int i = 0; i < 2; ++i) g.planeOwned[i] = f.planeOwned[i] = in(0, 1);
    g.reserved580 = f.reserved580 = -num();  // reserved values are kept as they are
    g.reserved274 = f.reserved274 = yes();
    g.timeRewardSaved = 5;  // written as a boolean
    f.timeRewardSaved = true;
    g.freeSkills = f.freeSkills = false;
    g.reserved4a6 = f.reserved4a6 = true;
    for (int i = 0; i < 3; ++i) g.secondSkillUnlocked[i] = f.secondSkillUnlocked[i] = in(0, 1);
    g.teachingStep = f.teachingStep = in(-1, 28);
    g.reserved4a8 = f.reserved4a8 = num();
    g.lastSignInDate = f.lastSignInDate = 20240000 + in(100, 1231);
    g.signInStreak = f.signInStreak = in(0, 5);
    g.lotteryTickets = f.lotteryTickets = num();
    g.killsType30 = f.killsType30 = num();
    g.killsType35 = f.killsType35 = num();
    g.rushCount = f.rushCount = num();
    g.item0Uses = f.item0Uses = num();
    g.signInCount = f.signInCount = num();
    g.reserved584 = f.reserved584 = num();
    g.reserved4d2 = f.reserved4d2 = true;
    g.dailyGiftDate = f.dailyGiftDate = 20230000 + in(100, 1231);
    for (int i = 0; i < 3; ++i) {
        g.giftState[i] = f.giftState[i] = in(0, 2);
        g.giftUnlockDate[i] = f.giftUnlockDate[i] = 20220000 + in(100, 1231);
        g.giftUnlocked[i] = f.giftUnlocked[i] = in(0, 1);
    }
    g.anim44Gate = f.anim44Gate = num();
    g.reserved438 = f.reserved438 = int32_t(0x80000000u + uint32_t(num()));
}

// Puts a snapshot taken by savedFields back into the record.
inline void setSavedFields(TARN::CGame& g, const std::vector<long long>& v) {
    size_t at = 0;
    auto num = [&]() { return at < v.size() ? int32_t(v[at++]) : 0; };
    for (int32_t& x : g.highScores) x = num();
    g.armourUpgradeLevel = num();
    g.wingUpgradeLevel = num();
    g.shieldUpgradeLevel = num();
    g.coins = num();
    for (int32_t& x : g.itemStock) x = num();
    g.weaponUpgradeLevel = num();
    g.score = num();
    for (int i = 0; i < 24; ++i) {
        g.levelOpen[i] = num() != 0;
        g.levelCleared[i] = num();
    }
    for (int32_t& x : g.skillCharge) x = num();
    for (int32_t& x : g.planeUpgradeLevel) x = num();
    for (int32_t& x : g.achievementState) x = num();
    for (int32_t& x : g.planeOwned) x = num();
    g.reserved580 = num();
    g.reserved274 = num() != 0;
    g.timeRewardSaved = num();
    g.freeSkills = num() != 0;
    g.reserved4a6 = num() != 0;
    for (int32_t& x : g.secondSkillUnlocked) x = num();
    for (int32_t* x : {&g.teachingStep, &g.reserved4a8, &g.lastSignInDate, &g.signInStreak, &g.lotteryTickets,
                       &g.killsType30, &g.killsType35, &g.rushCount, &g.item0Uses, &g.signInCount, &g.reserved584})
        *x = num();
    g.reserved4d2 = num() != 0;
    g.dailyGiftDate = num();
    for (int k = 0; k < 3; ++k) {
        g.giftState[k] = num();
        g.giftUnlockDate[k] = num();
        g.giftUnlocked[k] = num();
    }
    g.anim44Gate = num();
    g.reserved438 = num();
}

// Keeps the saved fields of the shared record as they were before a test.
class RecordGuard {
public:
    RecordGuard() : m_game(Singleton<TARN::CGame>::getInstance()), m_saved(savedFields(*m_game)) {}
    ~RecordGuard() { setSavedFields(*m_game, m_saved); }

private:
    TARN::CGame* m_game;
    std::vector<long long> m_saved;
};

}  // namespace storage_test
