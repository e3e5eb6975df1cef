/*
 * Writes saved progress as a bare run of values without tags, so the place of each one depends on
 * everything before it; adding, moving or widening one write shifts all that follow.
 */
#include "SaveFile.h"

#include "ByteWriter.h"

namespace pack {

std::vector<uint8_t> buildSaveFile(const SaveFile& s)
{
    ByteWriter w(true);
    w.i32(int32_t(s.highScores.size()));
    for (int32_t v : s.highScores) w.i32(v);
    w.i32(s.armourUpgradeLevel);
    w.i32(s.wingUpgradeLevel);
    w.i32(s.shieldUpgradeLevel);
    w.i32(s.coins);
    // No count is written for the fixed arrays, so their lengths are part of the format.
    for (int32_t v : s.itemStock) w.i32(v);
    w.i32(s.weaponUpgradeLevel);
    w.i32(s.score);
    w.i32(int32_t(s.levels.size()));
    for (const SaveLevel& l : s.levels) {
        w.boolean(l.open);
        w.i32(l.cleared);
    }
    for (int32_t v : s.skillCharge) w.i32(v);
    for (int32_t v : s.planeUpgradeLevel) w.i32(v);
    w.i32(int32_t(s.achievementState.size()));
    for (int32_t v : s.achievementState) w.i32(v);
    w.i32(int32_t(s.planeOwned.size()));
    for (int32_t v : s.planeOwned) w.i32(v);
    w.i32(s.reserved580);
    w.boolean(s.reserved274);
    w.boolean(s.timeRewardSaved);
    w.boolean(s.freeSkills);
    w.boolean(s.reserved4a6);
    for (int32_t v : s.secondSkillUnlocked) w.i32(v);
    // The order of this list is the order in the file.
    for (int32_t v : {s.teachingStep, s.reserved4a8, s.lastSignInDate, s.signInStreak, s.lotteryTickets, s.killsType30,
                      s.killsType35, s.rushCount, s.item0Uses, s.signInCount, s.reserved584})
        w.i32(v);
    w.boolean(s.reserved4d2);
    w.i32(s.dailyGiftDate);
    // The three arrays are interleaved: all of gift 0's values come before gift 1's.
    for (int g = 0; g < 3; ++g) {
        w.i32(s.giftState[g]);
        w.i32(s.giftUnlockDate[g]);
        w.i32(s.giftUnlocked[g]);
    }
    w.i32(s.anim44Gate);
    w.i32(s.reserved438);
    return w.data();
}

}  // namespace pack
