// Named records of typed values in the stored settings.
#include <gtest/gtest.h>

#include <chrono>

#include "CGame.h"
#include "Recorder.h"
#include "SavedRecord.h"
#include "StorageFixture.h"
#include "builder/SaveFile.h"

using TARN::CGame;
using TARN::Recorder;

namespace {

// Checks that Recorder puts values into the shared settings and gets them back unchanged. A writer
// stores a value under the record name and a running index, with a check string under ENCODE_ plus
// the same key, and a reader has to ask for the types in the order they were written. Reloading
// the settings between the two stands for a restart. The progress tests move the whole CGame
// singleton through such a record and compare snapshots of its fields, so the game must be
// overwritten between saving and reading.
class RecordStoreTest : public StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        game = Singleton<CGame>::getInstance();
    }
    // Looked up on each call, which also lets the captureless tamper lambdas below use it as plain
    // function pointers.
    static eng::UserSettings& store() { return eng::UserSettings::shared(); }
    // Number of snapshot entries that items 1 to 19 cover.
    static constexpr size_t kRecordFields = 8 + 4 + 4 + 2 + 48 + 6 + 3 + 15 + 2 + 1 + 4 + 3;
    // Overwrites the game with the values of seed 2 and returns their snapshot. Call it after the
    // save under test: entries that a read leaves alone then show seed 2 and cannot pass for
    // restored ones.
    std::vector<long long> setBefore()
    {
        pack::SaveFile unused;
        storage_test::fillDistinct(*game, unused, 2);
        return storage_test::savedFields(*game);
    }
    CGame* game = nullptr;
    storage_test::RecordGuard m_guard;
};

}  // namespace

TEST_F(RecordStoreTest, TypedValuesSurviveARestart)
{
    {
        Recorder r("T");
        r.writeHead();
        r.writeBool(true);
        r.writeInt(-5);
        r.writeDouble(0.1);
        r.writeChar("hello");
        // A null text adds nothing to the index: it stays at 18 (1 + 4 + 8 + 5), the next int goes
        // there, and the reader below goes straight from "hello" to 7.
        r.writeChar(nullptr);
        r.writeInt(7);
        EXPECT_EQ(r.getIndex(), 1 + 4 + 8 + 5 + 4);
    }
    EXPECT_EQ(store().getString("ENCODE_T_0"), Recorder::getScoreEncode("BOOL_1_0"));
    // The check covers type, value and index together: -5 follows a one-byte bool, so it sits at
    // index 1.
    EXPECT_EQ(store().getString("ENCODE_T_1"), Recorder::getScoreEncode("INTEGER_-5_1"));
    EXPECT_EQ(store().getString("HEAD_T"), "T");
    store().reload();

    Recorder r("T");
    EXPECT_TRUE(r.exist());
    EXPECT_TRUE(r.readBool());
    EXPECT_EQ(r.readInt(), -5);
    EXPECT_EQ(r.readDouble(), 0.1);
    char* text = r.readChar();
    EXPECT_STREQ(text, "hello");
    // The caller owns the array that readChar returns.
    delete[] text;
    EXPECT_EQ(r.readInt(), 7);
    EXPECT_FALSE(r.failed());
}

TEST_F(RecordStoreTest, EmptyTextKeepsTheIndex)
{
    Recorder w("E");
    w.writeChar("");
    EXPECT_EQ(w.getIndex(), 0);
    w.writeInt(3);  // same key, replaces the text
    Recorder r("E");
    EXPECT_EQ(r.readInt(), 3);
    EXPECT_FALSE(r.failed());
}

TEST_F(RecordStoreTest, CheckValuesCatchChanges)
{
    struct Case {
        const char* name;
        void (*tamper)();
    } cases[] = {
        {"value changed", [] { store().setInt("C_1", 8); }},
        {"check changed", [] { store().setString("ENCODE_C_1", "0123456789abcdef0123456789abcdef"); }},
        {"value missing", [] { store().remove("C_1"); }},
        {"check with extra text around it still passes", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Writing the record anew in each round undoes the tampering of the round before. The
            // bool takes index 0, so the int that gets tampered with is C_1.
            Recorder w("C");
            w.writeBool(false);
            w.writeInt(7);
        }
        // The null entry wraps the right check in other text. It must pass, so a stored check has
        // to contain the expected string, not equal it.
        if (c.tamper)
            c.tamper();
        else
            store().setString("ENCODE_C_1", "xx" + store().getString("ENCODE_C_1") + "yy");
        m_log.clear();
        Recorder r("C");
        r.readBool();
        r.readInt();
        EXPECT_EQ(r.failed(), c.tamper != nullptr);
        EXPECT_EQ(logged("fails its check value"), c.tamper != nullptr);
    }
}

TEST_F(RecordStoreTest, HeadMarksExistence)
{
    Recorder::saveRecord("progress");
    EXPECT_TRUE(Recorder("progress").exist());
    Recorder::deleteReord("progress");
    EXPECT_FALSE(Recorder("progress").exist());
    // Deleting overwrites the head instead of removing it, and a later save puts the name back.
    EXPECT_EQ(store().getString("HEAD_progress"), "DELETED");
    Recorder::saveRecord("progress");
    EXPECT_TRUE(Recorder("progress").exist());

    // Contained in "DELETED", so it still counts as existing.
    Recorder::saveRecord("DEL");
    Recorder::deleteReord("DEL");
    EXPECT_TRUE(Recorder("DEL").exist());
}

