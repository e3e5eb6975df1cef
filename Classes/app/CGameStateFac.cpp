/*
 * Maps a state flag to a newly allocated screen object. The switch is the one place here that ties
 * a GST_FLAG value to its class, so a new screen needs both its include and its case. Each
 * constructor is handed the flag that selected it. A flag without a case falls out of the switch
 * and ends at the hard assert below.
 */
#include "CGameStateFac.h"

#include "CST_Script.h"
#include "CST_ScriptDlg.h"
#include "GameSelPlane.h"
#include "ST_ABOUT.h"
#include "ST_Achievement.h"
#include "ST_BossShop.h"
#include "ST_CG.h"
#include "ST_FristMainMenu.h"
#include "ST_HELP.h"
#include "ST_LOAD.h"
#include "ST_LOGO.h"
#include "ST_MUSIC.h"
#include "ST_MainMenu.h"
#include "ST_OVER.h"
#include "ST_PASS.h"
#include "ST_PAUSE.h"
#include "ST_Question.h"
#include "ST_RANKING.h"
#include "ST_RESULT.h"
#include "ST_RUN.h"
#include "ST_SHOP.h"
#include "ST_SYSTEM.h"
#include "ST_SelBossLevel.h"
#include "ST_SelLeve.h"
#include "engine/Log.h"

namespace TARN {

// Allocates a new object on every call, even for a flag built before, and keeps no pointer to it.
// The caller therefore has to take charge of the result and free it.
GameState* CGameStateFac::CreateState(GST_FLAG flag)
{
    switch (flag) {
        case GST_LOGO:
            return new ST_LOGO(flag);
        case GST_MAIN_MENU:
            return new ST_MainMenu(flag);
        case GST_LOAD:
            return new ST_LOAD(flag);
        case GST_RUN:
            return new ST_RUN(flag);
        case GST_SCRIPT:
            return new CST_Script(flag);
        case GST_SCRIPT_DLG:
            return new CST_ScriptDlg(flag);
        case GST_RESULT:
            return new ST_RESULT(flag);
        case GST_SEL_PLANE:
            return new GameSelPlane(flag);
        case GST_HELP:
            return new ST_HELP(flag);
        case GST_MUSIC:
            return new ST_MUSIC(flag);
        case GST_ABOUT:
            return new ST_ABOUT(flag);
        case GST_SYSTEM:
            return new ST_SYSTEM(flag);
        case GST_RANKING:
            return new ST_RANKING(flag);
        case GST_PASS:
            return new ST_PASS(flag);
        case GST_PAUSE:
            return new ST_PAUSE(flag);
        case GST_OVER:
            return new ST_OVER(flag);
        case GST_CG:
            return new ST_CG(flag);
        case GST_SHOP:
            return new ST_SHOP(flag);
        case GST_SEL_LEVEL:
            return new ST_SelLeve(flag);
        case GST_QUESTION:
            return new ST_Question(flag);
        case GST_FIRST_MAIN_MENU:
            return new ST_FristMainMenu(flag);
        case GST_ACHIEVEMENT:
            return new ST_Achievement(flag);
        case GST_SEL_BOSS_LEVEL:
            return new ST_SelBossLevel(flag);
        case GST_BOSS_SHOP:
            return new ST_BossShop(flag);
        default:
            // GST_NONE has no case either. It means that no screen is pending, so it must be
            // filtered out before this call.
            break;
    }
    // A screen number nobody can build is a programming error; the message keeps the form the
    // crash reports have always had.
    eng::hardAssert("false", "jni/../../Classes/Classes/GameStateFac",
                    "static TARN::GameState* TARN::CGameStateFac::CreateState(TARN::GST_FLAG)", 83);
}

}  // namespace TARN
