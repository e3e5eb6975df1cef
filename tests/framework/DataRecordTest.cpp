/*
 * Checks that DataRecord stores fields of the CGame singleton in the user settings along with a
 * signature, and restores them only while that signature still fits. The game object and the
 * settings are shared by the whole process, so the fixture snapshots the fields before each test
 * and puts them back afterwards. The record tests mostly store, scramble the live fields, perhaps
 * tamper with the settings, call getDataRecord and then compare snapshots. The text helpers need
 * no game state and run without the fixture.
 */
#include <gtest/gtest.h>

#include "CGame.h"
#include "DataRecord.h"
#include "StorageFixture.h"
#include "engine/Platform.h"
#include "engine/Settings.h"

using TARN::CGame;
using TARN::DataRecord;

namespace {

class DataRecordTest : public StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        game = Singleton<CGame>::getInstance();
        m_before = values();
        // The two level ids are kept outside values(), so comparing snapshots says nothing about
        // the current level; tests check getCurLevelId on its own.
        m_curLevel = game->curLevelId;
        m_preLevel = game->preLevelId;
    }
    void TearDown() override
    {
        // Walks the snapshot in exactly the order values() wrote it: eight flags, then
        // recordValues30, then the seven single fields. A field added to or moved in one of them
        // has to change in the other too.
        size_t at = 0;
        for (int i = 0; i < 8; ++i) game->levelOpen[i] = m_before[at++] != 0;
        for (int32_t& v : game->recordValues30) v = m_before[at++];
        for (int32_t* v : {&game->heroProperty12, &game->recordValue13, &game->recordValue14, &game->recordValue15,
                           &game->recordValue16, &game->recordValue17, &game->recordLevel})
            *v = m_before[at++];
        game->curLevelId = m_curLevel;
        game->preLevelId = m_preLevel;
        StorageTest::TearDown();
    }
    // Derives each number from base, so two bases give different records. The flags depend only on
    // whether base is even: 1000 opens entries 0, 2, 4 and 6. recordValue14 is negative so that a
    // lost sign would show. recordLevel and the level ids are left to the caller.
    void setValues(int base)
    {
        for (int i = 0; i < 8; ++i) game->levelOpen[i] = (i + base) % 2 == 0;
        for (int i = 0; i < 5; ++i) game->recordValues30[i] = base + 30 + i;
        game->heroProperty12 = base + 12;
        game->recordValue13 = base + 13;
        game->recordValue14 = -(base + 14);
        game->recordValue15 = base + 15;
        game->recordValue16 = base + 16;
        game->recordValue17 = base + 17;
    }
    std::vector<int> values() const
    {
        std::vector<int> v;
        for (int i = 0; i < 8; ++i) v.push_back(game->levelOpen[i]);
        for (int x : game->recordValues30) v.push_back(x);
        for (int x : {game->heroProperty12, game->recordValue13, game->recordValue14, game->recordValue15,
                      game->recordValue16, game->recordValue17, game->recordLevel})
            v.push_back(x);
        return v;
    }
    // Stores level 5 with the values of base 1000, then scrambles the record.
    std::vector<int> storeAtLevelFive()
    {
        game->setCurLevelId(5);
        setValues(1000);
        game->recordLevel = 5;
        // Taken after recordLevel is set and before the scramble, so it is exactly what a good
        // restore must bring back.
        std::vector<int> stored = values();
        DataRecord::setDataRecord();
        // The reload follows the store, so whatever getDataRecord finds later has to have survived
        // it.
        eng::UserSettings::shared().reload();
        setValues(2000);
        game->recordLevel = 0;
        game->setCurLevelId(2);
        return stored;
    }
    CGame* game = nullptr;
    std::vector<int> m_before;
    int16_t m_curLevel = 0, m_preLevel = 0;
};

}  // namespace

TEST_F(DataRecordTest, RoundTripMovesTheLevelOn)
{
    const std::vector<int> stored = storeAtLevelFive();
    // 60 characters are 20 bytes in the form getJM writes, a space and two hex digits for each
    // byte.
    EXPECT_EQ(eng::UserSettings::shared().getString("string_111").size(), 60u);
    DataRecord::getDataRecord();
    // The record was stored at level 5 and resumes at 6, while recordLevel itself stays 5.
    EXPECT_EQ(game->getCurLevelId(), 6);
    EXPECT_EQ(game->recordLevel, 5);
    EXPECT_EQ(values(), stored);
}

