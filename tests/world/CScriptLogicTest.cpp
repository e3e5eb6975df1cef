// The level-script interpreter over demo level 0: triggers, conditions, the entry pointer and
// every conduct, with stub screens standing for the battle and the script screens.
#include <gtest/gtest.h>

#include <functional>

#include "CHero.h"
#include "DArray.h"
#include "Map.h"
#include "ScriptBytes.h"
#include "ScriptScreenFixture.h"
#include "engine/Clock.h"

using namespace TARN;
using namespace scriptbytes;

// Each test packs script bytes into level 0, gives a probe object a script number and lets
// checkScriptCondition decide whether an entry fires. A firing entry sets the probe's
// m_bScriptRun, makes it the interpreter's m_runObj and requests GST_SCRIPT. The test then calls
// executeScript itself: true means the conducts have ended, false means a conduct such as a talk
// is waiting for its screen.
class CScriptLogicTest : public ScriptScreenTest {
protected:
    // One script of one entry that always fires, run by one executeScript call.
    bool runConducts(const Bytes& conductBytes, ProbeObj** runner = nullptr)
    {
        // Trigger kind 4 with an empty condition list holds at once, so what a test sees
        // afterwards comes from the conducts alone.
        installScripts({{{condition(4, {}), conductBytes}}});
        ProbeObj* o = probe(CLASS_ID_TRIGGER, 90, 0);
        if (runner) *runner = o;
        // The check must come before executeScript, because it is what makes the probe the runner.
        // The helper leaves m_runObj and the requested state as they are, so tests that call it in
        // a loop reset both after each round.
        CScriptLogic::checkScriptCondition(o);
        EXPECT_EQ(o->m_bScriptRun, 1);
        return CScriptLogic::executeScript();
    }
};

// ---- Triggers and conditions ----

TEST_F(CScriptLogicTest, TriggerKinds)
{
    // The offsets show how nearness is measured: 20 + 27 = 47 is near and 24 + 24 = 48 is not, so
    // the two offsets are added. As straight lines both would be about 34 long and could not be
    // told apart by a limit of 48.
    struct Case {
        const char* name;
        int trigger;
        int aiid;
        float dx, dy;  // object position relative to the craft
        bool objDying, heroDying;
        bool fires;
    } cases[] = {
        {"0 near by distance", 0, CLASS_ID_ENEMY, 20, 27, false, false, true},
        {"0 distance 48 is not near", 0, CLASS_ID_ENEMY, 24, 24, false, false, false},
        {"0 trigger rectangle holds the craft", 0, CLASS_ID_TRIGGER, 500, 500, false, false, true},
        {"1 never", 1, CLASS_ID_ENEMY, 0, 0, false, false, false},
        {"2 craft dying", 2, CLASS_ID_ENEMY, 400, 0, false, true, true},
        {"2 craft alive", 2, CLASS_ID_ENEMY, 400, 0, false, false, false},
        {"3 object dying", 3, CLASS_ID_BOSS, 400, 0, true, false, true},
        {"3 object alive", 3, CLASS_ID_BOSS, 400, 0, false, false, false},
        {"4 always", 4, CLASS_ID_ENEMY, 400, 0, false, false, true},
        {"5 far away", 5, CLASS_ID_ENEMY, 400, 0, false, false, true},
        {"5 near", 5, CLASS_ID_ENEMY, 10, 10, false, false, false},
    };
    XOBJ* h = hero();
    ASSERT_NE(h, nullptr);
    // The fractions are there for the rectangle case, which depends on the position being cut and
    // not rounded: 300.7 rounded would be 301.
    h->m_x = 300.7f;
    h->m_y = 400.2f;
    int actor = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        installScripts({{{condition(c.trigger, {}), conducts({})}}});
        // A new probe with its own actor number for each case starts with a clean entry pointer
        // and flags, so no case inherits the previous one's progress.
        ProbeObj* o = probe(c.aiid, actor++, 0, h->m_x + c.dx, h->m_y + c.dy);
        // The rectangle is read with the craft's position cut to whole units: 300, 400.
        o->m_dat[COBJ_DAT_RECT] = 350;
        // Slots 2 and 3 hold exactly the craft's cut position, so the rectangle case also needs
        // those edges to count as inside. Enemies get the same numbers, yet the enemy at distance
        // 48 must not fire: only the trigger class reads them as a rectangle.
        o->m_dat[COBJ_DAT_RECT + 1] = 420;
        o->m_dat[COBJ_DAT_RECT + 2] = 300;
        o->m_dat[COBJ_DAT_RECT + 3] = 400;
        if (c.objDying) o->cobj_setFlag(COBJ_FLAG_DYING);
        if (c.heroDying) h->cobj_setFlag(COBJ_FLAG_DYING);
        CScriptLogic::checkScriptCondition(o);
        // The craft is shared by all cases, unlike the probes, so its dying flag has to go before
        // the next case, or "2 craft alive" would fire.
        h->cobj_clearFlag(COBJ_FLAG_DYING);
        EXPECT_EQ(o->m_bScriptRun, c.fires ? 1 : 0);
        EXPECT_EQ(pending(), c.fires ? GST_SCRIPT : GST_RUN);
        if (c.fires) {
            EXPECT_EQ(script()->m_runObj, o);
            EXPECT_EQ(script()->m_retState, GST_RUN);
            EXPECT_TRUE(CScriptLogic::executeScript());  // no conducts: ended
            script()->m_runObj = nullptr;
            // Without this reset the GST_SCRIPT request would stay pending and the next case that
            // must not fire would fail its check for GST_RUN.
            game->pendingStateFlag = GST_RUN;
        }
    }
}

