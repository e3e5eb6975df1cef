// A level's script blocks (".gametxt2") and talk texts (".gametxt1"), the run state of the
// script entry and dialogue in progress, and the GB2312 counting and paging routines.
#pragma once

#include <cstdint>
#include <string>

namespace TARN {

class XOBJ;
class FileBin;

class ScriptData {
public:
    explicit ScriptData(int level);
    ~ScriptData();
    ScriptData(const ScriptData&) = delete;
    ScriptData& operator=(const ScriptData&) = delete;

    // False (one log line, no scripts) when the file is missing, a block runs past its end or
    // an entry holds what the interpreter cannot run (CScriptLogic::entryFault).
    bool _Script_Load_SD();
    bool _Script_Load_ST();
    bool _Script_Load_SD(FileBin* file);
    bool _Script_Load_ST(FileBin* file);

    static int str_CharNum_C(char* text);
    static bool str_IsGBChar(char* p);
    // Characters [from, to) as a new zero-terminated byte DArray (DArray::freeArray), or null
    // when from lies beyond the text.
    static char* GetPageStr_ScriptDLG(char* text, short from, short to);

    // Bounds-checked block access; null / 0 outside the tables.
    int getEntryCount(int script) const;
    char* getCondition(int script, int entry) const;
    int getConditionLen(int script, int entry) const;
    char* getConduct(int script, int entry) const;
    int getConductLen(int script, int entry) const;
    char* getTalkText(int index) const;

    int32_t m_level;
    int16_t m_scriptCount = 0;
    char*** m_conditions = nullptr;
    char*** m_conducts = nullptr;
    int16_t* m_scriptEntries = nullptr;
    int16_t** m_conditionLen = nullptr;
    int16_t** m_conductLen = nullptr;
    int16_t m_talkCount = 0;
    char** m_talkText = nullptr;
    int16_t** m_talkParams = nullptr;

    // Run state of the interpreter and the two script screens. The object manager clears
    // m_runObj when it deletes that object.
    XOBJ* m_runObj = nullptr;
    int16_t m_conductRun = 0;  // conducts of the running entry started so far
    int16_t m_conductPos = 0;
    int16_t m_conductCount = 0;
    int32_t m_retState = 0;
    int16_t m_wait = 0;
    int16_t m_talkParam1 = 0;
    int16_t m_speaker = 0;
    int16_t m_textIndex = 0;
    int16_t m_talkParam0 = 0;
    int16_t m_talkSide = 0;
    int16_t m_textChars = 0;
    int16_t m_pageChars = 0;
    int16_t m_pageIdx = 0;
    char* m_pageText = nullptr;

private:
    // The first entry the interpreter cannot run, as "script S entry E: fault"; empty when none.
    std::string firstEntryFault() const;
    void releaseScripts();
    void releaseTexts();

    std::string m_scriptFault;  // why the last _Script_Load_SD refused the entries
};

}  // namespace TARN
