#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "DArray.h"
#include "LogCapture.h"
#include "ScriptData.h"
#include "WorldFixture.h"
#include "builder/ScriptFiles.h"

using TARN::ScriptData;

namespace {

using Bytes = std::vector<uint8_t>;

}  // namespace

class ScriptDataTest : public WorldFilesTest {};

TEST_F(ScriptDataTest, BlocksKeepTheirWholeLength)
{
    std::vector<std::vector<pack::ScriptEntrySource>> scripts = {
        {{{1, 2, 9, 0, 1, 0, 2, 12}, {1, 24, 0, 5}}, {{0, 0}, {0}}},
        {},
    };
    put("GameRes/5.gametxt2", pack::writeLevelScripts(scripts));
    put("GameRes/5.gametxt1", pack::writeTalkTexts({{{3, 4}, "hello"}, {{}, "bye"}}));
    ScriptData s(5);
    ASSERT_EQ(s.m_scriptCount, 2);
    ASSERT_EQ(s.getEntryCount(0), 2);
    EXPECT_EQ(s.getEntryCount(1), 0);
    EXPECT_EQ(s.getConditionLen(0, 0), 8);
    EXPECT_EQ(s.getConductLen(0, 0), 4);
    EXPECT_EQ(s.getCondition(0, 0)[2], 9);
    EXPECT_EQ(s.getConduct(0, 0)[3], 5);
    EXPECT_EQ(s.getConditionLen(0, 1), 2);
    EXPECT_EQ(s.getConductLen(0, 1), 1);
    EXPECT_EQ(s.getCondition(1, 0), nullptr);
    EXPECT_EQ(s.getCondition(2, 0), nullptr);
    ASSERT_EQ(s.m_talkCount, 2);
    EXPECT_STREQ(s.getTalkText(0), "hello");
    EXPECT_EQ(s.m_talkParams[0][1], 4);
    EXPECT_EQ(s.m_talkParams[1], nullptr);
    EXPECT_EQ(s.getTalkText(2), nullptr);
    EXPECT_EQ(s.m_wait, 0);
    EXPECT_EQ(s.m_runObj, nullptr);
}

TEST_F(ScriptDataTest, ShortOrMissingFilesGiveNoScripts)
{
    std::vector<uint8_t> good = pack::writeLevelScripts({{{{1, 2, 3}, {1, 2}}}});
    std::vector<std::vector<uint8_t>> inputs = {
        std::vector<uint8_t>(good.begin(), good.end() - 1),  // a conduct block cut short
        {0x00, 0x01, 0x7f, 0xff},                            // 32767 entries that are not there
        {0x00, 0x01, 0x00, 0x01, 0xff, 0xff, 0xff, 0xf0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // length < 0
    };
    for (const auto& in : inputs) {
        put("GameRes/6.gametxt2", in);
        put("GameRes/6.gametxt1", {0x00, 0x05});  // five texts that are not there
        ScriptData s(6);
        EXPECT_EQ(s.m_scriptCount, 0);
        EXPECT_EQ(s.getEntryCount(0), 0);
        EXPECT_EQ(s.m_talkCount, 0);
    }
    m_log.clear();
    ScriptData missing(77);
    EXPECT_EQ(missing.m_scriptCount, 0);
    EXPECT_EQ(logCount("[ScriptData] GameRes/77.gametxt2"), 1);
    EXPECT_EQ(logCount("[ScriptData] GameRes/77.gametxt1"), 1);
}

// An entry the interpreter would stop on refuses the whole file when the level loads, in one
// line naming the entry; what the interpreter never reads, or reads without harm, is kept.
TEST_F(ScriptDataTest, EntriesTheInterpreterCannotRunRefuseTheScripts)
{
    const Bytes always = {4, 0};
    const Bytes noConduct = {0};
    struct Case {
        const char* name;
        Bytes condition, conduct;
        const char* fault;  // null: the scripts load
    } cases[] = {
        {"trigger kind 6", {6, 0}, noConduct, "trigger kind 6"},
        {"trigger kind 255", {255, 0}, noConduct, "trigger kind 255"},
        {"condition count past the block", {4, 3, 2, 0, 7, 2, 0, 5}, noConduct, "condition 2 of 3 missing"},
        {"comparison cut short", {4, 1, 2, 0, 7, 2, 0}, noConduct, "condition 1 of 1 (id 2) cut short"},
        // The interpreter stops at a failed comparison, but the one after it is read whenever
        // the first holds.
        {"second comparison cut short", {4, 2, 2, 0, 7, 2, 0, 5, 2, 0}, noConduct, "condition 2 of 2 (id 2) cut short"},
        {"unused id cut short", {4, 1, 6, 0, 1, 0}, noConduct, "condition 1 of 1 (id 6) cut short"},
        {"opcode 28", always, {1, 28, 0, 0}, "conduct 1 of 1 has the unknown opcode 28"},
        {"opcode 35", always, {1, 35, 0, 0}, "conduct 1 of 1 has the unknown opcode 35"},
        {"opcode 200 after a good one", always, {2, 17, 3, 200}, "conduct 2 of 2 has the unknown opcode 200"},
        {"camera mode 6", always, {1, 22, 6, 0, 0}, "conduct 1 of 1 has the camera mode 6"},
        {"conduct cut short", always, {1, 16, 0, 3}, "conduct 1 of 1 (opcode 16) cut short"},
        {"conduct count past the block", always, {3, 17, 1, 19, 1}, "conduct 3 of 3 missing"},
        {"ids above the table have no parameters", {4, 2, 10, 255}, noConduct, nullptr},
        {"camera mode 5", always, {1, 22, 5, 0, 0}, nullptr},
        {"nothing is read after the state command", always, {3, 14, 2, 28}, nullptr},
        {"bytes after the last conduct", always, {1, 17, 1, 99, 99}, nullptr},
        {"bytes after the last condition", {4, 1, 2, 0, 7, 2, 0, 5, 6}, noConduct, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The damage sits in the second entry of the second script.
        put("GameRes/7.gametxt2",
            pack::writeLevelScripts({{{always, {1, 17, 2}}}, {{always, noConduct}, {c.condition, c.conduct}}}));
        m_log.clear();
        ScriptData s(7);
        if (!c.fault) {
            EXPECT_EQ(s.m_scriptCount, 2);
            EXPECT_EQ(s.getEntryCount(1), 2);
            EXPECT_EQ(logCount("gametxt2"), 0);
            continue;
        }
        EXPECT_EQ(s.m_scriptCount, 0);
        EXPECT_EQ(s.getEntryCount(1), 0);
        EXPECT_EQ(logCount("gametxt2"), 1);
        EXPECT_EQ(logCount(std::string("[ScriptData] GameRes/7.gametxt2 is damaged (script 1 entry 1: ") + c.fault +
                           "); the level has no scripts"),
                  1);
    }
}

// The demo pack's levels hold only entries the interpreter runs (endless mode has no scripts).
TEST(PackScripts, EveryLevelLoadsItsScripts)
{
    const std::string old = eng::Files::shared().packageRoot();
    eng::Files::shared().setPackageRoot(VORNHOLD_PACK_DIR);
    int levels = 0, scripts = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::string(VORNHOLD_PACK_DIR) + "/GameRes")) {
        if (e.path().extension() != ".gametxt2") continue;
        const int level = std::stoi(e.path().stem().string());
        SCOPED_TRACE(e.path().filename().string());
        testsupport::LogCapture log;
        ScriptData s(level);
        EXPECT_EQ(log.count("[ScriptData]"), 0);
        ++levels;
        scripts += s.m_scriptCount;
    }
    eng::Files::shared().setPackageRoot(old);
    EXPECT_GT(levels, 1);
    EXPECT_GT(scripts, levels);
}

