// The level-script interpreter: tests the triggers and conditions of a battle object's script,
// starts the first entry that fires and runs its conducts, frame by frame, for the
// scripted-sequence screen. All state lives in the level's ScriptData and in the objects.
#pragma once

#include <cstdint>
#include <string>

namespace TARN {

class XOBJ;
class ScriptData;

enum {
    SCR_SCT_LENGTH_1 = 36,  // conduct rows
    SCR_SCT_LENGTH_2 = 7,   // parameters per conduct
    SCR_CON_LENGTH_1 = 10,  // condition rows
    SCR_CON_LENGTH_2 = 4,   // parameters per condition
    SCR_SYSTEM_VALUES = 100,
};

class CScriptLogic {
public:
    CScriptLogic() {}
    ~CScriptLogic() {}

    static void checkScriptCondition(XOBJ* obj);
    // True when the running entry has ended, false when a conduct stopped the run for this frame.
    static bool executeScript();
    static bool isNearHero(XOBJ* obj);

    // An entry has started and not yet ended (it may be waiting for its dialogue, or have been
    // interrupted by the pause). While one is running no other entry can start.
    static bool isScriptRunning();

    static bool _checkCondition_2(XOBJ* obj);
    static int _readConditionParam(XOBJ* obj, int conditionID, int paramIndex);
    static int _readConductParam(int conductID, int paramIndex);
    static void _setScriptRun(XOBJ* obj);

    static void _setRoleState(int conductID);
    static void _moveRole(int conductID);
    static bool _moveCmd(int conductID);
    static void _setRoleAction(int conductID);
    static void _setRolePro(int conductID);
    static void _addCmdTalk(int conductID);
    static void _setObjEnable(int conductID);
    static void _setSystemState(int conductID);
    static bool _setSystemValue(int conductID);
    static void _setPlayMusic(int conductID);
    static void _setPlayAvi(int conductID);
    static void _setStopMusic(int conductID);
    static void _setPlayEffectMusic(int conductID);
    static void _setCameraCtrl(int conductID);

    // Parameter width in bytes (0: none) of the two tables.
    static int conductWidth(int conductID, int paramIndex);
    static int conditionWidth(int conditionID, int paramIndex);

    // What stops the interpreter on an entry of these blocks, whatever the system values hold
    // (a trigger kind, opcode or camera mode it does not know, a condition or conduct cut
    // short); empty when the entry can be run. The level loader refuses an entry with a fault,
    // so that the interpreter's hard assertions are left for what no data can cause.
    static std::string entryFault(const unsigned char* condition, int conditionLen, const unsigned char* conduct,
                                  int conductLen);

private:
    // Reads the remaining parameters of a conduct the game does not act on.
    static void skipConduct(int conductID, int fromParam);
    // Marks the running entry as ended.
    static void endRun(ScriptData* data);

    // The script and entry whose conducts run; valid while isScriptRunning().
    static int s_runScript;
    static int s_runEntry;
};

}  // namespace TARN
