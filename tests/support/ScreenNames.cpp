/*
 * Turns a screen number into text by indexing a table, after a range check that sends other
 * numbers to a numeric fallback.
 */
#include "ScreenNames.h"

#include <iterator>

#include "GST_FLAG.h"

namespace testsupport {

namespace {

// The position is the screen number. Slot 0 is null and must stay behind the range check, as no
// std::string can be made from null.
const char* const kNames[] = {
    nullptr,       "ST_LOGO",          "ST_MainMenu",    "ST_LOAD",         "ST_RUN",
    "CST_Script",  "CST_ScriptDlg",    "ST_RESULT",      "GameSelPlane",    "ST_HELP",
    "ST_MUSIC",    "ST_ABOUT",         "ST_SYSTEM",      "ST_RANKING",      "ST_PASS",
    "ST_PAUSE",    "ST_OVER",          "ST_CG",          "ST_SHOP",         "ST_SelLeve",
    "ST_Question", "ST_FristMainMenu", "ST_Achievement", "ST_SelBossLevel", "ST_BossShop",
};
// Catches a missing or extra name, but not two swapped ones.
static_assert(std::size(kNames) == TARN::GST_BOSS_SHOP + 1, "one name per screen");

}  // namespace

std::string screenName(int screen)
{
    if (screen <= TARN::GST_NONE || screen > TARN::GST_BOSS_SHOP) return "screen " + std::to_string(screen);
    return kNames[screen];
}

}  // namespace testsupport