// A condition is a trigger kind followed by a list of comparisons that must all hold. Trigger 4 is
// used throughout, so the list alone decides. Comparisons name a value index, an operator and an
// operand, and value 7 is 5: operator 0 with operand 4 holds as 5 > 4, but with operand 5 it
// fails.
TEST_F(CScriptLogicTest, ConditionLists)
{
    struct Case {
        const char* name;
        Bytes cond;
        bool fires;
    } cases[] = {
        {"no conditions", condition(4, {}), true},
        {"equal holds", condition(4, {cmp(7, 2, 5)}), true},
        {"every operator", condition(4, {cmp(7, 0, 4), cmp(7, 1, 5), cmp(7, 3, 5), cmp(7, 4, 6), cmp(7, 5, 0)}), true},
        {"greater fails", condition(4, {cmp(7, 0, 5)}), false},
        {"unknown operator is false", condition(4, {cmp(7, 6, 5)}), false},
        {"negative value", condition(4, {cmp(8, 2, -3)}), true},
        // The second comparison would hold: the first failure ends the reading.
        {"first failure decides", condition(4, {cmp(7, 2, 99), cmp(7, 2, 5)}), false},
        {"unused ids consume their widths",
         condition(4, {cat({b(5), b(1), b(1)}), cat({b(6), w(1), w(2), b(3), w(4)}), cmp(7, 2, 5)}), true},
        {"ids above the table have no parameters", condition(4, {b(40), cmp(7, 2, 5)}), true},
        {"value index beyond 99 is ignored", condition(4, {cmp(100, 2, 1), cmp(-1, 2, 1), cmp(7, 2, 5)}), true},
    };
    // Written straight into the array, not through conduct 16, because setting value 7 by script
    // would also act on the craft. The negative value 8 checks that operands are read with their
    // sign.
    game->scriptVars[7] = 5;
    game->scriptVars[8] = -3;
    int actor = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases end with cmp(7, 2, 5), which holds only if the reader stands at the right
        // byte. An id whose parameters were read one byte short or long would shift that last
        // comparison and spoil the result.
        installScripts({{{c.cond, conducts({})}}});
        ProbeObj* o = probe(CLASS_ID_ENEMY, actor++, 0);
        CScriptLogic::checkScriptCondition(o);
        EXPECT_EQ(o->m_bScriptRun, c.fires ? 1 : 0);
        if (c.fires) {
            CScriptLogic::executeScript();
            script()->m_runObj = nullptr;
        }
    }
}

