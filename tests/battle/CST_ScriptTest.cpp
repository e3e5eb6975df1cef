// The scripted-sequence screen running level-script entries: a stopped entry goes on from a
// newly built screen (after the dialogue, the pause or a rebuilt battle), and the screen returns
// to the entry's return screen when it ends.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "CHero.h"
#include "CST_Script.h"
#include "CST_ScriptDlg.h"
#include "ST_RUN.h"
#include "ScriptBytes.h"
#include "ScriptScreenFixture.h"

using namespace TARN;
using namespace scriptbytes;

using CST_ScriptTest = ScriptScreenTest;

TEST_F(CST_ScriptTest, AnEntryWhoseObjectAloneHasAScriptResumesFromTheRebuiltBattle)
{
    // The running object is never tested while it runs, so no script check can resume it.
    installScripts({{{condition(4, {cmp(0, 2, 0)}), conducts({talk(), setValue(0, 1, 1)})}}});
    ProbeObj* runner = probe(CLASS_ID_ENEMY, 100, 0);
    CScriptLogic::checkScriptCondition(runner);
    becomeCurrent(GST_SCRIPT);
    EXPECT_FALSE(CScriptLogic::executeScript());  // the talk, whose screen the pause replaced
    // Pause, upgrade screen, battle: the battle hands back to the sequence before anything moves.
    cam->setSpeedX(5);
    const float left = cam->getCameraLeft();
    enter<ST_RUN>(GST_RUN);
    m_screen->logic();
    EXPECT_EQ(pending(), GST_SCRIPT);
    EXPECT_FLOAT_EQ(cam->getCameraLeft(), left);
    enter<CST_Script>(GST_SCRIPT);
    m_screen->logic();
    EXPECT_EQ(game->scriptVars[0], 1);
    EXPECT_EQ(runner->m_bScriptRun, 0);
    EXPECT_EQ(pending(), GST_RUN);
    // Nothing runs any more: the battle frame goes on as usual.
    enter<ST_RUN>(GST_RUN);
    m_screen->logic();
    EXPECT_EQ(pending(), GST_RUN);
    EXPECT_FLOAT_EQ(cam->getCameraLeft(), left + 5);
}

TEST_F(CST_ScriptTest, StoppingConductsAndResumption)
{
    struct Case {
        const char* name;
        Bytes conduct;
        int request;  // the screen the conduct asks for
        std::function<void(CST_ScriptTest&)> check;
        // A jump whose loading screen was cut off (by the pause) asks for it again instead.
        int resumed = GST_RUN;
    } cases[] = {
        {"10 talk", cat({b(10), b(3), w(-2), b(1), w(13), w(4)}), GST_SCRIPT_DLG,
         [](CST_ScriptTest& t) {
             ScriptData* d = t.script();
             EXPECT_EQ(d->m_talkParam0, 3);
             EXPECT_EQ(d->m_talkParam1, -2);
             EXPECT_EQ(d->m_talkSide, 1);
             EXPECT_EQ(d->m_speaker, 12);
             EXPECT_EQ(d->m_textIndex, 4);
         }},
        {"16 value 2: level end with the bonus", setValue(2, 0, 1), GST_SCRIPT,
         [](CST_ScriptTest& t) {
             EXPECT_EQ(t.hero()->m_state, HERO_STATE_LEVEL_CLEAR);
             EXPECT_EQ(t.game->crazyClickPending, 2);
             EXPECT_EQ(t.game->scriptVars[2], 1);
         }},
        {"16 value 4: level end", setValue(4, 1, 9), GST_SCRIPT,
         [](CST_ScriptTest& t) {
             EXPECT_EQ(t.hero()->m_state, HERO_STATE_LEVEL_CLEAR);
             EXPECT_EQ(t.game->crazyClickPending, 1);
         }},
        {"2 move to another level", cat({b(2), b(5), w(3), w(2), b(0)}), GST_LOAD,
         [](CST_ScriptTest& t) { EXPECT_EQ(t.game->getCurLevelId(), 5); }, GST_LOAD},
    };
    int actor = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->crazyClickPending = 1;
        game->setCurLevelId(0);
        hero()->setState(HERO_STATE_NORMAL);
        installScripts({{{condition(4, {}), conducts({setValue(40, 1, 1), c.conduct, setValue(41, 1, 1)})}}});
        ProbeObj* o = probe(CLASS_ID_ENEMY, actor++, 0);
        CScriptLogic::checkScriptCondition(o);
        becomeCurrent(GST_SCRIPT);
        EXPECT_FALSE(CScriptLogic::executeScript());
        EXPECT_EQ(pending(), c.request);
        EXPECT_EQ(game->scriptVars[40], 1);
        EXPECT_EQ(game->scriptVars[41], 0);
        EXPECT_EQ(script()->m_conductRun, 2);
        c.check(*this);
        // The next call, also from a newly built sequence screen, goes on after the stop.
        enter<CST_Script>(GST_SCRIPT);
        m_screen->logic();
        const bool goesOn = c.resumed == GST_RUN;
        EXPECT_EQ(game->scriptVars[41], goesOn ? 1 : 0);
        EXPECT_EQ(o->m_bScriptRun, goesOn ? 0 : 1);
        EXPECT_EQ(script()->m_runObj, goesOn ? nullptr : o);
        EXPECT_EQ(pending(), c.resumed);
        std::memset(game->scriptVars, 0, 100 * sizeof(int16_t));
        becomeCurrent(GST_RUN);
    }
}

