/*
 * Loads a level's script blocks and talk texts into DArray tables and hands them out by script and
 * entry number. Conditions, conducts and their lengths sit in parallel tables with the same
 * indices. Each of the two files loads completely or leaves its tables empty, and one failing does
 * not stop the other. Script entries must also pass the interpreter's own check before they are
 * kept. Pointers returned by the getters belong to this object and end with the next load or
 * release.
 */
#include "ScriptData.h"

#include <cstdio>
#include <cstring>

#include "CScriptLogic.h"
#include "DArray.h"
#include "FileBin.h"
#include "GBText.h"
#include "LoadCursor.h"
#include "engine/Log.h"

namespace TARN {

namespace {

const char* kScriptFile = "jni/../../Classes/Classes/T_Script";

// Bounds come from the lengths the arrays carry, not from m_scriptCount, so a script without
// entries, whose row is null, gives null for whatever entry is asked.
char* blockOf(char*** table, int script, int entry)
{
    if (!table || script < 0 || script >= DArray::getLenght(table) || !table[script]) return nullptr;
    if (entry < 0 || entry >= DArray::getLenght(table[script])) return nullptr;
    return table[script][entry];
}

// Mirrors blockOf, with 0 for a missing entry, so a block and its length can be fetched without
// testing the indices first.
int lengthOf(int16_t** table, int script, int entry)
{
    if (!table || script < 0 || script >= DArray::getLenght(table) || !table[script]) return 0;
    if (entry < 0 || entry >= DArray::getLenght(table[script])) return 0;
    return table[script][entry];
}

// Each script's row and its blocks go first, because the outer array holds the only pointers to
// them.
void freeBlocks(char*** table)
{
    if (!table) return;
    int n = DArray::getLenght(table);
    for (int i = 0; i < n; ++i) DArray::freeArray2(reinterpret_cast<void**>(table[i]));
    DArray::freeArray(table);
}

}  // namespace

// The load results are not passed on: after a failure the object still exists, with empty tables
// and a log line.
ScriptData::ScriptData(int level) : m_level(level)
{
    _Script_Load_SD();
    _Script_Load_ST();
    m_wait = 0;
}

ScriptData::~ScriptData()
{
    releaseScripts();
    releaseTexts();
    m_runObj = nullptr;
}

bool ScriptData::_Script_Load_SD()
{
    char name[64];
    std::snprintf(name, sizeof(name), "%s%d.gametxt2", "GameRes/", m_level);
    FileBin file(name, FILE_STORAGE_BIG_ENDIAN);
    if (_Script_Load_SD(&file)) return true;
    // The fault text is set only when the file could be read but an entry was refused, and it is
    // cleared at the start of each load, so it tells the two failures apart.
    if (!m_scriptFault.empty())
        eng::log("[ScriptData] %s is damaged (%s); the level has no scripts", name, m_scriptFault.c_str());
    else
        eng::log("[ScriptData] %s is missing or damaged; the level has no scripts", name);
    return false;
}

bool ScriptData::_Script_Load_ST()
{
    char name[64];
    std::snprintf(name, sizeof(name), "%s%d.gametxt1", "GameRes/", m_level);
    FileBin file(name, FILE_STORAGE_BIG_ENDIAN);
    if (_Script_Load_ST(&file)) return true;
    eng::log("[ScriptData] %s is missing or damaged; the level has no talk texts", name);
    return false;
}

// Layout: a script count, then per script an entry count k, k condition blocks and k conduct
// blocks, each block led by a 32-bit size. The tables are filled while reading and released again
// on any failure, so callers never see half a file.
bool ScriptData::_Script_Load_SD(FileBin* file)
{
    releaseScripts();
    m_scriptFault.clear();
    LoadCursor in(*file);
    int n = in.i16();
    if (!in.fits(n, 2)) return false;
    if (n == 0) return true;
    m_conditions = reinterpret_cast<char***>(DArray::array3_new1(n));
    m_conducts = reinterpret_cast<char***>(DArray::array3_new1(n));
    m_scriptEntries = DArray::array_new<int16_t>(n);
    m_conditionLen = reinterpret_cast<int16_t**>(DArray::array2_new1(n));
    m_conductLen = reinterpret_cast<int16_t**>(DArray::array2_new1(n));
    m_scriptCount = int16_t(n);
    for (int s = 0; s < n && in.ok(); ++s) {
        int k = in.i16();
        // Each entry needs two length words and three block bytes at least.
        if (!in.fits(k, 11)) break;
        m_scriptEntries[s] = int16_t(k);
        // The script keeps its number but gets no rows; the getters answer null and 0 for it.
        if (k == 0) continue;
        DArray::array3_new2(reinterpret_cast<void***>(m_conditions), s, k);
        DArray::array3_new2(reinterpret_cast<void***>(m_conducts), s, k);
        DArray::array2_new2(m_conditionLen, s, k);
        DArray::array2_new2(m_conductLen, s, k);
        for (int pass = 0; pass < 2 && in.ok(); ++pass) {
            char*** blocks = pass == 0 ? m_conditions : m_conducts;
            int16_t* lens = pass == 0 ? m_conditionLen[s] : m_conductLen[s];
            // The stored size leaves out a head of 2 bytes for a condition and 1 for a conduct: a
            // stored 10 means 12 or 11 bytes to read. Together with the two size words this makes
            // the minimum of 4 + 4 + 2 + 1 = 11 bytes per entry.
            int head = pass == 0 ? 2 : 1;
            for (int e = 0; e < k; ++e) {
                int64_t size = int64_t(in.i32()) + head;
                // A size below head means the stored value was negative. The upper limit is there
                // because the length is kept in an int16_t.
                if (!in.ok() || size < head || size > 32767 || !in.fits(size, 1)) {
                    // The break leaves just the entry loop; marking the cursor as failed also ends
                    // the pass and script loops and leads to the release below.
                    in.fail();
                    break;
                }
                auto* block =
                    static_cast<char*>(DArray::array3_new3(reinterpret_cast<void***>(blocks), 1, s, e, int(size)));
                in.bytes(block, uint32_t(size));
                lens[e] = int16_t(size);
            }
        }
    }
    if (!in.ok()) {
        releaseScripts();
        return false;
    }
    // The check reads through the getters, so it has to wait until the tables and m_scriptCount
    // are complete.
    m_scriptFault = firstEntryFault();
    if (!m_scriptFault.empty()) {
        // releaseScripts leaves m_scriptFault alone, so the caller can still log the reason.
        releaseScripts();
        return false;
    }
    return true;
}

// Walks scripts and entries in file order and stops at the first fault, giving for instance
// "script 2 entry 0: " followed by the interpreter's reason.
std::string ScriptData::firstEntryFault() const
{
    for (int s = 0; s < m_scriptCount; ++s)
        for (int e = 0; e < getEntryCount(s); ++e) {
            const std::string fault = CScriptLogic::entryFault(
                reinterpret_cast<const unsigned char*>(getCondition(s, e)), getConditionLen(s, e),
                reinterpret_cast<const unsigned char*>(getConduct(s, e)), getConductLen(s, e));
            if (!fault.empty()) return "script " + std::to_string(s) + " entry " + std::to_string(e) + ": " + fault;
        }
    return std::string();
}

// Each text is a value count c, c 16-bit values and the text itself. With c = 0 no row of values
// is made, so m_talkParams has no data for that text.
bool ScriptData::_Script_Load_ST(FileBin* file)
{
    releaseTexts();
    LoadCursor in(*file);
    int m = in.i16();
    // Each text needs its value count and its text length.
    if (!in.fits(m, 4)) return false;
    if (m == 0) return true;
    m_talkText = static_cast<char**>(DArray::array_new(int(sizeof(char*)), m));
    m_talkParams = reinterpret_cast<int16_t**>(DArray::array2_new1(m));
    m_talkCount = int16_t(m);
    for (int i = 0; i < m && in.ok(); ++i) {
        int c = in.i16();
        if (!in.fits(c, 2)) break;
        if (c > 0) {
            int16_t* params = DArray::array2_new2(m_talkParams, i, c);
            for (int v = 0; v < c; ++v) params[v] = in.i16();
        }
        m_talkText[i] = in.text();
    }
    if (!in.ok()) {
        releaseTexts();
        return false;
    }
    return true;
}

// Besides freeing, it nulls the pointers and zeroes the count, since a reload calls this first and
// the destructor calls it again later.
void ScriptData::releaseScripts()
{
    freeBlocks(m_conditions);
    freeBlocks(m_conducts);
    DArray::freeArray(m_scriptEntries);
    DArray::freeArray2(m_conditionLen);
    DArray::freeArray2(m_conductLen);
    m_conditions = m_conducts = nullptr;
    m_scriptEntries = nullptr;
    m_conditionLen = m_conductLen = nullptr;
    m_scriptCount = 0;
}

void ScriptData::releaseTexts()
{
    if (m_talkText) {
        int n = DArray::getLenght(m_talkText);
        // The strings come from LoadCursor::text and are freed with delete[], whereas the array
        // that holds them is a DArray.
        for (int i = 0; i < n; ++i) delete[] m_talkText[i];
        DArray::freeArray(m_talkText);
    }
    DArray::freeArray2(m_talkParams);
    m_talkText = nullptr;
    m_talkParams = nullptr;
    m_talkCount = 0;
}

int ScriptData::getEntryCount(int script) const
{
    if (!m_scriptEntries || script < 0 || script >= m_scriptCount) return 0;
    return m_scriptEntries[script];
}

char* ScriptData::getCondition(int script, int entry) const { return blockOf(m_conditions, script, entry); }
int ScriptData::getConditionLen(int script, int entry) const { return lengthOf(m_conditionLen, script, entry); }
char* ScriptData::getConduct(int script, int entry) const { return blockOf(m_conducts, script, entry); }
int ScriptData::getConductLen(int script, int entry) const { return lengthOf(m_conductLen, script, entry); }

char* ScriptData::getTalkText(int index) const
{
    if (!m_talkText || index < 0 || index >= m_talkCount) return nullptr;
    return m_talkText[index];
}

int ScriptData::str_CharNum_C(char* text)
{
    if (!text) eng::hardAssert("str", kScriptFile, "int TARN::ScriptData::str_CharNum_C(char*)", 145);
    return GBText::charCount(text);
}

// Looks at one byte, so p must stand at the start of a character: the second byte of a GB2312 pair
// is also above 0x9F. Without the unsigned cast, a byte such as 0xB0 would be negative where char
// is signed and would never pass.
bool ScriptData::str_IsGBChar(char* p)
{
    if (!p) eng::hardAssert("p_char", kScriptFile, "bool TARN::ScriptData::str_IsGBChar(char*)", 162);
    return static_cast<unsigned char>(*p) > 0x9F;
}

char* ScriptData::GetPageStr_ScriptDLG(char* text, short from, short to) { return GBText::page(text, from, to); }

}  // namespace TARN