// m_scriptCur is the entry that fired last and m_scriptEntry the one the next scan starts from. A
// scan runs from there to the end of the list and does not wrap within the same frame.
TEST_F(CScriptLogicTest, EntryPointerSequence)
{
    // Entry 0 fires while value 0 is 0, entry 1 never, entry 2 while value 0 is 1.
    installScripts({{{condition(4, {cmp(0, 2, 0)}), conducts({})},
                     {condition(1, {}), conducts({})},
                     {condition(4, {cmp(0, 2, 1)}), conducts({})}}});
    ProbeObj* o = probe(CLASS_ID_ENEMY, 100, 0);
    auto frame = [&]() {
        // The run flag is cleared first so that a 1 after the check can only come from this
        // frame's scan.
        o->m_bScriptRun = 0;
        CScriptLogic::checkScriptCondition(o);
        const bool fired = o->m_bScriptRun == 1;
        if (fired) {
            EXPECT_TRUE(CScriptLogic::executeScript());
            script()->m_runObj = nullptr;
        }
        return fired;
    };
    EXPECT_TRUE(frame());
    EXPECT_EQ(o->m_scriptCur, 0);
    EXPECT_EQ(o->m_scriptEntry, 1);
    // The pointer is at 1 here, so entry 0 is not tried in this frame although its condition still
    // holds.
    EXPECT_FALSE(frame());  // entries 1 and 2 fail: the scan starts over next time
    EXPECT_EQ(o->m_scriptEntry, 0);
    EXPECT_TRUE(frame());  // entry 0 again: it fires as long as its condition holds
    game->scriptVars[0] = 1;
    // The scan starts at entry 1 again, since entry 0 fired in the frame before. Entry 1 never
    // fires and entry 2 now holds, so one frame is enough to reach it.
    EXPECT_TRUE(frame());
    EXPECT_EQ(o->m_scriptCur, 2);
    EXPECT_EQ(o->m_scriptEntry, 0);  // (2 + 1) mod 3
    // Starting from 0, the scan passes entry 0, whose value is now 1, and entry 1, and fires entry
    // 2 once more.
    EXPECT_TRUE(frame());
    EXPECT_EQ(o->m_scriptCur, 2);
}

// Only script 0 exists in the installed level, so the numbers 1, 7 and 32767 all lie past the end.
// They must be turned away by a check on the number before the script is looked up.
TEST_F(CScriptLogicTest, ScriptsBeyondTheLevelAndObjectsWithoutOneAreIgnored)
{
    installScripts({{{condition(4, {}), conducts({})}}});
    for (int s : {1, 7, 32767}) {
        ProbeObj* o = probe(CLASS_ID_ENEMY, 100 + s % 50, s);
        CScriptLogic::checkScriptCondition(o);
        EXPECT_EQ(o->m_bScriptRun, 0) << s;
    }
    installScripts({{}});  // a script with no entries never fires
    ProbeObj* empty = probe(CLASS_ID_ENEMY, 99, 0);
    CScriptLogic::checkScriptCondition(empty);
    EXPECT_EQ(empty->m_bScriptRun, 0);
    EXPECT_EQ(pending(), GST_RUN);
}