TEST_F(DataRecordTest, OnlyAMatchingSignatureRestores)
{
    struct Case {
        const char* name;
        void (*tamper)();
        bool restores;
    } cases[] = {
        {"integer changed", [] { eng::UserSettings::shared().setInt("string_15", 1); }, false},
        {"level changed", [] { eng::UserSettings::shared().setInt("string_value", 9); }, false},
        {"signature changed", [] { eng::UserSettings::shared().setString("string_111", " 00"); }, false},
        {"signature missing", [] { eng::UserSettings::shared().remove("string_111"); }, false},
        // Read back as "open", the same as the 1 that was signed.
        {"level-open 1 becomes 5", [] { eng::UserSettings::shared().setInt("string_20", 5); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stores a complete record again for each case, so tampering in one case does not reach
        // the next.
        const std::vector<int> stored = storeAtLevelFive();
        c.tamper();
        // Tampering touches only the settings, so this snapshot still holds the scrambled fields.
        // A refused record must leave all of them, and level 2, as they are.
        const std::vector<int> scrambled = values();
        DataRecord::getDataRecord();
        if (c.restores) {
            EXPECT_EQ(values(), stored);
            EXPECT_EQ(game->getCurLevelId(), 6);
        } else {
            EXPECT_EQ(values(), scrambled);
            EXPECT_EQ(game->getCurLevelId(), 2);
        }
    }
}

TEST_F(DataRecordTest, ARecordSignedUnderAnotherSealDoesNotRestore)
{
    const std::vector<int> stored = storeAtLevelFive();
    // A reference into the shared platform object, so the assignment below changes the seal that
    // DataRecord works with. It has to be put back, both for later tests and for the second half
    // of this one.
    std::string& seal = eng::HostPlatform::shared().recordSeal;
    const std::string saved = seal;
    seal = "another seal";
    const std::vector<int> scrambled = values();
    DataRecord::getDataRecord();
    EXPECT_EQ(values(), scrambled);
    EXPECT_EQ(game->getCurLevelId(), 2);
    seal = saved;
    // The same stored record is accepted once the old seal returns, so a refusal must not erase or
    // alter it.
    DataRecord::getDataRecord();
    EXPECT_EQ(values(), stored);
    EXPECT_EQ(game->getCurLevelId(), 6);
}

TEST_F(DataRecordTest, NothingStoredChangesNothing)
{
    setValues(3000);
    game->setCurLevelId(4);
    const std::vector<int> before = values();
    DataRecord::getDataRecord();
    EXPECT_EQ(values(), before);
    EXPECT_EQ(game->getCurLevelId(), 4);
}

TEST_F(DataRecordTest, LoginFlags)
{
    EXPECT_FALSE(DataRecord::getBoolDataRecord());
    EXPECT_FALSE(DataRecord::isRecord());
    DataRecord::setBoolDataRecord(true);
    DataRecord::setRecord();
    eng::UserSettings::shared().reload();
    EXPECT_TRUE(DataRecord::getBoolDataRecord());
    EXPECT_TRUE(DataRecord::isRecord());
}

TEST(DataRecordText, NumbersAndHex)
{
    EXPECT_EQ(DataRecord::num2str(-42), "-42");
    EXPECT_EQ(DataRecord::num2str(0), "0");
    // Leading blanks are skipped and parsing stops at the first character that is not a digit;
    // text with no leading number gives 0.
    EXPECT_EQ(DataRecord::str2num("  17"), 17);
    EXPECT_EQ(DataRecord::str2num("-8x"), -8);
    EXPECT_EQ(DataRecord::str2num("x8"), 0);
    const unsigned char bytes[] = {0x00, 0xab, 0x7f};
    EXPECT_EQ(DataRecord::getJM(bytes, 3), " 00 ab 7f");
    EXPECT_EQ(DataRecord::getJM(bytes, 0), "");
}
