/*
 * Interprets level scripts stored as byte blocks, where each entry pairs a condition block with a
 * conduct block. checkScriptCondition scans an object's entries and hands the first whose trigger
 * and conditions hold to _setScriptRun, which sets the shared read position in ScriptData and
 * requests GST_SCRIPT. executeScript then consumes conducts from that position, returning false
 * where one has to wait, so that a later call goes on with the next. A single entry can run at a
 * time, because the position also serves as the running mark. entryFault walks the same bytes
 * without running them and names the first fault.
 */
#include "CScriptLogic.h"

#include <cmath>
#include <cstdio>

#include "AnimPlayer.h"
#include "CGame.h"
#include "CHero.h"
#include "Camera.h"
#include "DArray.h"
#include "GameEffect.h"
#include "Map.h"
#include "ObjMgr.h"
#include "SceneMgr.h"
#include "ScriptData.h"
#include "SoundPlayer.h"
#include "Tools.h"
#include "XOBJ.h"
#include "engine/Clock.h"
#include "engine/Log.h"

namespace TARN {

// Script and entry whose conducts are being read. endRun leaves them as they are, so they mean
// something only while isScriptRunning() holds.
int CScriptLogic::s_runScript = -1;
int CScriptLogic::s_runEntry = -1;

namespace {

// Parameter widths of every conduct; a conduct consumes all of them, also the ones the game
// does not use, so that the next conduct is read from its own opcode.
const uint8_t kConductWidths[SCR_SCT_LENGTH_1][SCR_SCT_LENGTH_2] = {
    {2, 2, 2, 1},           // 0 role state
    {2, 2, 2, 2, 2, 2, 2},  // 1 move role
    {1, 2, 2, 1},           // 2 move command
    {2, 2, 2, 1},           // 3
    {2},                    // 4
    {2, 1, 1, 1, 1},        // 5 role action
    {2, 1, 2, 2},           // 6 role property
    {1, 2, 2},              // 7
    {1, 2, 2},              // 8
    {1, 2, 2},              // 9
    {1, 2, 1, 2, 2},        // 10 talk
    {2, 2, 1, 2},           // 11
    {2, 2, 1},              // 12
    {2, 1},                 // 13 enable
    {1},                    // 14 system state
    {2, 1, 2},              // 15
    {2, 1, 2},              // 16 system value
    {1},                    // 17 play music
    {1},                    // 18 play effect animation
    {1},                    // 19 stop music
    {2, 2},                 // 20 play music
    {2, 2, 2},              // 21
    {1, 2},                 // 22 camera control
    {2, 2, 2},              // 23
    {2},                    // 24
    {2, 2},                 // 25
    {2},                    // 26
    {1},                    // 27
    {2},                    // 28
    {2},                    // 29
    {2},                    // 30
    {2, 2, 1, 2, 1, 1},     // 31
    {2, 1},                 // 32
    {2},                    // 33
    {2},                    // 34
    {2},                    // 35
};

// Parameter widths in bytes of every condition; the first 0 ends the list. Condition 2 therefore
// takes 2 + 1 + 2 = 5 bytes after its id.
const uint8_t kConditionWidths[SCR_CON_LENGTH_1][SCR_CON_LENGTH_2] = {
    {2, 1, 2}, {2, 1, 2}, {2, 1, 2}, {2}, {2, 1, 2}, {1, 1}, {2, 2, 1, 2}, {2, 2, 1}, {2, 1, 2}, {2, 2},
};

const char* const kConductAssert =
    "conductID >= 0 && conductID < SCR_SCT_LENGTH_1 && paramIndex >= 0 && paramIndex < SCR_SCT_LENGTH_2";
const char* const kConditionAssert =
    "conditionID >= 0 && conditionID < SCR_CON_LENGTH_1 && paramIndex >= 0 && paramIndex < SCR_CON_LENGTH_2";

// Null without a scene manager, so callers test the result before they touch the script.
ScriptData* data()
{
    CGame* g = game();
    return g->sceneMgr ? g->sceneMgr->getScriptData() : nullptr;
}

XOBJ* hero()
{
    ObjMgr* objs = game()->objMgr;
    return objs ? objs->m_hero : nullptr;
}

XOBJ* objectOf(int actorId)
{
    ObjMgr* objs = game()->objMgr;
    return objs ? objs->getObject(actorId) : nullptr;
}

const unsigned char* bytes(const char* block) { return reinterpret_cast<const unsigned char*>(block); }

// -1 for a null object or one without a data row; checkScriptCondition turns negative numbers
// away.
int scriptOf(const XOBJ* obj) { return obj && obj->m_dat ? obj->m_dat[COBJ_DAT_SCRIPT] : -1; }

bool validSystemValue(int index) { return index >= 0 && index < SCR_SYSTEM_VALUES; }

// Opcodes that executeScript runs or skips; any other one is its hard assertion (the level
// loader refuses scripts that hold one).
bool knownOpcode(int op) { return op >= 0 && op < SCR_SCT_LENGTH_1 && op != 28 && op != 35; }

// The state command ends its entry whatever the conduct count says, so entryFault has to stop at
// it as executeScript does.
const int kStateOpcode = 14;
const int kCameraOpcode = 22;
// Camera modes 0 to 5, the range _setCameraCtrl accepts; both have to change together.
const int kCameraModes = 6;
// Trigger kinds 0 to 5, one for each case of the switch in checkScriptCondition.
const int kTriggerKinds = 6;

// Text beyond 127 characters is cut off by snprintf.
template <class... Args>
std::string describe(const char* format, Args... args)
{
    char text[128];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

}  // namespace

// Width in bytes of one parameter, 0 where the conduct has none in that place. Indices outside the
// table are a hard assertion.
int CScriptLogic::conductWidth(int conductID, int paramIndex)
{
    if (!(conductID >= 0 && conductID < SCR_SCT_LENGTH_1 && paramIndex >= 0 && paramIndex < SCR_SCT_LENGTH_2))
        eng::hardAssert(kConductAssert, __FILE__, __func__, __LINE__);
    return kConductWidths[conductID][paramIndex];
}

int CScriptLogic::conditionWidth(int conditionID, int paramIndex)
{
    if (!(conditionID >= 0 && conditionID < SCR_CON_LENGTH_1 && paramIndex >= 0 && paramIndex < SCR_CON_LENGTH_2))
        eng::hardAssert(kConditionAssert, __FILE__, __func__, __LINE__);
    return kConditionWidths[conditionID][paramIndex];
}

// Returns an empty string for an entry that can be read to its end, otherwise a description of the
// first fault. A conduct block of count 1, opcode 13 and its 2 + 1 parameter bytes moves pos from
// 1 to 2 to 5: a length of 5 passes, a length of 4 is "cut short".
std::string CScriptLogic::entryFault(const unsigned char* condition, int conditionLen, const unsigned char* conduct,
                                     int conductLen)
{
    // The walk reads what checkScriptCondition, _checkCondition_2 and executeScript read: every
    // condition (which of them fails first depends on the system values), and the conducts up to
    // the count or the state command, after which the entry has ended.
    if (!condition || conditionLen < 2) return "no trigger kind and condition count";
    if (condition[0] >= kTriggerKinds) return describe("trigger kind %d", condition[0]);
    const int conditions = condition[1];
    int pos = 2;
    for (int c = 1; c <= conditions; ++c) {
        if (pos >= conditionLen) return describe("condition %d of %d missing", c, conditions);
        const int id = condition[pos++];
        // Such an id has no parameters for _checkCondition_2 either, so the next byte is already
        // the next condition.
        if (id >= SCR_CON_LENGTH_1) continue;
        for (int p = 0; p < SCR_CON_LENGTH_2 && kConditionWidths[id][p] > 0; ++p) pos += kConditionWidths[id][p];
        // pos may equal the length: the block then ends exactly with this condition. If another
        // one is promised, the test at the top of the loop reports it.
        if (pos > conditionLen) return describe("condition %d of %d (id %d) cut short", c, conditions, id);
    }
    if (!conduct || conductLen < 1) return "no conduct count";
    const int conducts = conduct[0];
    pos = 1;
    for (int c = 1; c <= conducts; ++c) {
        if (pos >= conductLen) return describe("conduct %d of %d missing", c, conducts);
        const int op = conduct[pos++];
        if (!knownOpcode(op)) return describe("conduct %d of %d has the unknown opcode %d", c, conducts, op);
        // Kept because pos moves on before the camera mode is looked at.
        const int params = pos;
        // Unused places have width 0 and add nothing, so the sum over the whole row is the
        // conduct's size.
        for (int p = 0; p < SCR_SCT_LENGTH_2; ++p) pos += kConductWidths[op][p];
        if (pos > conductLen) return describe("conduct %d of %d (opcode %d) cut short", c, conducts, op);
        // Comes after the length test, so the mode byte is known to lie inside the block.
        if (op == kCameraOpcode && conduct[params] >= kCameraModes)
            return describe("conduct %d of %d has the camera mode %d", c, conducts, conduct[params]);
        if (op == kStateOpcode) break;
    }
    return std::string();
}

bool CScriptLogic::isScriptRunning()
{
    ScriptData* d = data();
    // _setScriptRun moves the read position past the count byte; endRun puts it back to 0.
    return d && d->m_conductPos > 0;
}

// Trigger and area objects test the hero's position against the rectangle in their data row;
// others use the sum of the horizontal and vertical distances. Offsets of 30 and 17 give 47 and
// are near, 30 and 18 give 48 and are not. False when either object is missing.
bool CScriptLogic::isNearHero(XOBJ* obj)
{
    XOBJ* h = hero();
    if (!obj || !h) return false;
    switch (obj->m_aiid) {
        case CLASS_ID_TRIGGER:
        case CLASS_ID_AREA:
        case CLASS_ID_AREA_B:
            return Tools::isPointInRect(int(h->m_x), int(h->m_y), obj->dat(COBJ_DAT_RECT), obj->dat(COBJ_DAT_RECT + 1),
                                        obj->dat(COBJ_DAT_RECT + 2), obj->dat(COBJ_DAT_RECT + 3));
        default:
            return std::fabs(h->m_x - obj->m_x) + std::fabs(h->m_y - obj->m_y) < 48;
    }
}

// Starts at most one entry per call. The scan begins at m_scriptEntry, not at 0: with three
// entries, after entry 1 has fired the next scan tests only entry 2, and if that fails the one
// after begins at 0 again.
void CScriptLogic::checkScriptCondition(XOBJ* obj)
{
    ScriptData* d = data();
    const int s = scriptOf(obj);
    if (!d || s < 0 || s >= d->m_scriptCount) return;
    if (isScriptRunning()) {
        // An entry the pause (or any other screen) cut off resumes as soon as the battle runs
        // again, so that the level never waits for it for ever.
        CGame* g = game();
        // Both the current and the pending state must be GST_RUN, otherwise this would overwrite a
        // screen change that has already been requested.
        if (g->getCurStateFlag() == GST_RUN && g->pendingStateFlag == GST_RUN) g->SetState(GST_SCRIPT);
        return;
    }
    const int count = d->getEntryCount(s);
    XOBJ* h = hero();
    for (int i = obj->m_scriptEntry < 0 ? 0 : obj->m_scriptEntry; i < count; ++i) {
        const int kind = Tools::readFromByteArray(bytes(d->getCondition(s, i)), d->getConditionLen(s, i), 0, 1);
        bool test = false;
        switch (kind) {
            case 0:
                test = isNearHero(obj);
                break;
            // Kind 1 never fires from this scan.
            case 1:
                test = false;
                break;
            case 2:
                test = h && h->cobj_checkFlag(COBJ_FLAG_DYING);
                break;
            case 3:
                test = obj->cobj_checkFlag(COBJ_FLAG_DYING);
                break;
            case 4:
                test = true;
                break;
            case 5:
                // isNearHero is also false without a hero, so the hero is tested first; a missing
                // one must not count as being far away.
                test = h && !isNearHero(obj);
                break;
            default:
                eng::hardAssert("false", __FILE__, __func__, __LINE__);
        }
        if (!test) continue;
        // Position 1 is the condition count, just after the trigger kind. It and m_scriptCur must
        // be set before _checkCondition_2, which reads through both.
        obj->m_scriptPos = 1;
        obj->m_scriptCur = i;
        if (_checkCondition_2(obj)) {
            // The next scan starts behind this entry; after the last one it wraps, as with count 3
            // and i 2, which gives 0.
            obj->m_scriptEntry = uint8_t((i + 1) % count);
            obj->m_bScriptRun = 1;
            _setScriptRun(obj);
            return;
        }
    }
    // Nothing fired from the starting entry onwards, so the next call tests the entries from the
    // first again.
    obj->m_scriptEntry = 0;
}

// All conditions must hold, and reading stops at the first that fails; a count of 0 passes. Only
// condition 2, a comparison with a system value, can fail. Expects m_scriptPos on the count byte.
bool CScriptLogic::_checkCondition_2(XOBJ* obj)
{
    ScriptData* d = data();
    const int s = scriptOf(obj);
    const char* block = d ? d->getCondition(s, obj->m_scriptCur) : nullptr;
    const int len = d ? d->getConditionLen(s, obj->m_scriptCur) : 0;
    const int n = Tools::readFromByteArray(bytes(block), len, obj->m_scriptPos, 1);
    obj->m_scriptPos += 1;
    bool result = true;
    for (int read = 0; result && read < n; ++read) {
        const int id = Tools::readFromByteArray(bytes(block), len, obj->m_scriptPos, 1);
        obj->m_scriptPos += 1;
        if (id >= SCR_CON_LENGTH_1) continue;  // no parameters, no effect
        if (id != 2) {
            // The values are dropped; the reads only move m_scriptPos to the next condition's id.
            for (int p = 0; p < SCR_CON_LENGTH_2 && conditionWidth(id, p) > 0; ++p) _readConditionParam(obj, id, p);
            continue;
        }
        // Each read advances m_scriptPos, so the three must stay separate statements in this
        // order.
        const int index = _readConditionParam(obj, id, 0);
        const int op = _readConditionParam(obj, id, 1);
        const int value = _readConditionParam(obj, id, 2);
        // A system value outside the table leaves the result true, so the condition counts as met.
        if (!validSystemValue(index)) continue;
        result = Tools::Int_Compare(game()->scriptVars[index], op, value);
    }
    return result;
}

// Reads at m_scriptPos and moves it on by the width. paramIndex selects only the width, not the
// place, so parameters have to be read in order. A width of 0 yields 0 and moves nothing.
int CScriptLogic::_readConditionParam(XOBJ* obj, int conditionID, int paramIndex)
{
    const int width = conditionWidth(conditionID, paramIndex);
    if (width == 0) return 0;
    ScriptData* d = data();
    const int s = scriptOf(obj);
    const char* block = d ? d->getCondition(s, obj->m_scriptCur) : nullptr;
    const int len = d ? d->getConditionLen(s, obj->m_scriptCur) : 0;
    const int v = Tools::readFromByteArray(bytes(block), len, obj->m_scriptPos, width);
    obj->m_scriptPos += width;
    return v;
}

// The conduct counterpart of _readConditionParam: it reads at the shared m_conductPos of the
// running entry and advances it, so a handler must consume its parameters in order and completely.
int CScriptLogic::_readConductParam(int conductID, int paramIndex)
{
    const int width = conductWidth(conductID, paramIndex);
    if (width == 0) return 0;
    ScriptData* d = data();
    const char* block = d ? d->getConduct(s_runScript, s_runEntry) : nullptr;
    const int len = d ? d->getConductLen(s_runScript, s_runEntry) : 0;
    const int v = Tools::readFromByteArray(bytes(block), len, d ? d->m_conductPos : 0, width);
    d->m_conductPos = int16_t(d->m_conductPos + width);
    return v;
}

// Consumes the parameters a handler has no use for. Without it the next opcode would be read from
// the middle of this conduct: _setRoleState uses two parameters and still has 2 + 1 = 3 bytes to
// pass.
void CScriptLogic::skipConduct(int conductID, int fromParam)
{
    for (int p = fromParam; p < SCR_SCT_LENGTH_2; ++p) _readConductParam(conductID, p);
}

// Expects obj->m_scriptCur to name the chosen entry.
void CScriptLogic::_setScriptRun(XOBJ* obj)
{
    ScriptData* d = data();
    if (!d) return;
    CGame* g = game();
    // Taken before SetState below, so it holds the screen the entry started from; a state command
    // may replace it.
    d->m_retState = g->getCurStateFlag();
    d->m_runObj = obj;
    d->m_conductRun = 0;
    d->m_conductPos = 0;
    s_runScript = scriptOf(obj);
    s_runEntry = obj->m_scriptCur;
    d->m_conductCount = int16_t(Tools::readFromByteArray(bytes(d->getConduct(s_runScript, s_runEntry)),
                                                         d->getConductLen(s_runScript, s_runEntry), 0, 1));
    // Just behind the count byte, on the first opcode; from here on isScriptRunning() is true.
    d->m_conductPos = 1;
    g->SetState(GST_SCRIPT);
}

void CScriptLogic::endRun(ScriptData* d) { d->m_conductPos = 0; }

// True when the entry has ended or none is running, false when it has to wait. The count and
// position stay in ScriptData, so the next call continues where this one left off. An entry whose
// last conduct waits still counts as running until another call finds nothing left and ends it.
bool CScriptLogic::executeScript()
{
    ScriptData* d = data();
    if (!isScriptRunning()) return true;
    // A jump to another level whose loading screen the pause replaced: the level is already
    // the new one, so ask for its loading screen again rather than run on in the old level.
    if (d->m_level != game()->getCurLevelId()) {
        game()->SetState(GST_LOAD);
        return false;
    }
    while (d->m_conductRun < d->m_conductCount) {
        // Counted before it runs, so a conduct that returns false is not repeated. If the second
        // of three is a talk, the call returns with m_conductRun at 2 and the next call runs the
        // third.
        ++d->m_conductRun;
        const int op = Tools::readFromByteArray(bytes(d->getConduct(s_runScript, s_runEntry)),
                                                d->getConductLen(s_runScript, s_runEntry), d->m_conductPos, 1);
        // The handlers read their parameters from this position, so it must be past the opcode
        // before the switch.
        d->m_conductPos = int16_t(d->m_conductPos + 1);
        switch (op) {
            case 0:
                _setRoleState(op);
                break;
            case 1:
                _moveRole(op);
                break;
            case 2:
                if (!_moveCmd(op)) return false;
                break;
            case 5:
                _setRoleAction(op);
                break;
            case 6:
                _setRolePro(op);
                break;
            case 10:
                _addCmdTalk(op);
                // The position is already behind the talk's parameters, so the script goes on
                // after the dialogue with the next conduct.
                return false;
            case 13:
                _setObjEnable(op);
                break;
            case 14:
                _setSystemState(op);
                // Conducts left in the count are dropped.
                endRun(d);
                return true;
            case 16:
                if (!_setSystemValue(op)) return false;
                break;
            case 17:
                _setPlayMusic(op);
                break;
            case 18:
                _setPlayAvi(op);
                break;
            case 19:
                _setStopMusic(op);
                break;
            case 20:
                _setPlayEffectMusic(op);
                break;
            case 22:
                _setCameraCtrl(op);
                break;
            default:
                // The other known opcodes do nothing but consume their parameters.
                if (!knownOpcode(op)) eng::hardAssert("false", __FILE__, __func__, __LINE__);
                skipConduct(op, 0);
                break;
        }
    }
    endRun(d);
    return true;
}

// The parameters are consumed before the object is looked up, so a missing actor does not disturb
// the next conduct. A state of -1 leaves the object as it is.
void CScriptLogic::_setRoleState(int conductID)
{
    const int actor = _readConductParam(conductID, 0);
    const int state = _readConductParam(conductID, 1);
    skipConduct(conductID, 2);
    XOBJ* obj = objectOf(actor);
    if (obj && state != -1) obj->setState(state);
}

// Has no effect beyond passing its seven parameters, 14 bytes.
void CScriptLogic::_moveRole(int conductID) { skipConduct(conductID, 0); }

// Sets the craft's pending position from a map cell and, if the level differs, switches to it.
// Returns true within the same level, so the entry runs on; false when a loading screen was
// requested.
bool CScriptLogic::_moveCmd(int conductID)
{
    const int level = _readConductParam(conductID, 0);
    const int column = _readConductParam(conductID, 1);
    const int row = _readConductParam(conductID, 2);
    skipConduct(conductID, 3);
    CGame* g = game();
    Map* map = g->sceneMgr ? g->sceneMgr->getMap() : nullptr;
    if (map) {
        // The added half aims at the centre of the cell: with cells 32 wide, column 3 gives 3.5 *
        // 32 = 112.
        g->pendingHeroX = int16_t(int32_t((column + 0.5) * double(map->getCellWidth())));
        g->pendingHeroY = int16_t(int32_t((row + 0.5) * double(map->getCellHeight())));
        g->pendingHeroY = int16_t(g->pendingHeroY + 8100);
    } else {
        eng::log("[CScriptLogic] move command without a map; the craft's position is kept");
    }
    if (level == g->getCurLevelId()) return true;
    // From here the current level differs from the one in ScriptData, which is how executeScript
    // notices a jump whose loading was cut off.
    g->setCurLevelId(int16_t(level));
    g->SetState(GST_LOAD);
    return false;
}

void CScriptLogic::_setRoleAction(int conductID)
{
    const int actor = _readConductParam(conductID, 0);
    const int action = _readConductParam(conductID, 1);
    skipConduct(conductID, 2);
    XOBJ* obj = objectOf(actor);
    if (obj && obj->m_player) obj->m_player->resetAction(action);
}

// Mode 0 adds to a property of the actor, mode 1 sets it, and other modes change nothing. All four
// parameters are read before the checks, so an early return leaves the position on the next
// opcode.
void CScriptLogic::_setRolePro(int conductID)
{
    const int index = _readConductParam(conductID, 0);
    const int mode = _readConductParam(conductID, 1);
    const int value = _readConductParam(conductID, 2);
    const int actor = _readConductParam(conductID, 3);
    XOBJ* obj = objectOf(actor);
    if (!obj || !obj->m_pro || index < 0 || index >= DArray::getLenght(obj->m_pro)) return;
    int32_t& pro = obj->m_pro[index];
    if (mode == 0) {
        // Saturates rather than wrapping a property past the 32-bit range.
        const int64_t sum = int64_t(pro) + value;
        // For example 2147483000 + 1000 exceeds the limit and is stored as 2147483647.
        pro = sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : int32_t(sum);
    } else if (mode == 1) {
        pro = value;
    }
}

// Hands the talk to the dialogue screen through ScriptData, filling the fields before the screen
// is requested.
void CScriptLogic::_addCmdTalk(int conductID)
{
    ScriptData* d = data();
    const int p0 = _readConductParam(conductID, 0);
    const int p1 = _readConductParam(conductID, 1);
    const int side = _readConductParam(conductID, 2);
    const int speaker = _readConductParam(conductID, 3);
    const int text = _readConductParam(conductID, 4);
    d->m_talkParam0 = int16_t(p0);
    d->m_talkParam1 = int16_t(p1);
    d->m_talkSide = int16_t(side);
    // Stored one lower than in the script: 1 becomes 0, and 0 becomes -1.
    d->m_speaker = int16_t(speaker - 1);
    d->m_textIndex = int16_t(text);
    game()->SetState(GST_SCRIPT_DLG);
}

void CScriptLogic::_setObjEnable(int conductID)
{
    const int actor = _readConductParam(conductID, 0);
    const int on = _readConductParam(conductID, 1);
    XOBJ* obj = objectOf(actor);
    if (!obj) return;
    if (on != 0)
        obj->cobj_setFlag(COBJ_FLAG_ENABLE);
    else
        obj->cobj_clearFlag(COBJ_FLAG_ENABLE);
}

// Only replaces the screen to return to; it requests none itself. executeScript ends the entry
// right after it.
void CScriptLogic::_setSystemState(int conductID)
{
    const int screen = _readConductParam(conductID, 0);
    // The screen factory stops the program on a number it does not know; bad data keeps the
    // return screen instead.
    if (screen < GST_LOGO || screen > GST_BOSS_SHOP) {
        eng::log("[CScriptLogic] state command names screen %d; the entry returns to %d", screen,
                 int(data()->m_retState));
        return;
    }
    data()->m_retState = screen;
}

// Changes a system value, then applies the side effect some indices carry. False makes
// executeScript wait before the next conduct; an index outside the table is skipped and the entry
// runs on.
bool CScriptLogic::_setSystemValue(int conductID)
{
    const int index = _readConductParam(conductID, 0);
    const int mode = _readConductParam(conductID, 1);
    const int value = _readConductParam(conductID, 2);
    if (!validSystemValue(index)) return true;
    CGame* g = game();
    // A reference, so the cases below that read scriptVars see the value after the change.
    int16_t& var = g->scriptVars[index];
    // Mode 0 adds and mode 1 sets. Any other mode scales a random draw by value: a draw of
    // 1073741824 is 0.5, which with value 10 stores 5. Results are narrowed to 16 bits, not
    // saturated as in _setRolePro.
    if (mode == 0)
        var = int16_t(var + value);
    else if (mode == 1)
        var = int16_t(value);
    else
        var = int16_t(int(float(eng::lrand48()) / 2147483648.0f * float(value)));

    XOBJ* h = hero();
    Camera* cam = Singleton<Camera>::getInstance();
    switch (index) {
        case 2:
            ++g->crazyClickPending;
            if (h) h->setState(HERO_STATE_LEVEL_CLEAR);
            return false;
        case 3:
            // Passes the stored total, not the parameter: a value of 4 raised by 2 sets the speed
            // to 6.
            cam->setSpeedX(float(g->scriptVars[3]));
            return true;
        // Sets the same hero state as index 2, but without raising crazyClickPending.
        case 4:
            if (h) h->setState(HERO_STATE_LEVEL_CLEAR);
            return false;
        case 5:
            cam->setMapSpeedX(float(g->scriptVars[5]));
            return true;
        case 7:
            // The cast gives null for a missing hero or one that is not a CHero; the shield is
            // then left out, while the state below is still set on any hero object.
            if (CHero* craft = dynamic_cast<CHero*>(h)) craft->openShield(100);
            if (h) h->setState(HERO_STATE_ENTER_UP);
            return true;
        default:
            return true;
    }
}

void CScriptLogic::_setPlayMusic(int conductID)
{
    CGame* g = game();
    g->bgMusicId = _readConductParam(conductID, 0);
    g->Play_Sound_BG(g->bgMusicId);
}

// The parameter is consumed but has no influence. The effect's position is taken from the camera's
// current corner, so it appears at the same place in the view wherever the camera is.
void CScriptLogic::_setPlayAvi(int conductID)
{
    skipConduct(conductID, 0);
    Camera* cam = Singleton<Camera>::getInstance();
    GameEffect::getInstance()->game_InsertEffects(2, 19, int(cam->getCameraLeft()) + 480,
                                                  int(cam->getCameraTop()) + 270, 0);
}

// Remembers the id as the current music but starts nothing; the music playing is paused.
void CScriptLogic::_setStopMusic(int conductID)
{
    game()->bgMusicId = _readConductParam(conductID, 0);
    SoundPlayer::getInstance()->puaseBkMusic();
}

// Starts background music just as _setPlayMusic does; the second parameter is only consumed.
void CScriptLogic::_setPlayEffectMusic(int conductID)
{
    CGame* g = game();
    g->bgMusicId = _readConductParam(conductID, 0);
    skipConduct(conductID, 1);
    g->Play_Sound_BG(g->bgMusicId);
}

// Moves no camera: it consumes both parameters and checks the mode, which entryFault tests
// beforehand.
void CScriptLogic::_setCameraCtrl(int conductID)
{
    const int mode = _readConductParam(conductID, 0);
    _readConductParam(conductID, 1);
    if (mode > 5) eng::hardAssert("false", __FILE__, __func__, __LINE__);
}

}  // namespace TARN