// There is one interpreter for all objects, with a single m_runObj. If a second object could start
// an entry while the first one waits in a talk, it would replace the runner and the rest of the
// first entry would be lost.
TEST_F(CScriptLogicTest, NoSecondEntryStartsWhileOneRuns)
{
    installScripts({{{condition(4, {}), conducts({talk(), setValue(20, 1, 1)})}},
                    {{condition(4, {}), conducts({setValue(21, 1, 1)})}}});
    ProbeObj* first = probe(CLASS_ID_ENEMY, 100, 0);
    ProbeObj* second = probe(CLASS_ID_ENEMY, 101, 1);
    CScriptLogic::checkScriptCondition(first);
    CScriptLogic::checkScriptCondition(second);  // same frame
    EXPECT_EQ(second->m_bScriptRun, 0);
    EXPECT_EQ(script()->m_runObj, first);
    // The talk suspends the entry: executeScript returns false and the value after it is not set
    // yet. The next call, once the dialogue state is current, carries on behind the talk.
    EXPECT_FALSE(CScriptLogic::executeScript());  // the talk
    becomeCurrent(GST_SCRIPT_DLG);
    CScriptLogic::checkScriptCondition(second);  // the dialogue's moving world
    EXPECT_EQ(second->m_bScriptRun, 0);
    EXPECT_EQ(pending(), GST_SCRIPT_DLG);
    EXPECT_TRUE(CScriptLogic::executeScript());
    // Value 20 is set by the conduct after the talk, so it proves that the entry went on from
    // where it stopped.
    EXPECT_EQ(game->scriptVars[20], 1);
    EXPECT_FALSE(CScriptLogic::isScriptRunning());
    CScriptLogic::checkScriptCondition(second);
    EXPECT_EQ(second->m_bScriptRun, 1);
}

// An entry can be left half done when another screen takes the game back to the battle. The next
// condition check, even for another object, then requests GST_SCRIPT again instead of starting
// something new.
TEST_F(CScriptLogicTest, AnInterruptedEntryResumesWhenTheBattleRunsAgain)
{
    installScripts({{{condition(4, {}), conducts({talk(), setValue(20, 1, 1)})}}, {{condition(4, {}), conducts({})}}});
    ProbeObj* runner = probe(CLASS_ID_ENEMY, 100, 0);
    ProbeObj* other = probe(CLASS_ID_ENEMY, 101, 1);
    CScriptLogic::checkScriptCondition(runner);
    EXPECT_FALSE(CScriptLogic::executeScript());
    // The pause took over and went back to the battle (here: the upgrade screen's way back).
    becomeCurrent(GST_RUN);
    CScriptLogic::checkScriptCondition(other);
    EXPECT_EQ(other->m_bScriptRun, 0);
    EXPECT_EQ(pending(), GST_SCRIPT);
    // A request already made in the frame (the pause button) is not replaced.
    becomeCurrent(GST_RUN);
    // Requests share one pending state, so asking for GST_SCRIPT here would swallow the pause. The
    // unfinished entry has to wait for a later frame.
    game->SetState(GST_PAUSE);
    CScriptLogic::checkScriptCondition(other);
    EXPECT_EQ(pending(), GST_PAUSE);
}

// ---- Conducts ----

