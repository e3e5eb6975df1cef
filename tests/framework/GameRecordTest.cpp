/*
 * Tests start CGame through Init_Game and compare its text dump and its public fields with
 * expected values. dumpRecord gives one line per field, a name followed by space-separated
 * numbers, and parseDump turns those lines into a map for lookups by name. The field list in
 * CGameFields.h is also expanded into a table here, so the dump can be held against the list it is
 * written from. Tests that depend on the clock, the view size, stored switches or a save file set
 * these up before Init_Game runs.
 */
#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <type_traits>

#include "FrameworkFixture.h"
#include "builder/SaveFile.h"

using namespace TARN;

namespace {

// name -> values as the record dump writes them
std::map<std::string, std::string> parseDump(const std::string& dump, std::vector<std::string>* order)
{
    std::map<std::string, std::string> fields;
    std::istringstream in(dump);
    std::string line;
    while (std::getline(in, line)) {
        // Only the first space splits, so "levelOpen 1 0" gives the name "levelOpen" and the value
        // "1 0". A line without a space is kept as a name with an empty value.
        const size_t sp = line.find(' ');
        const std::string name = line.substr(0, sp);
        fields[name] = sp == std::string::npos ? "" : line.substr(sp + 1);
        // A name that comes twice overwrites its map entry but is pushed twice here, which is how
        // a caller can detect the repeat.
        if (order) order->push_back(name);
    }
    return fields;
}

// Tokens are compared as text, so "0.0" or "-0" would count as non-zero. An empty string passes,
// because there is no token to reject.
bool allZero(const std::string& values)
{
    std::istringstream in(values);
    std::string v;
    while (in >> v)
        if (v != "0") return false;
    return true;
}

// The whole value string is compared at once, so spacing and number format have to match the dump
// exactly.
struct StartValue {
    const char* field;
    const char* values;
};

// Every field that does not start at 0, on a 960 x 540 view, a first launch, switch 0 at 1.
const StartValue kNonZeroStart[] = {
    {"pendingStateFlag", "1"},
    {"sdkSwitches", "1 0 0 0 0 0 0 0 0 0 0"},
    {"whileLineX", "960 960 960 960 960 960 960"},
    {"effectsVolume", "0.5"},
    {"musicVolume", "0.5"},
    {"curPlaneId", "5"},
    {"pendingHeroX", "-1"},
    {"pendingHeroY", "-1"},
    {"heroFacing", "1"},
    {"wingmanOn", "1"},
    {"skillCooldown", "10"},
    {"itemStock", "2 0 1 1"},
    {"scoreRank", "-1"},
    {"levelOpen", "1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
    {"effectsOn", "1"},
    {"musicOn", "1"},
    {"planeOwned", "1 1"},
    {"secondSkillUnlocked", "1 1 1"},
    {"comboShown", "-1"},
    {"freeSkills", "1"},
    {"crazyClickPending", "1"},
    {"operationMode", "1"},
    {"anim44Gate", "30"},
    {"shopStartTab", "-1"},
    {"drawScaleX", "1"},
    {"drawScaleY", "1"},
    {"touchScaleY", "1"},
    {"touchScaleX", "1"},
    {"heroProperty12", "10"},
    {"recordValue13", "10"},
    {"recordValue15", "50000"},
    {"bgMusicId", "1"},
    {"levelStartTime", "3000000000250"},
    {"teachingStep", "-1"},
    {"skillCharge", "60 60 0 0 0 0"},
    {"comboScale", "1"},
    {"firstMenuVisit", "1"},
    {"touchIds", "-1 -1"},
    {"aimRotate", "0 0 90"},
    {"lotteryBlocked", "1"},
    {"energyMax", "81"},
};

// Owned objects and pictures: set or not depending on how far start-up goes.
const std::set<std::string> kObjects = {"globalData",   "gameData",   "particleData", "uiData",     "sceneMgr",
                                        "objMgr",       "imgNum1",    "imgShuziss",   "imgNum4",    "imgRankingNum",
                                        "imgLittleNum", "imgKillNum", "imgLevelNum",  "imgGold",    "imgBlueGroove",
                                        "imgRedGroove", "imgClip",    "imgBossHp",    "sprNlp",     "sprMf",
                                        "sprHl",        "sprMr",      "textLabel",    "scriptVars", "curState"};

}  // namespace

TEST_F(FrameworkTest, StartValuesOfTheRecordOnAFirstLaunch)
{
    // Past 2^31 ms, so a 32-bit field would wrap.
    eng::Clock::useFixedClock(3000000000);
    // 3000000000 s is 3000000000000 ms and this step adds 250 ms, which gives the levelStartTime
    // of 3000000000250 in the table.
    eng::Clock::advanceMicros(250000);
    CGame::storeSwitches("1");
    CGame* g = game();
    g->Init_Game();
    std::vector<std::string> order;
    const auto fields = parseDump(g->dumpRecord(), &order);
    EXPECT_EQ(fields.size(), order.size()) << "a field is dumped twice";

    for (const StartValue& v : kNonZeroStart) {
        auto it = fields.find(v.field);
        // A fatal check, because the next line dereferences the iterator.
        ASSERT_NE(it, fields.end()) << v.field;
        EXPECT_EQ(it->second, v.values) << v.field;
    }
    for (const auto& [name, values] : fields) {
        if (kObjects.count(name)) continue;
        bool listed = false;
        for (const StartValue& v : kNonZeroStart) listed = listed || name == v.field;
        // Whatever is neither an object nor in the table must be zero, so a new field with another
        // start value fails here until it is listed.
        if (!listed) {
            EXPECT_TRUE(allZero(values)) << name << " = " << values;
        }
    }
    // scriptVars is among the skipped objects, so only the number of its entries is checked, not
    // their values. at() throws if the dump lacks the field.
    std::istringstream vars(fields.at("scriptVars"));
    int count = 0;
    for (std::string v; vars >> v;) ++count;
    EXPECT_EQ(count, 100);
}

// Numbers the dump writes per entry of a field of this type.
template <class T>
constexpr int numbersPerEntry()
{
    // A field with two GamePoint entries therefore counts for 4 numbers, and one with two
    // rotateParam entries for 6.
    if constexpr (std::is_same_v<T, GamePoint>) return 2;
    if constexpr (std::is_same_v<T, rotateParam>) return 3;
    return 1;
}

struct RecordField {
    const char* name;
    int numbers;
};

// Each entry of the included list becomes one row, owned or not, and the rows keep the list's
// order. The count is in parentheses so that an expression such as 2 + 1 is multiplied as a whole.
const RecordField kRecordFields[] = {
#define RECORD_FIELD(type, name, count) {#name, (count)*numbersPerEntry<type>()},
#define RECORD_OWNED(type, name, count) {#name, (count)*numbersPerEntry<type>()},
#include "CGameFields.h"
#undef RECORD_FIELD
#undef RECORD_OWNED
};

// The dump writes every field of the record's list, in its order, once, with all its entries.
TEST_F(FrameworkTest, RecordDumpHasOneLinePerField)
{
    game()->Init_Game();
    std::istringstream dump(game()->dumpRecord());
    std::vector<std::string> lines;
    for (std::string line; std::getline(dump, line);) lines.push_back(line);
    // Has to be fatal: the loop below indexes kRecordFields by dump line and would run past its
    // end if the dump were longer.
    ASSERT_EQ(lines.size(), std::size(kRecordFields));
    for (size_t i = 0; i < lines.size(); ++i) {
        std::istringstream in(lines[i]);
        std::string name, number;
        in >> name;
        int numbers = 0;
        while (in >> number) ++numbers;
        EXPECT_EQ(name, kRecordFields[i].name) << "line " << i;
        EXPECT_EQ(numbers, kRecordFields[i].numbers) << name;
    }
    // The newline before and the space after the name make the search match a whole name at the
    // start of a line, not a part of a longer one.
    const std::string whole = game()->dumpRecord();
    for (const char* name : {"signInUnclaimed", "signInStreakClaimed"})
        EXPECT_NE(whole.find(std::string("\n") + name + " "), std::string::npos) << name;
}

TEST_F(FrameworkTest, ElapsedLevelTimeStaysRightPastTheThirtyTwoBitRange)
{
    eng::Clock::useFixedClock(4000000000);
    CGame* g = game();
    g->Init_Game();
    eng::Clock::advanceMicros(90 * 1000000LL);
    const eng::TimeVal now = eng::Clock::timeOfDay();
    // The difference comes to 90000 only if levelStartTime kept the full 4000000000000 ms; a value
    // cut to 32 bits would be far off.
    EXPECT_EQ(now.sec * 1000 + now.usec / 1000 - g->levelStartTime, 90000);
}

TEST_F(FrameworkTest, TouchScalesFollowTheView)
{
    useView(1280, 720);
    CGame* g = game();
    g->Init_Game();
    EXPECT_FLOAT_EQ(g->touchScaleX, 1280 / 960.0f);
    EXPECT_FLOAT_EQ(g->touchScaleY, 720 / 540.0f);
}

TEST_F(FrameworkTest, SpeedLineZeroReturnsAfterSeventyFiveSteps)
{
    CGame* g = game();
    g->Init_Game();
    for (int i = 0; i < 75; ++i) g->logicWhileLine();
    EXPECT_FLOAT_EQ(g->whileLineX[0], -240);
    EXPECT_FLOAT_EQ(g->whileLineX[4], 960 - 75 * 36);
    // The steps alone let the lines run on to the left; the return to 960 happens in the paint
    // call, so the order of the two matters.
    g->paintWhileLine();
    EXPECT_FLOAT_EQ(g->whileLineX[0], 960);
    EXPECT_FLOAT_EQ(g->whileLineX[1], 960);  // -540 + 320 <= 0: back as well
}

// What the file holds replaces the start values, then every run's own values win: level 0 open,
// craft 5's two charges full, both craft owned, every second skill and free skills on.
TEST_F(FrameworkTest, LaunchWithSavedProgressKeepsTheFileButForTheValuesOfEveryRun)
{
    pack::SaveFile save;
    save.coins = 321;
    save.itemStock[1] = 9;
    // Set against the start value on purpose: level 0 has to come out open although the file says
    // closed.
    save.levels[0].open = false;
    save.levels[5] = {true, 1};
    const int32_t charges[6] = {0, 0, 11, 12, 13, 14};
    std::copy(charges, charges + 6, save.skillCharge);
    save.teachingStep = 28;
    const std::vector<uint8_t> bytes = pack::buildSaveFile(save);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Init_Game reads the file.
    std::ofstream(m_root + "/vornhold", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    CGame* g = game();
    g->Init_Game();
    EXPECT_EQ(g->coins, 321);
    // The file's zeros count too: the start stock of 2 0 1 1 is replaced as a whole and not just
    // in the entry set above.
    EXPECT_EQ(std::vector<int32_t>(g->itemStock, g->itemStock + 4), (std::vector<int32_t>{0, 9, 0, 0}));
    EXPECT_TRUE(g->levelOpen[0]);
    EXPECT_TRUE(g->levelOpen[5]);
    EXPECT_FALSE(g->levelOpen[1]);
    EXPECT_EQ(g->levelCleared[5], 1);
    EXPECT_EQ(std::vector<int32_t>(g->skillCharge, g->skillCharge + 6), (std::vector<int32_t>{60, 60, 11, 12, 13, 14}));
    EXPECT_EQ(g->teachingStep, 28);
    EXPECT_EQ(g->planeOwned[0], 1);
    EXPECT_EQ(g->planeOwned[1], 1);
    for (int32_t v : g->secondSkillUnlocked) EXPECT_EQ(v, 1);
    EXPECT_TRUE(g->freeSkills);
    EXPECT_EQ(g->shieldHits, 0);
}
