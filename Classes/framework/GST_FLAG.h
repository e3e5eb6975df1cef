// Screen numbers.
#pragma once

#include <cstdint>

namespace TARN {

// Numbers the screens from 0 to 24, with 0 for none. The values are written out, so a name added
// in between does not shift the others.
enum GST_FLAG : int32_t {
    GST_NONE = 0,
    GST_LOGO = 1,
    GST_MAIN_MENU = 2,
    GST_LOAD = 3,
    GST_RUN = 4,
    GST_SCRIPT = 5,
    GST_SCRIPT_DLG = 6,
    GST_RESULT = 7,
    GST_SEL_PLANE = 8,
    GST_HELP = 9,
    GST_MUSIC = 10,
    GST_ABOUT = 11,
    GST_SYSTEM = 12,
    GST_RANKING = 13,
    GST_PASS = 14,
    GST_PAUSE = 15,
    GST_OVER = 16,
    GST_CG = 17,
    GST_SHOP = 18,
    GST_SEL_LEVEL = 19,
    GST_QUESTION = 20,
    GST_FIRST_MAIN_MENU = 21,
    GST_ACHIEVEMENT = 22,
    GST_SEL_BOSS_LEVEL = 23,
    GST_BOSS_SHOP = 24,
};

}  // namespace TARN