TEST_F(CScriptLogicTest, ConductsConsumeTheirWidthsAndAct)
{
    // Each case runs its conducts and then a sentinel that sets value 50 to 7: the sentinel runs
    // only when every conduct consumed exactly its parameter bytes.
    using Make = std::function<std::vector<Bytes>(int actor)>;
    using Check = std::function<void(CScriptLogicTest&, ProbeObj * target)>;
    // make gets the target's actor number, so the conducts can address it. check looks at the
    // result and is null where only the parameter widths matter.
    struct Case {
        const char* name;
        Make make;
        Check check;
    };
    const Case cases[] = {
        {"0 role state",
         [](int a) {
             // Only the 4 may reach the object as a state. The two nines are further parameters
             // that must be consumed without showing up as states.
             return std::vector<Bytes>{cat({b(0), w(a), w(4), w(9), b(9)})};
         },
         [](CScriptLogicTest&, ProbeObj* o) { EXPECT_EQ(o->states, std::vector<int>{4}); }},
        {"0 state -1 does nothing",
         [](int a) {
             return std::vector<Bytes>{cat({b(0), w(a), w(-1), w(0), b(0)})};
         },
         [](CScriptLogicTest&, ProbeObj* o) { EXPECT_TRUE(o->states.empty()); }},
        {"0 unknown actor",
         [](int) {
             // Targets are numbered from 1001 and the runner is 90, so no probe made here answers
             // to 999. The conduct must then read its parameters and do nothing.
             return std::vector<Bytes>{cat({b(0), w(999), w(4), w(0), b(0)})};
         },
         nullptr},
        {"1 move role",
         [](int) {
             return std::vector<Bytes>{cat({b(1), w(1), w(2), w(3), w(4), w(5), w(6), w(7)})};
         },
         nullptr},
        {"5 role action without a player",
         [](int a) {
             return std::vector<Bytes>{cat({b(5), w(a), b(2), b(0), b(0), b(0)})};
         },
         nullptr},
        {"6 add",
         [](int a) {
             // The parameters are property index, mode, amount and actor. Mode 0 adds, so 100 - 30
             // = 70, while mode 1 in the next case sets.
             return std::vector<Bytes>{cat({b(6), w(1), b(0), w(-30), w(a)})};
         },
         [](CScriptLogicTest&, ProbeObj* o) { EXPECT_EQ(o->m_pro[1], 70); }},
        {"6 set the last property",
         [](int a) {
             return std::vector<Bytes>{cat({b(6), w(14), b(1), w(5), w(a)})};
         },
         [](CScriptLogicTest&, ProbeObj* o) { EXPECT_EQ(o->m_pro[14], 5); }},
        {"6 index beyond the properties, other mode",
         [](int a) {
             // The target has 15 properties, 0 to 14. Indices 15 and -1 would write outside the
             // array, so they are skipped, and mode 2 changes nothing, which leaves property 1 at
             // 100.
             return std::vector<Bytes>{cat({b(6), w(15), b(1), w(5), w(a)}), cat({b(6), w(-1), b(1), w(5), w(a)}),
                                       cat({b(6), w(1), b(2), w(5), w(a)})};
         },
         [](CScriptLogicTest&, ProbeObj* o) { EXPECT_EQ(o->m_pro[1], 100); }},
        {"13 enable off",
         [](int a) {
             return std::vector<Bytes>{cat({b(13), w(a), b(0)})};
         },
         [](CScriptLogicTest&, ProbeObj* o) { EXPECT_FALSE(o->cobj_checkFlag(COBJ_FLAG_ENABLE)); }},
        {"13 enable on",
         [](int a) {
             // The target starts enabled, so it is switched off first to show that the second
             // conduct sets the flag. The 3 shows that a value other than 1 also means on.
             return std::vector<Bytes>{cat({b(13), w(a), b(0)}), cat({b(13), w(a), b(3)})};
         },
         [](CScriptLogicTest&, ProbeObj* o) { EXPECT_TRUE(o->cobj_checkFlag(COBJ_FLAG_ENABLE)); }},
        {"16 set and add in 16 bits",
         [](int) {
             // Values wrap as signed 16-bit numbers: 32767 + 2 = 32769, and 32769 - 65536 =
             // -32767.
             return std::vector<Bytes>{setValue(30, 1, 32767), setValue(30, 0, 2)};
         },
         [](CScriptLogicTest& t, ProbeObj*) { EXPECT_EQ(t.game->scriptVars[30], -32767); }},
        {"16 camera speed", [](int) { return std::vector<Bytes>{setValue(3, 1, 6)}; },
         [](CScriptLogicTest& t, ProbeObj*) { EXPECT_FLOAT_EQ(t.cam->getSpeedX(), 6); }},
        {"16 map speed", [](int) { return std::vector<Bytes>{setValue(5, 0, -2)}; },
         [](CScriptLogicTest& t, ProbeObj*) { EXPECT_FLOAT_EQ(t.cam->getMapSpeedX(), -2); }},
        {"16 fly in from below", [](int) { return std::vector<Bytes>{setValue(7, 1, 1)}; },
         [](CScriptLogicTest& t, ProbeObj*) {
             // Writing value 7 does more than store a number: it puts the craft into its entering
             // state with shield time. Values 3 and 5 in the cases above likewise reach the camera
             // and map speeds.
             EXPECT_EQ(t.hero()->m_state, HERO_STATE_ENTER_UP);
             EXPECT_GE(t.hero()->m_shieldTime, 100);
         }},
        {"16 index beyond 99",
         [](int) {
             // Writes outside 0 to 99 are dropped, but their parameters are still consumed, so the
             // sentinel behind them is found.
             return std::vector<Bytes>{setValue(100, 1, 3), setValue(-5, 1, 3)};
         },
         nullptr},
        {"17 music",
         [](int) {
             return std::vector<Bytes>{cat({b(17), b(4)})};
         },
         [](CScriptLogicTest& t, ProbeObj*) { EXPECT_EQ(t.game->bgMusicId, 4); }},
        {"18 effect animation",
         [](int) {
             return std::vector<Bytes>{cat({b(18), b(1)})};
         },
         nullptr},
        {"19 music paused",
         [](int) {
             return std::vector<Bytes>{cat({b(19), b(6)})};
         },
         [](CScriptLogicTest& t, ProbeObj*) { EXPECT_EQ(t.game->bgMusicId, 6); }},
        {"20 music",
         [](int) {
             // The first word is the music id. The second is consumed and must not replace it.
             return std::vector<Bytes>{cat({b(20), w(5), w(9)})};
         },
         [](CScriptLogicTest& t, ProbeObj*) { EXPECT_EQ(t.game->bgMusicId, 5); }},
        {"22 camera modes 0 and 5",
         [](int) {
             // 0 and 5 are the accepted modes tried here. Mode 6 is refused when the script is
             // loaded, as the last test of this group shows.
             return std::vector<Bytes>{cat({b(22), b(0), w(1)}), cat({b(22), b(5), w(1)})};
         },
         nullptr},
        {"26",
         [](int) {
             return std::vector<Bytes>{cat({b(26), w(1)})};
         },
         nullptr},
        {"unused conducts",
         [](int) {
             // These run in one list, so a single wrong width among them makes the interpreter
             // take a parameter for an opcode, and the sentinel is missed. Opcode 28 is not among
             // them because the loader refuses it.
             return std::vector<Bytes>{cat({b(3), w(1), w(2), w(3), b(4)}),
                                       cat({b(4), w(1)}),
                                       cat({b(7), b(1), w(2), w(3)}),
                                       cat({b(8), b(1), w(2), w(3)}),
                                       cat({b(9), b(1), w(2), w(3)}),
                                       cat({b(11), w(1), w(2), b(3), w(4)}),
                                       cat({b(12), w(1), w(2), b(3)}),
                                       cat({b(15), w(1), b(2), w(3)}),
                                       cat({b(21), w(1), w(2), w(3)}),
                                       cat({b(23), w(1), w(2), w(3)}),
                                       cat({b(24), w(1)}),
                                       cat({b(25), w(1), w(2)}),
                                       cat({b(27), b(1)}),
                                       cat({b(29), w(1)}),
                                       cat({b(30), w(1)}),
                                       cat({b(31), w(1), w(2), b(3), w(4), b(5), b(6)}),
                                       cat({b(32), w(1), b(2)}),
                                       cat({b(33), w(1)}),
                                       cat({b(34), w(1)})};
         },
         nullptr},
    };
    int actor = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->scriptVars[50] = 0;
        // Script number -1 keeps the target from having a script of its own. The entry is run by
        // the separate probe that runConducts makes.
        ProbeObj* target = probe(CLASS_ID_ENEMY, ++actor, -1);
        target->m_pro = DArray::array_new<int32_t>(15);
        target->m_pro[1] = 100;
        target->cobj_setFlag(COBJ_FLAG_ENABLE);
        std::vector<Bytes> list = c.make(actor);
        // A conduct list opens with one byte giving the number of conducts. The sentinel counts
        // too, or the interpreter would stop just before it.
        Bytes all = {uint8_t(list.size() + 1)};
        for (const Bytes& one : list) all.insert(all.end(), one.begin(), one.end());
        const Bytes sentinel = setValue(50, 1, 7);
        all.insert(all.end(), sentinel.begin(), sentinel.end());
        EXPECT_TRUE(runConducts(all));
        EXPECT_EQ(game->scriptVars[50], 7);
        // None of these conducts may ask for another screen, so the request made by the condition
        // check is still the pending one.
        EXPECT_EQ(pending(), GST_SCRIPT);
        if (c.check) c.check(*this, target);
        script()->m_runObj = nullptr;
        becomeCurrent(GST_RUN);
    }
}