TEST_F(CST_ScriptTest, ATalkAsTheLastConductEndsTheEntryAfterTheDialogue)
{
    installScripts({{{condition(4, {}), conducts({setValue(40, 1, 1), talk()})}}}, {{{}, "abc"}});
    ProbeObj* o = probe(CLASS_ID_ENEMY, 100, 0);
    CScriptLogic::checkScriptCondition(o);
    EXPECT_EQ(pending(), GST_SCRIPT);
    enter<CST_Script>(GST_SCRIPT);
    m_screen->logic();
    EXPECT_EQ(pending(), GST_SCRIPT_DLG);
    enter<CST_ScriptDlg>(GST_SCRIPT_DLG);
    int frames = 0;
    while (pending() == GST_SCRIPT_DLG && frames < 200) {
        m_screen->logic();
        ++frames;
    }
    EXPECT_EQ(frames, 92);
    EXPECT_EQ(pending(), GST_SCRIPT);
    // The rebuilt sequence screen finds the entry ended at its first call.
    enter<CST_Script>(GST_SCRIPT);
    m_screen->logic();
    EXPECT_EQ(pending(), GST_RUN);
    EXPECT_EQ(o->m_bScriptRun, 0);
    EXPECT_FALSE(CScriptLogic::isScriptRunning());
    EXPECT_EQ(game->scriptVars[40], 1);
}

TEST_F(CST_ScriptTest, StateConductEndsTheEntryWithItsReturnScreen)
{
    installScripts({{{condition(4, {}), conducts({cat({b(14), b(GST_MUSIC)}), setValue(41, 1, 1)})}},
                    {{condition(4, {}), conducts({cat({b(14), b(0)}), cat({b(14), b(99)})})}},
                    {{condition(4, {}), conducts({cat({b(14), b(200)})})}},
                    {{condition(4, {}), conducts({cat({b(14), b(GST_SCRIPT_DLG)})})}}});
    ProbeObj* o = probe(CLASS_ID_ENEMY, 100, 0);
    CScriptLogic::checkScriptCondition(o);
    enter<CST_Script>(GST_SCRIPT);
    m_screen->logic();
    EXPECT_EQ(script()->m_retState, GST_MUSIC);
    EXPECT_EQ(game->scriptVars[41], 0);  // the conduct after the state command never runs
    EXPECT_EQ(pending(), GST_MUSIC);
    EXPECT_EQ(o->m_bScriptRun, 0);

    // A screen number the factory does not know keeps the return screen.
    becomeCurrent(GST_RUN);
    ProbeObj* bad = probe(CLASS_ID_ENEMY, 101, 2);
    CScriptLogic::checkScriptCondition(bad);
    enter<CST_Script>(GST_SCRIPT);
    m_screen->logic();
    EXPECT_EQ(pending(), GST_RUN);

    // The dialogue comes back to the sequence screen with nothing left to run: returning to it
    // would hand the two screens to each other for ever.
    becomeCurrent(GST_RUN);
    ProbeObj* talkBack = probe(CLASS_ID_ENEMY, 102, 3);
    CScriptLogic::checkScriptCondition(talkBack);
    enter<CST_Script>(GST_SCRIPT);
    m_screen->logic();
    EXPECT_EQ(pending(), GST_RUN);
}
