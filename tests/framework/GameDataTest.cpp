/*
 * Builds table files in memory with the pack writers, reads them through FileBin into GameData and
 * checks the arrays it keeps. The sections follow one another without gaps, so misreading the size
 * of one record shifts what comes after; several tests therefore check a later section to prove an
 * earlier one was passed correctly. Kept arrays are DArray arrays and carry their own lengths.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DArray.h"
#include "FileBin.h"
#include "GameData.h"
#include "builder/GameTables.h"
#include "engine/Log.h"

using TARN::FileBin;
using TARN::GameData;

namespace {

// Entry 2 of the twelve values holds the index of the following skill, and -1 ends the chain. The
// texts are derived from the name so that a test can tell whose text a skill ended up with.
pack::GameSkill skill(const std::string& name, int successor)
{
    pack::GameSkill s;
    s.texts = {name + "-a", name + "-b", name + "-c"};
    s.values.assign(12, 0);
    s.values[2] = int16_t(successor);
    return s;
}

std::vector<int> chainOf(const GameData& g, int c)
{
    std::vector<int> out;
    for (int i = 0; i < DArray::getLenght(g.m_skillChains[c]); ++i) out.push_back(g.m_skillChains[c][i]);
    return out;
}

// Collects log lines while it lives. The sink points at this object, so the destructor must remove
// it. Only lines logged after its construction are seen.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture()
    {
        eng::setLogSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~LogCapture() { eng::setLogSink({}); }
};

// Every section filled, so the reader has to walk past the tables it drops.
pack::GameTables fullTables()
{
    pack::GameTables t;
    t.head = {1, 2, 3};
    t.params.lists[0] = {"p0", "p1"};
    t.params.lists[2] = {"p2"};
    t.params.records = {{"r", {1, 2, 3, 4}}};
    t.skills = {skill("s0", -1)};
    t.equips = {{{"e", "f", "g"}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2}, {3}}};
    pack::GameGoods goods;
    goods.texts = {"coin", "x", "y"};
    goods.values = {9, 1, 2, 3, 4, 5, 6, 7};
    goods.list = {4, 5};
    goods.pairs = {1, 2, 3, 4};
    t.goods = {goods, goods};
    t.goods[1].values[0] = 3;
    t.classes = {{"k", {1, 2, 3}, {4, 5}}};
    pack::GameRole role;
    role.texts = {"role", "r"};
    role.values.assign(15, 7);
    role.growth = {{0, 0, 50, 100}, {1, 0, 0, -150}};
    role.extra = {1, 2, 3, 4, 5};
    role.pairs = {8, 9};
    role.list = {10, 11, 12};
    t.roles = {role};
    t.dealers = {{{"d", "e"}, {1, 2}, {3}, {}, {0, 9, 16}}};
    t.mobs = {{{"m", "n"}, std::vector<int16_t>(16, 1), {2}, {3, 4}}};
    return t;
}

}  // namespace

TEST(GameData, ReadsKeptTablesAndWalksPastTheOthers)
{
    FileBin file(pack::writeGameTables(fullTables()));
    GameData g(&file);

    ASSERT_EQ(g.getGoodsCount(), 2);
    EXPECT_EQ(g.getGoodsAction(0), 9);
    EXPECT_EQ(g.getGoodsAction(1), 3);
    // There are two goods, so index 2 is out of range and answers 0.
    EXPECT_EQ(g.getGoodsAction(2), 0);
    EXPECT_STREQ(g.m_goodsText[0][0], "coin");
    EXPECT_EQ(DArray::getLenght(g.m_goodsList[0]), 2);
    EXPECT_EQ(DArray::getLenght(g.m_goodsPairs[0]), 4);

    ASSERT_EQ(DArray::getLenght(g.m_roleGrow), 1);
    EXPECT_EQ(g.getRoleGrow(0, 0)[2], 50);
    EXPECT_EQ(g.getRoleGrow(0, 1)[3], -150);
    // The file holds two growth rows for this role, yet rows 2 to 11 exist and are zero. Row 12
    // and role 1 are out of range and give null.
    for (int c = 2; c < 12; ++c)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(g.getRoleGrow(0, c)[k], 0) << c;
    EXPECT_EQ(g.getRoleGrow(0, 12), nullptr);
    EXPECT_EQ(g.getRoleGrow(1, 0), nullptr);
    EXPECT_EQ(g.m_roleExtra[0][4], 5);
    EXPECT_EQ(DArray::getLenght(g.m_rolePairs[0]), 2);
    EXPECT_EQ(DArray::getLenght(g.m_roleList[0]), 3);

    ASSERT_EQ(g.shopCount, 1);
    ASSERT_EQ(DArray::getLenght(g.m_dealerGoods[0]), 3);
    EXPECT_EQ(g.m_dealerGoods[0][2], 16);
    // The list was written empty, and an empty list is kept as null, not as an array of length 0.
    EXPECT_EQ(g.m_dealerList2[0], nullptr);
}

TEST(GameData, SkillChains)
{
    struct Case {
        const char* name;
        // Entry i names the skill after skill i. {2, -1, 1} links 0 to 2 and 2 to 1, giving the
        // chain 0, 2, 1. In {2, 2, -1} skill 0 has already claimed 2, so the link from 1 is
        // dropped and 1 stands alone. In {1, 0, -1} skills 0 and 1 follow each other, neither is a
        // start, and only 2 forms a chain. With eight linked skills the chain stops after six, and
        // skills 6 and 7 appear in none.
        std::vector<int> successors;
        std::vector<std::vector<int>> chains;
    } cases[] = {
        {"one chain in link order", {2, -1, 1}, {{0, 2, 1}}},
        {"two singles", {-1, -1}, {{0}, {1}}},
        {"successor out of range dropped", {5, -1}, {{0}, {1}}},
        {"self link dropped", {0}, {{0}}},
        {"merging link dropped", {2, 2, -1}, {{0, 2}, {1}}},
        {"loop without a start makes no chain", {1, 0, -1}, {{2}}},
        {"cut at six", {1, 2, 3, 4, 5, 6, 7, -1}, {{0, 1, 2, 3, 4, 5}}},
    };
    for (const Case& c : cases) {
        pack::GameTables t;
        for (size_t i = 0; i < c.successors.size(); ++i)
            t.skills.push_back(skill("s" + std::to_string(i), c.successors[i]));
        FileBin file(pack::writeGameTables(t));
        LogCapture log;
        GameData g(&file);
        ASSERT_EQ(DArray::getLenght(g.m_skillChains), int(c.chains.size())) << c.name;
        for (size_t k = 0; k < c.chains.size(); ++k) EXPECT_EQ(chainOf(g, int(k)), c.chains[k]) << c.name;
    }
}

TEST(GameData, ChainMembersShareTheFirstSkillsTexts)
{
    pack::GameTables t;
    t.skills = {skill("s0", 2), skill("s1", -1), skill("s2", 1)};
    FileBin file(pack::writeGameTables(t));
    GameData g(&file);
    // The links run 0, 2, 1, so both later members take the first two texts of skill 0. The third
    // text stays their own.
    for (int i : {1, 2}) {
        EXPECT_STREQ(g.m_skillText[i][0], "s0-a");
        EXPECT_STREQ(g.m_skillText[i][1], "s0-b");
    }
    EXPECT_STREQ(g.m_skillText[1][2], "s1-c");
    EXPECT_STREQ(g.m_skillText[2][2], "s2-c");
}

TEST(GameData, SkillSubListCountsAreSignedBytes)
{
    pack::ByteWriter w(true);
    w.u8(0);
    w.i32(0);
    w.u8(0);
    for (int i = 0; i < 3; ++i) w.u8(0);
    w.u8(0);
    w.u8(1);  // one skill
    for (int i = 0; i < 3; ++i) pack::writeGameText(w, "t");
    pack::writeFixed16(w, {0, 0, -1}, 12);
    // Read as unsigned this count would be 255, and the reader would run through the bytes that
    // follow. As -1 it means no entries and, like the 0 below, leaves a null list.
    w.i8(-1);  // five-property: none
    w.i8(0);   // affected property: none
    w.i8(2);   // affected state: two pairs
    pack::writeFixed16(w, {1, 2, 3, 4}, 4);
    // Zero counts for the six sections after the skills. The reader gets through them only if the
    // sub-lists above were measured correctly.
    for (int section = 0; section < 6; ++section) w.u8(0);
    FileBin file(w.data());
    GameData g(&file);
    ASSERT_EQ(DArray::getLenght(g.m_skillData), 1);
    EXPECT_EQ(g.m_skillFiveProperty[0], nullptr);
    EXPECT_EQ(g.m_skillAffectedProperty[0], nullptr);
    ASSERT_EQ(DArray::getLenght(g.m_skillAffectedState[0]), 4);
    EXPECT_EQ(g.m_skillAffectedState[0][3], 4);
    EXPECT_EQ(g.shopCount, 0);
}

TEST(GameData, GrowthRowsBeyondTwelveAreReadPast)
{
    pack::GameTables t;
    pack::GameRole role;
    // Of 14 rows only 12 are kept, but the other two must still be consumed. Otherwise the list
    // value 42, the whole second role and the dealer's 7 would be read from the wrong place.
    for (int j = 0; j < 14; ++j) role.growth.push_back({int16_t(j), 0, 0, 0});
    role.list = {42};
    t.roles = {role, role};
    pack::GameDealer d;
    d.goods = {7};
    t.dealers = {d};
    FileBin file(pack::writeGameTables(t));
    LogCapture log;
    GameData g(&file);
    ASSERT_EQ(DArray::getLenght(g.m_roleGrow), 2);
    EXPECT_EQ(g.getRoleGrow(1, 11)[0], 11);
    EXPECT_EQ(g.m_roleList[1][0], 42);
    EXPECT_EQ(g.m_dealerGoods[0][0], 7);
}

TEST(GameData, DamagedOrMissingFileGivesEmptyTablesAndOneLogLine)
{
    std::vector<uint8_t> bytes = pack::writeGameTables(fullTables());
    std::vector<std::vector<uint8_t>> inputs;
    // Cuts at nothing, one byte, a third, a half, and one byte short of complete.
    for (size_t cut : {size_t(0), size_t(1), bytes.size() / 3, bytes.size() / 2, bytes.size() - 1})
        inputs.emplace_back(bytes.begin(), bytes.begin() + long(cut));
    // A list count far beyond the file.
    std::vector<uint8_t> huge = pack::writeGameTables(pack::GameTables{});
    // In empty tables the last byte is the count of the final section, so raising it asks for
    // records where no data is left.
    huge.back() = 200;  // 200 monster records that are not there
    inputs.push_back(huge);
    for (const auto& in : inputs) {
        FileBin file(in);
        LogCapture log;
        GameData g(&file);
        // Loading is all or nothing. Even with only the last byte missing, the two goods that come
        // well before it are dropped, and the damage is reported in a single line.
        EXPECT_EQ(g.getGoodsCount(), 0) << in.size();
        EXPECT_EQ(g.m_roleGrow, nullptr);
        EXPECT_EQ(g.m_skillChains, nullptr);
        EXPECT_EQ(g.shopCount, 0);
        EXPECT_EQ(log.lines.size(), 1u) << in.size();
    }
}