// The conduct turns a map cell into the craft's position at the cell's centre: (column + 0.5) x 32
// across and (row + 0.5) x 32 + 8100 down, each cut to 16 bits.
TEST_F(CScriptLogicTest, MoveCommandNumbers)
{
    Map* map = game->sceneMgr->getMap();
    ASSERT_NE(map, nullptr);
    // The expected numbers are worked out for cells of 32 by 32, so with other map data the test
    // stops here instead of failing on each case.
    ASSERT_EQ(map->getCellWidth(), 32);
    ASSERT_EQ(map->getCellHeight(), 32);
    struct Case {
        int column, row;
        int16_t x, y;
    } cases[] = {
        {3, 2, 112, 8180},  // 3.5 x 32, 2.5 x 32 + 8100
        {0, 0, 16, 8116},
        {-1, -260, -16, -204},        // -0.5 x 32, -259.5 x 32 + 8100
        {2000, 1000, -1520, -25420},  // 64016 and 32016 + 8100 wrap in 16 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // -1 is none of the expected results, so a conduct that stored nothing cannot pass on the
        // numbers of the case before.
        game->pendingHeroX = game->pendingHeroY = -1;
        EXPECT_TRUE(runConducts(conducts({cat({b(2), b(0), w(c.column), w(c.row), b(0)})})));
        EXPECT_EQ(game->pendingHeroX, c.x);
        EXPECT_EQ(game->pendingHeroY, c.y);
        EXPECT_EQ(game->getCurLevelId(), 0);
        script()->m_runObj = nullptr;
        becomeCurrent(GST_RUN);
    }
}