TEST(ScriptText, CharacterCount)
{
    struct Case {
        const char* text;
        int chars;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xb0\xa1\xb0\xa2"
         "7",
         3},
        {"a\xb0", 2},         // a lead byte at the end counts once
        {"\x9f\xa0\xa1", 2},  // 0x9f is a one-byte character
    };
    for (const Case& c : cases) EXPECT_EQ(ScriptData::str_CharNum_C(const_cast<char*>(c.text)), c.chars) << c.text;
    char lead[] = "\xa0";
    char plain[] = "\x9f";
    EXPECT_TRUE(ScriptData::str_IsGBChar(lead));
    EXPECT_FALSE(ScriptData::str_IsGBChar(plain));
}

TEST(ScriptText, PagesOfTwoByteCharacters)
{
    std::string text;
    for (int i = 0; i < 130; ++i) text += "\xb0\xa1";
    struct Case {
        short from, to;
        int bytes;  // -1: no page
    } cases[] = {{0, 60, 120}, {60, 120, 120}, {120, 180, 20}, {130, 190, 0}, {180, 240, -1}, {10, 5, 0}};
    for (const Case& c : cases) {
        char* page = ScriptData::GetPageStr_ScriptDLG(&text[0], c.from, c.to);
        if (c.bytes < 0) {
            EXPECT_EQ(page, nullptr) << c.from;
            continue;
        }
        ASSERT_NE(page, nullptr) << c.from;
        EXPECT_EQ(DArray::getLenght(page), c.bytes + 1);
        EXPECT_EQ(int(std::strlen(page)), c.bytes) << c.from;
        DArray::freeArray(page);
    }
}

TEST(ScriptText, PagesNeverReadPastTheText)
{
    // Mixed text: the page positions count two bytes per character, the text is shorter.
    char text[] = "abcdef";
    char* page = ScriptData::GetPageStr_ScriptDLG(text, 2, 6);
    ASSERT_NE(page, nullptr);
    EXPECT_STREQ(page, "ef");
    DArray::freeArray(page);
    page = ScriptData::GetPageStr_ScriptDLG(text, 5, 6);
    ASSERT_NE(page, nullptr);
    EXPECT_STREQ(page, "");
    DArray::freeArray(page);
}

// The demo's own talk texts are English: printable ASCII, each on one dialogue page of 60
// characters, since a page is cut two bytes per character and a longer single-byte text would
// show its whole first page and then an empty one.
TEST_F(ScriptDataTest, TheDemosTalksAreEnglishOnOnePage)
{
    eng::Files::shared().setPackageRoot(VORNHOLD_PACK_DIR);
    int talks = 0;
    for (int level = 0; level <= 36; ++level) {
        if (level > 23 && level < 36) continue;
        ScriptData s(level);
        for (int t = 0; t < s.m_talkCount; ++t, ++talks) {
            char* text = s.getTalkText(t);
            ASSERT_NE(text, nullptr) << level << "/" << t;
            const std::string shown = text;
            for (unsigned char c : shown) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "level " << level << ": " << shown;
            EXPECT_LE(ScriptData::str_CharNum_C(text), 60) << "level " << level << ": " << shown;
        }
    }
    EXPECT_GE(talks, 7);
}
