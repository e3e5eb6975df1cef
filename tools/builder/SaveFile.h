// Saved-progress files ("vornhold") for tests: items 1 to 25 in file order, big-endian.
// Counted items take their counts from the vectors, so files with unusual counts can be made.
#pragma once

#include <cstdint>
#include <vector>

namespace pack {

struct SaveLevel {
    bool open = false;
    int32_t cleared = 0;
};

struct SaveFile {
    std::vector<int32_t> highScores = std::vector<int32_t>(8);         // item 1
    int32_t armourUpgradeLevel = 0;                                    // item 2
    int32_t wingUpgradeLevel = 0;                                      // item 3
    int32_t shieldUpgradeLevel = 0;                                    // item 4
    int32_t coins = 0;                                                 // item 5
    int32_t itemStock[4] = {};                                         // item 6
    int32_t weaponUpgradeLevel = 0;                                    // item 7
    int32_t score = 0;                                                 // item 8
    std::vector<SaveLevel> levels = std::vector<SaveLevel>(24);        // item 9
    int32_t skillCharge[6] = {};                                       // item 10
    int32_t planeUpgradeLevel[3] = {};                                 // item 11
    std::vector<int32_t> achievementState = std::vector<int32_t>(15);  // item 12
    std::vector<int32_t> planeOwned = std::vector<int32_t>(2);         // item 13
    int32_t reserved580 = 0;                                           // item 14
    bool reserved274 = false;                                          // item 15
    bool timeRewardSaved = false;                                      // item 16
    bool freeSkills = false;                                           // item 17
    bool reserved4a6 = false;                                          // item 18
    int32_t secondSkillUnlocked[3] = {};                               // item 19
    // item 20, in file order
    int32_t teachingStep = 0, reserved4a8 = 0, lastSignInDate = 0, signInStreak = 0, lotteryTickets = 0,
            killsType30 = 0, killsType35 = 0, rushCount = 0, item0Uses = 0, signInCount = 0, reserved584 = 0;
    bool reserved4d2 = false;                                                 // item 21
    int32_t dailyGiftDate = 0;                                                // item 22
    int32_t giftState[3] = {}, giftUnlockDate[3] = {}, giftUnlocked[3] = {};  // item 23, per gift
    int32_t anim44Gate = 0;                                                   // item 24
    int32_t reserved438 = 0;                                                  // item 25
};

std::vector<uint8_t> buildSaveFile(const SaveFile& save);

}  // namespace pack