// Mode 2 of conduct 16 draws a number from 0 up to its operand. The check accepts both ends, so 0
// and 10 are each valid here.
TEST_F(CScriptLogicTest, RandomValueStaysWithinItsRange)
{
    // A fixed seed gives the same 200 draws on each run, so a failure can be repeated.
    eng::srand48(12345);
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(runConducts(conducts({setValue(9, 2, 10)})));
        EXPECT_GE(game->scriptVars[9], 0);
        EXPECT_LE(game->scriptVars[9], 10);
        script()->m_runObj = nullptr;
        becomeCurrent(GST_RUN);
    }
}

// What would stop the interpreter never reaches it: the loader refuses the scripts, so the
// object has none to start.
TEST_F(CScriptLogicTest, MalformedEntriesAreRefusedBeforeTheyRun)
{
    // Each case has one fault: a trigger, opcode or camera mode just beyond those accepted, or a
    // list that promises one conduct and ends after the first word of conduct 16.
    struct Case {
        const char* name;
        Bytes cond, conduct;
    } cases[] = {
        {"trigger kind 6", condition(6, {}), conducts({})},
        {"opcode 28", condition(4, {}), conducts({cat({b(28), w(0)})})},
        {"opcode 35", condition(4, {}), conducts({cat({b(35), w(0)})})},
        {"camera mode 6", condition(4, {}), conducts({cat({b(22), b(6), w(0)})})},
        {"conduct cut short", condition(4, {}), cat({b(1), b(16), w(3)})},
    };
    int actor = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TARN::FileBin sd(pack::writeLevelScripts({{{c.cond, c.conduct}}}));
        // The refusal must also leave no usable script behind, which the condition check on the
        // new probe then confirms.
        EXPECT_FALSE(script()->_Script_Load_SD(&sd));
        ProbeObj* o = probe(CLASS_ID_ENEMY, actor++, 0);
        CScriptLogic::checkScriptCondition(o);
        EXPECT_EQ(o->m_bScriptRun, 0);
        EXPECT_FALSE(CScriptLogic::isScriptRunning());
        // With no entry running, executeScript reports "ended", so a caller that waits for true is
        // not held up.
        EXPECT_TRUE(CScriptLogic::executeScript());
    }
}