TEST_F(RecordStoreTest, ProgressRecordRoundTripAcrossRestart)
{
    pack::SaveFile unused;
    storage_test::fillDistinct(*game, unused, 1);
    // This field is stored as a bool and comes back as 0 or 1, so any other value would break the
    // comparison of snapshots.
    game->timeRewardSaved = 1;
    const std::vector<long long> saved = storage_test::savedFields(*game);
    Recorder::saveRecord("progress");
    store().reload();

    std::vector<long long> expected = setBefore();
    // The first 100 entries come from the record; those after them are not part of it and must
    // still hold seed 2.
    std::copy(saved.begin(), saved.begin() + kRecordFields, expected.begin());
    Recorder::readRecord("progress");
    EXPECT_EQ(storage_test::savedFields(*game), expected);
}

// From the first item whose check fails, the items keep their values.
TEST_F(RecordStoreTest, DamagedProgressRecordKeepsItsWholeItems)
{
    // The index counts bytes: 4 for the count, 32 for eight scores and 4 for item 2 make 40. The
    // snapshot has no entry for the count, hence 8 + 1 = 9 whole entries.
    struct Case {
        const char* name;
        void (*tamper)();
        size_t wholeEntries;  // snapshot entries of the items before the damage
    } cases[] = {
        // Index 40 is item 3, after the count, eight high scores and item 2.
        {"value changed", [] { store().setInt("progress_40", 123456); }, 9},
        {"check changed", [] { store().setString("ENCODE_progress_40", "nope"); }, 9},
        {"huge first count",
         [] {
             store().setInt("progress_0", 0x7fffffff);
             // With a check that matches the new count, the check cannot reject it; the count
             // itself has to be refused.
             store().setString("ENCODE_progress_0", Recorder::getScoreEncode("INTEGER_2147483647_0"));
         },
         0},
        {"head deleted", [] { Recorder::deleteReord("progress"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pack::SaveFile unused;
        storage_test::fillDistinct(*game, unused, 1);
        const std::vector<long long> saved = storage_test::savedFields(*game);
        Recorder::saveRecord("progress");
        c.tamper();
        // Tampering that writes straight to the settings has to be flushed, or the reload could
        // bring back the old values.
        store().flush();
        store().reload();
        std::vector<long long> expected = setBefore();
        std::copy(saved.begin(), saved.begin() + long(c.wholeEntries), expected.begin());
        const auto start = std::chrono::steady_clock::now();
        Recorder::readRecord("progress");
        // Catches a reader that loops as often as the huge count says.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_EQ(storage_test::savedFields(*game), expected);
    }
}

// Written value by value: twelve high scores, of which eight are kept.
TEST_F(RecordStoreTest, ProgressRecordWithTwelveHighScores)
{
    {
        Recorder w("c12");
        w.writeHead();
        w.writeInt(12);
        for (int i = 0; i < 12; ++i) w.writeInt(100 + i);
        for (int i = 0; i < 10; ++i) w.writeInt(200 + i);  // items 2 to 8
        w.writeInt(24);
        for (int i = 0; i < 24; ++i) {
            w.writeBool(i % 3 == 0);
            w.writeInt(300 + i);
        }
        for (int i = 0; i < 9; ++i) w.writeInt(400 + i);  // items 10 and 11
        w.writeInt(15);
        for (int i = 0; i < 15; ++i) w.writeInt(500 + i);
        w.writeInt(2);
        w.writeInt(600);
        w.writeInt(601);
        w.writeInt(700);
        for (bool b : {true, true, false, true}) w.writeBool(b);
        for (int i = 0; i < 3; ++i) w.writeInt(800 + i);
    }
    setBefore();
    Recorder::readRecord("c12");
    for (int i = 0; i < 8; ++i) EXPECT_EQ(game->highScores[i], 100 + i);
    // Values beyond what the game reaches are bounded, as from the file; reserved ones are kept.
    EXPECT_EQ(game->armourUpgradeLevel, 3);
    // Coins are the fourth value after the scores. If the four surplus scores were left unread,
    // 111 would land here instead of 203.
    EXPECT_EQ(game->coins, 203);
    EXPECT_EQ(game->score, 209);
    EXPECT_TRUE(game->levelOpen[3]);
    EXPECT_FALSE(game->levelOpen[4]);
    // Written as 323 and bounded to 1; likewise 400 becomes 60 for the skill charge and 408
    // becomes 2 for the plane level.
    EXPECT_EQ(game->levelCleared[23], 1);
    EXPECT_EQ(game->skillCharge[0], 60);
    EXPECT_EQ(game->planeUpgradeLevel[2], 2);
    EXPECT_EQ(game->achievementState[14], 2);
    EXPECT_EQ(game->planeOwned[1], 1);
    EXPECT_EQ(game->reserved580, 700);
    EXPECT_TRUE(game->reserved274);
    EXPECT_EQ(game->timeRewardSaved, 1);
    // The third of the four flags, written as false. Reading a record keeps it, while reading the
    // save file forces it to true.
    EXPECT_FALSE(game->freeSkills);
    EXPECT_EQ(game->secondSkillUnlocked[2], 1);
}
