// The saved fields of the global record: filling them with distinct values (the same values
// into an independently built save file) and taking a snapshot to compare.
#pragma once

#include <cstdint>
#include <vector>

#include "CGame.h"
#include "SaveItems.h"
#include "builder/SaveFile.h"

namespace storage_test {

// Every saved field as numbers, in the order of the save's item table.
inline std::vector<long long> savedFields(TARN::CGame& g)
{
    const TARN::save::Values v = TARN::save::valuesOf(g);
    return std::vector<long long>(v.begin(), v.end());
}

// Puts values into every saved field of g and of file, each within what the game can reach
// (so that reading keeps it), and different for different seeds 1 to 99: a ranged value is
// lo + (seed + k) % span for a running k. The wide values differ in every byte from the
// small ones, and the booleans alternate, starting with seed's parity.
inline void fillDistinct(TARN::CGame& g, pack::SaveFile& f, int32_t seed)
{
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
inline void setSavedFields(TARN::CGame& g, const std::vector<long long>& v)
{
    TARN::save::Values values;
    for (long long x : v) values.push_back(int32_t(x));
    TARN::save::putValues(g, values);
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
