/*
 * Parses the game tables from one package file into jagged arrays that the GameData object owns.
 * Load_GameData drops the old tables, then runs the section loaders over a single LoadCursor.
 * Sections are found only by reading up to them, so each loader has to consume its records in
 * full, even those it does not keep. Skills, goods, roles and dealers are stored, and the rest is
 * read past. Failure is held in the cursor: loops stop once ok() is false, and the load ends with
 * the tables released.
 */
#include "GameData.h"

#include "DArray.h"
#include "FileBin.h"
#include "LoadCursor.h"
#include "engine/Log.h"

namespace TARN {

namespace {

const char* kGameDataFile = "GameRes/2.gameres";

// Row i of a table of texts: a DArray of n text pointers.
char** makeTextRow(char*** table, int i, int n)
{
    return static_cast<char**>(DArray::array2_new2(reinterpret_cast<void**>(table), int(sizeof(char*)), i, n));
}

// Texts are deleted one by one, then DArray frees the rows and the table. shared marks rows that
// borrow their first two texts, which would otherwise be deleted twice.
void freeTexts(char*** table, const std::vector<bool>* shared = nullptr)
{
    if (!table) return;
    int rows = DArray::getLenght(table);
    for (int i = 0; i < rows; ++i) {
        char** row = table[i];
        // A load that stopped early can leave rows that were never made.
        if (!row) continue;
        int n = DArray::getLenght(row);
        for (int k = 0; k < n; ++k) {
            // Texts 0 and 1 of a chain member belong to the chain's first skill.
            if (shared && k < 2 && i < int(shared->size()) && (*shared)[size_t(i)]) continue;
            delete[] row[k];
        }
    }
    DArray::freeArray2(reinterpret_cast<void**>(table));
}

char*** newTextTable(int rows) { return reinterpret_cast<char***>(DArray::array2_new1(rows)); }
int16_t** newRows(int rows) { return reinterpret_cast<int16_t**>(DArray::array2_new1(rows)); }

}  // namespace

GameData::GameData() { Load_GameData(); }

GameData::GameData(FileBin* file) { Load_GameData(file); }

GameData::~GameData() { release(); }

void GameData::Load_GameData()
{
    // An unreadable file still gives a reader, only an empty one, so it shows up during parsing
    // and not here.
    FileBin* file = new FileBin(kGameDataFile, FILE_STORAGE_BIG_ENDIAN);
    Load_GameData(file);
    delete file;
}

bool GameData::Load_GameData(FileBin* file)
{
    // Releasing first keeps a repeated load from leaking, and leaves the tables empty when file is
    // null.
    release();
    if (!file) return false;
    LoadCursor in(*file);
    int h = in.u8();
    // The head is a count h followed by h + 1 entries of four bytes: h = 8 passes over 36 bytes.
    if (in.fits(int64_t(h) + 1, 4)) in.skip(uint32_t(h + 1) * 4);
    // These calls follow the order of the file; swapping two would make a loader take another
    // section's bytes for its own.
    _data_LoadDataParam(in);
    _data_LoadSkills(in);
    _data_LoadEquips(in);
    _data_LoadGoods(in);
    _data_LoadClasses(in);
    _data_LoadRoles(in);
    _data_LoadDealers(in);
    _data_LoadMobs(in);
    if (!in.ok()) {
        eng::log("[GameData] %s is missing or damaged; the game tables stay empty", kGameDataFile);
        // Drops the sections that did load, so callers see either the full tables or none.
        release();
        return false;
    }
    return true;
}

int16_t* GameData::_data_ReadData_16(LoadCursor& in, int n)
{
    // A count of zero or less consumes nothing and gives null, so a null row can mean an empty
    // list. The size is checked before allocating, which keeps a damaged count from reserving
    // memory for data that is not there.
    if (n <= 0 || !in.fits(n, 2)) return nullptr;
    auto* list = DArray::array_new<int16_t>(n);
    for (int i = 0; i < n; ++i) list[i] = in.i16();
    return list;
}

void GameData::_data_PassData_16(LoadCursor& in, int n)
{
    if (n > 0 && in.fits(n, 2)) in.skip(uint32_t(n) * 2);
}

int16_t* GameData::_data_ReadFiveProperty(LoadCursor& in) { return _data_ReadData_16(in, in.i8()); }

int16_t* GameData::_data_ReadAffectedProperty(LoadCursor& in) { return _data_ReadData_16(in, in.i8()); }

int16_t* GameData::_data_ReadAffectedState(LoadCursor& in)
{
    // The byte counts pairs: 3 means six values, 12 bytes.
    int c = in.i8();
    return c > 0 ? _data_ReadData_16(in, 2 * c) : nullptr;
}

// Keeps nothing: one byte, three counted lists of texts, then records of a text and four values.
void GameData::_data_LoadDataParam(LoadCursor& in)
{
    in.u8();
    for (int list = 0; list < 3 && in.ok(); ++list) {
        int k = in.u8();
        // Testing ok() in the condition ends the loop at the first failure instead of running out
        // a damaged count.
        for (int i = 0; i < k && in.ok(); ++i) in.dropText();
    }
    int m = in.u8();
    for (int i = 0; i < m && in.ok(); ++i) {
        in.dropText();
        _data_PassData_16(in, 4);
    }
}

void GameData::_data_LoadSkills(LoadCursor& in)
{
    int S = in.u8();
    if (!in.ok() || S <= 0) return;
    // Each table gets S rows, so one index finds a skill in all of them.
    m_skillText = newTextTable(S);
    m_skillData = newRows(S);
    m_skillFiveProperty = newRows(S);
    m_skillAffectedProperty = newRows(S);
    m_skillAffectedState = newRows(S);
    for (int i = 0; i < S && in.ok(); ++i) {
        char** texts = makeTextRow(m_skillText, i, 3);
        for (int t = 0; t < 3; ++t) texts[t] = in.text();
        // Value 2 of these twelve is the link to the next skill, used by buildSkillChains().
        m_skillData[i] = _data_ReadData_16(in, 12);
        m_skillFiveProperty[i] = _data_ReadFiveProperty(in);
        m_skillAffectedProperty[i] = _data_ReadAffectedProperty(in);
        m_skillAffectedState[i] = _data_ReadAffectedState(in);
    }
    // Chains need the complete table, since building them follows the text rows of linked skills
    // without a null check.
    if (in.ok()) buildSkillChains();
}

// A link to a skill outside the table, to itself, or to a skill that another skill already
// leads to is dropped, so chains never merge, loop or index out of the table.
void GameData::buildSkillChains()
{
    int S = DArray::getLenght(m_skillData);
    std::vector<int> next(size_t(S), -1);
    std::vector<bool> isStart(size_t(S), true);
    std::vector<bool> hasPred(size_t(S), false);
    for (int i = 0; i < S; ++i) {
        int s = m_skillData[i] ? m_skillData[i][2] : -1;
        if (s == -1) continue;
        // The lower index wins a contested link: with 0 to 1 and 2 to 1, the second is dropped,
        // giving the chains {0, 1} and {2}.
        if (s < 0 || s >= S || s == i || hasPred[size_t(s)]) {
            eng::log("[GameData] skill %d: successor %d dropped", i, s);
            continue;
        }
        hasPred[size_t(s)] = true;
        isStart[size_t(s)] = false;
        next[size_t(i)] = s;
    }
    std::vector<std::vector<int>> chains;
    for (int i = 0; i < S; ++i) {
        // Skills linked in a ring all have a predecessor, so none starts a chain and they keep
        // their own texts.
        if (!isStart[size_t(i)]) continue;
        std::vector<int> chain;
        // Skills past SKILL_CHAIN_MAX end up in no chain and also keep their own texts.
        for (int k = i; k >= 0 && int(chain.size()) < SKILL_CHAIN_MAX; k = next[size_t(k)]) chain.push_back(k);
        chains.push_back(chain);
    }
    // Sized before the early return, so the flags cover each skill even without chains.
    m_skillSharesText.assign(size_t(S), false);
    if (chains.empty()) return;
    m_skillChains = newRows(int(chains.size()));
    for (size_t c = 0; c < chains.size(); ++c) {
        const auto& chain = chains[c];
        int16_t* list = DArray::array2_new2(m_skillChains, int(c), int(chain.size()));
        for (size_t k = 0; k < chain.size(); ++k) list[k] = int16_t(chain[k]);
        char** head = m_skillText[chain[0]];
        for (size_t k = 1; k < chain.size(); ++k) {
            char** texts = m_skillText[chain[k]];
            for (int t = 0; t < 2; ++t) {
                // The skill's own text is deleted before its pointer is overwritten, or it would
                // leak. In a chain {4, 7}, skill 7 then points to texts 0 and 1 of skill 4 and
                // keeps its own text 2.
                delete[] texts[t];
                texts[t] = head[t];
            }
            // Has to go with the sharing above, as freeTexts() relies on this flag alone to tell
            // borrowed texts.
            m_skillSharesText[size_t(chain[k])] = true;
        }
    }
}

// Keeps nothing, but the texts and the two counted lists vary in size, so the goods section can
// only be reached by walking each record.
void GameData::_data_LoadEquips(LoadCursor& in)
{
    int E = in.u8();
    for (int i = 0; i < E && in.ok(); ++i) {
        for (int t = 0; t < 3; ++t) in.dropText();
        _data_PassData_16(in, 9);
        _data_PassData_16(in, in.u8());
        _data_PassData_16(in, in.u8());
    }
}

void GameData::_data_LoadGoods(LoadCursor& in)
{
    int N = in.u8();
    if (!in.ok() || N <= 0) return;
    m_goodsText = newTextTable(N);
    m_goodsData = newRows(N);
    m_goodsList = newRows(N);
    m_goodsPairs = newRows(N);
    for (int i = 0; i < N && in.ok(); ++i) {
        char** texts = makeTextRow(m_goodsText, i, 3);
        for (int t = 0; t < 3; ++t) texts[t] = in.text();
        // Value 0 of these eight is what getGoodsAction() returns.
        m_goodsData[i] = _data_ReadData_16(in, 8);
        m_goodsList[i] = _data_ReadData_16(in, in.u8());
        // This byte counts pairs, so the number of values is twice as large.
        m_goodsPairs[i] = _data_ReadData_16(in, 2 * in.u8());
    }
}

void GameData::_data_LoadClasses(LoadCursor& in)
{
    int K = in.u8();
    for (int i = 0; i < K && in.ok(); ++i) {
        in.dropText();
        // The counts here are signed 16-bit numbers; a negative one passes over nothing.
        _data_PassData_16(in, in.i16());
        int b = in.i16();
        _data_PassData_16(in, 2 * b);
    }
}

void GameData::_data_LoadRoles(LoadCursor& in)
{
    int R = in.u8();
    if (!in.ok() || R <= 0) return;
    m_roleText = newTextTable(R);
    m_roleData = newRows(R);
    // Sized by the fixed column count and not by the file, so getRoleGrow() can serve any column
    // below ROLE_GROW_COLUMNS.
    m_roleGrow = DArray::array3_new<int16_t>(R, ROLE_GROW_COLUMNS, 4);
    m_roleExtra = newRows(R);
    m_rolePairs = newRows(R);
    m_roleList = newRows(R);
    for (int i = 0; i < R && in.ok(); ++i) {
        char** texts = makeTextRow(m_roleText, i, 2);
        for (int t = 0; t < 2; ++t) texts[t] = in.text();
        m_roleData[i] = _data_ReadData_16(in, 15);
        int g = in.i16();
        // Eight bytes are one row of four values. With g = 14 the check asks for 112 bytes, rows 0
        // to 11 are stored and the last two passed over.
        if (!in.fits(g, 8)) break;
        for (int j = 0; j < g; ++j) {
            if (j >= ROLE_GROW_COLUMNS) {
                // The table has room for 12 columns; further rows are read past.
                _data_PassData_16(in, 4);
                // Leaving the loop here instead would make the fields after it start in the middle
                // of the growth rows.
                continue;
            }
            for (int c = 0; c < 4; ++c) m_roleGrow[i][j][c] = in.i16();
        }
        if (g > ROLE_GROW_COLUMNS) eng::log("[GameData] role %d: %d growth rows, 12 kept", i, g);
        m_roleExtra[i] = _data_ReadData_16(in, 5);
        int p = in.i16();
        m_rolePairs[i] = p > 0 ? _data_ReadData_16(in, 2 * p) : nullptr;
        // Without this a negative count would pass for an empty list and the load would go on.
        if (p < 0) in.fail();
        m_roleList[i] = _data_ReadData_16(in, in.u8());
    }
}

void GameData::_data_LoadDealers(LoadCursor& in)
{
    int D = in.u8();
    if (!in.ok()) return;
    shopCount = int16_t(D);
    if (D <= 0) return;
    m_dealerText = newTextTable(D);
    m_dealerData = newRows(D);
    m_dealerList1 = newRows(D);
    m_dealerList2 = newRows(D);
    m_dealerGoods = newRows(D);
    for (int i = 0; i < D && in.ok(); ++i) {
        char** texts = makeTextRow(m_dealerText, i, 2);
        for (int t = 0; t < 2; ++t) texts[t] = in.text();
        m_dealerData[i] = _data_ReadData_16(in, 2);
        // The three lists lie one after another in this order, each behind its own 16-bit count.
        for (int16_t** list : {m_dealerList1, m_dealerList2, m_dealerGoods}) {
            int k = in.i16();
            // Fails the whole load, since _data_ReadData_16() alone would turn a negative count
            // into a null row.
            if (k < 0) in.fail();
            list[i] = _data_ReadData_16(in, k);
        }
    }
}

// Nothing is kept, yet the section is still walked: damage in it fails the load like damage
// elsewhere.
void GameData::_data_LoadMobs(LoadCursor& in)
{
    int M = in.u8();
    for (int i = 0; i < M && in.ok(); ++i) {
        for (int t = 0; t < 2; ++t) in.dropText();
        _data_PassData_16(in, 16);
        _data_PassData_16(in, in.u8());
        _data_PassData_16(in, in.u8());
    }
}

// Gives a pointer to four values inside the table, valid until the next load or release(), or null
// when role or column is out of range.
const int16_t* GameData::getRoleGrow(int role, int column) const
{
    if (!m_roleGrow || role < 0 || role >= DArray::getLenght(m_roleGrow)) return nullptr;
    if (column < 0 || column >= ROLE_GROW_COLUMNS || !m_roleGrow[role]) return nullptr;
    return m_roleGrow[role][column];
}

int GameData::getGoodsCount() const { return DArray::getLenght(m_goodsData); }

int GameData::getGoodsAction(int kind) const
{
    // An unknown kind gives 0, the same as a stored 0.
    if (kind < 0 || kind >= getGoodsCount() || !m_goodsData[kind]) return 0;
    return m_goodsData[kind][0];
}

void GameData::release()
{
    freeTexts(m_goodsText);
    DArray::freeArray2(m_goodsData);
    DArray::freeArray2(m_goodsList);
    DArray::freeArray2(m_goodsPairs);
    freeTexts(m_roleText);
    DArray::freeArray2(m_roleData);
    DArray::freeArray3(m_roleGrow);
    DArray::freeArray2(m_roleExtra);
    DArray::freeArray2(m_rolePairs);
    DArray::freeArray2(m_roleList);
    freeTexts(m_dealerText);
    DArray::freeArray2(m_dealerData);
    DArray::freeArray2(m_dealerList1);
    DArray::freeArray2(m_dealerList2);
    DArray::freeArray2(m_dealerGoods);
    // Needs the sharing flags, so they are cleared only at the end.
    freeTexts(m_skillText, &m_skillSharesText);
    DArray::freeArray2(m_skillData);
    DArray::freeArray2(m_skillFiveProperty);
    DArray::freeArray2(m_skillAffectedState);
    DArray::freeArray2(m_skillAffectedProperty);
    DArray::freeArray2(m_skillChains);
    // Null pointers let release() run again: a failed load calls it, and the destructor does so
    // once more.
    m_goodsText = m_skillText = m_roleText = m_dealerText = nullptr;
    m_goodsData = m_goodsList = m_goodsPairs = nullptr;
    m_skillData = m_skillFiveProperty = m_skillAffectedState = m_skillAffectedProperty = m_skillChains = nullptr;
    m_roleData = m_roleExtra = m_rolePairs = m_roleList = nullptr;
    m_roleGrow = nullptr;
    m_dealerData = m_dealerList1 = m_dealerList2 = m_dealerGoods = nullptr;
    shopCount = 0;
    m_skillSharesText.clear();
}

}  // namespace TARN
