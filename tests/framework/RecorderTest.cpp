// The saved progress file "vornhold".
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <functional>
#include <iterator>
#include <numeric>
#include <random>

#include "CGame.h"
#include "Recorder.h"
#include "SavedRecord.h"
#include "StorageFixture.h"
#include "builder/SaveFile.h"

using storage_test::fillDistinct;
using storage_test::savedFields;
using TARN::CGame;
using TARN::Recorder;

namespace {

int32_t be32(const std::vector<uint8_t>& b, size_t at)
{
    return int32_t(uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3]);
}

void putBe32(std::vector<uint8_t>& b, size_t at, int32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(uint32_t(v) >> (24 - 8 * i));
}

// Bytes and snapshot entries of items 1 to 25 in a file written with the counts 8, 24, 15, 2.
const size_t kItemBytes[25] = {36, 4, 4, 4, 4, 16, 4, 4, 124, 24, 12, 64, 12, 4, 1, 1, 1, 1, 12, 44, 1, 4, 36, 4, 4};
const size_t kItemEntries[25] = {8, 1, 1, 1, 1, 4, 1, 1, 48, 6, 3, 15, 2, 1, 1, 1, 1, 1, 3, 11, 1, 1, 9, 1, 1};

size_t itemStart(int item) { return std::accumulate(kItemBytes, kItemBytes + item - 1, size_t(0)); }
size_t entriesOf(int items) { return std::accumulate(kItemEntries, kItemEntries + items, size_t(0)); }

// Snapshot entries that every reading of the file forces to 1: planeOwned, freeSkills and
// secondSkillUnlocked.
std::vector<size_t> forcedEntries()
{
    std::vector<size_t> v = {entriesOf(12), entriesOf(12) + 1, entriesOf(16)};
    for (size_t k = 0; k < 3; ++k) v.push_back(entriesOf(18) + k);
    return v;
}
const size_t kTimeRewardEntry = entriesOf(15);

// The record after reading a file whose first `whole` items are those of `file` over a
// record that held `before`.
std::vector<long long> afterReading(const std::vector<long long>& file, const std::vector<long long>& before, int whole)
{
    std::vector<long long> v = before;
    std::copy(file.begin(), file.begin() + long(entriesOf(whole)), v.begin());
    if (whole >= 16) v[kTimeRewardEntry] = file[kTimeRewardEntry] != 0;
    for (size_t e : forcedEntries()) v[e] = 1;
    return v;
}

// Applies what every reading of the file forces.
std::vector<long long> afterRead(CGame& g)
{
    g.timeRewardSaved = g.timeRewardSaved != 0;
    g.planeOwned[0] = g.planeOwned[1] = 1;
    for (int32_t& s : g.secondSkillUnlocked) s = 1;
    g.freeSkills = true;
    return savedFields(g);
}

// Runs body in a child process that the alarm ends after two seconds; its exit status, or -1
// when it did not exit by itself.
int inChild(const std::function<int()>& body)
{
    pid_t pid = fork();
    if (pid == 0) {
        alarm(2);
        _exit(body());
    }
    int st = 0;
    waitpid(pid, &st, 0);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

class SaveFileTest : public StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        game = Singleton<CGame>::getInstance();
        eng::Files::shared().setSaveFailureHandler(
            [this](const std::string& p, const std::string& cause) { reported.push_back(p + ": " + cause); });
    }
    void TearDown() override
    {
        eng::Files::shared().setSaveFailureHandler({});
        StorageTest::TearDown();
    }
    // The record before a read: values of their own, unlike any file's.
    std::vector<long long> setBefore(int32_t seed = 2)
    {
        pack::SaveFile unused;
        fillDistinct(*game, unused, seed);
        return savedFields(*game);
    }
    // A file of seed 1 and the snapshot of what it holds, as a reading stores it.
    std::vector<uint8_t> sampleFile(std::vector<long long>* fields = nullptr, int32_t seed = 1)
    {
        pack::SaveFile file;
        fillDistinct(*game, file, seed);
        if (fields) *fields = savedFields(*game);
        return pack::buildSaveFile(file);
    }
    void writeSave(const std::vector<uint8_t>& bytes) { writeBytes("vornhold", bytes); }
    void clearFolder()
    {
        for (const char* name : {"vornhold", "vornhold.bak", "vornhold.damaged"}) std::filesystem::remove(path(name));
    }

    CGame* game = nullptr;
    std::vector<std::string> reported;
    storage_test::RecordGuard m_guard;
};

}  // namespace

TEST_F(SaveFileTest, WritesTheLayoutByteForByte)
{
    pack::SaveFile expected;
    fillDistinct(*game, expected, 1);
    Recorder::saveGameData();

    const std::vector<uint8_t> bytes = readBytes("vornhold");
    ASSERT_EQ(bytes.size(), 425u);
    EXPECT_EQ(bytes, pack::buildSaveFile(expected));
    EXPECT_FALSE(std::filesystem::exists(path("vornhold.tmp")));

    // Item starts of the layout, read straight from the bytes.
    EXPECT_EQ(be32(bytes, 0), 8);
    EXPECT_EQ(be32(bytes, 4), game->highScores[0]);
    EXPECT_EQ(be32(bytes, 36), game->armourUpgradeLevel);
    EXPECT_EQ(be32(bytes, 76), 24);
    EXPECT_EQ(bytes[80], game->levelOpen[0] ? 1 : 0);
    EXPECT_EQ(be32(bytes, 81), game->levelCleared[0]);
    EXPECT_EQ(be32(bytes, 200), game->skillCharge[0]);
    EXPECT_EQ(be32(bytes, 236), 15);
    EXPECT_EQ(be32(bytes, 300), 2);
    EXPECT_EQ(be32(bytes, 312), game->reserved580);
    EXPECT_EQ(bytes[317], 1);  // timeRewardSaved 5
    EXPECT_EQ(be32(bytes, 320), game->secondSkillUnlocked[0]);
    EXPECT_EQ(be32(bytes, 332), game->teachingStep);
    EXPECT_EQ(be32(bytes, 372), game->reserved584);
    EXPECT_EQ(bytes[376], 1);
    EXPECT_EQ(be32(bytes, 377), game->dailyGiftDate);
    EXPECT_EQ(be32(bytes, 381), game->giftState[0]);
    EXPECT_EQ(be32(bytes, 385), game->giftUnlockDate[0]);
    EXPECT_EQ(be32(bytes, 417), game->anim44Gate);
    EXPECT_EQ(be32(bytes, 421), game->reserved438);
    for (int item = 1; item <= 25; ++item) EXPECT_EQ(itemStart(item + 1) - itemStart(item), kItemBytes[item - 1]);
}

TEST_F(SaveFileTest, RoundTrip)
{
    pack::SaveFile unused;
    fillDistinct(*game, unused, 1);
    Recorder::saveGameData();
    const std::vector<long long> expected = afterRead(*game);

    setBefore();
    Recorder::readGameData();
    EXPECT_EQ(savedFields(*game), expected);
    EXPECT_EQ(game->timeRewardSaved, 1);
    EXPECT_EQ(game->planeOwned[0], 1);
    EXPECT_TRUE(game->freeSkills);

    // A second save replaces the first, which becomes the backup.
    game->coins = 777;
    Recorder::saveGameData();
    EXPECT_EQ(be32(readBytes("vornhold.bak"), 48), unused.coins);
    game->coins = 0;
    Recorder::readGameData();
    EXPECT_EQ(game->coins, 777);
    EXPECT_FALSE(std::filesystem::exists(path("vornhold.damaged")));
}

TEST_F(SaveFileTest, CountsBeyondCapacityAreSkipped)
{
    struct Case {
        const char* name;
        size_t highScores, achievements;
    } cases[] = {{"twelve high scores", 12, 15}, {"twenty achievements", 8, 20}, {"no achievements", 8, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setBefore();
        int32_t prior[15];
        std::copy(std::begin(game->achievementState), std::end(game->achievementState), prior);

        pack::SaveFile file;
        fillDistinct(*game, file, 1);
        file.highScores.resize(c.highScores, 0x55);
        file.achievementState.resize(c.achievements, 2);
        // A count of 0 reads nothing, so the states stay as they were.
        if (c.achievements == 0) std::copy(prior, prior + 15, game->achievementState);
        const std::vector<long long> expected = afterRead(*game);

        setBefore();
        writeSave(pack::buildSaveFile(file));
        m_log.clear();
        Recorder::readGameData();
        EXPECT_EQ(savedFields(*game), expected);
        EXPECT_FALSE(logged("damaged"));
    }
}

// Damaged files: every whole item before the damage is read, the others keep their values
// (never -1), and the next save writes exactly that record while the damaged file is kept.
TEST_F(SaveFileTest, DamagedFilesKeepTheirWholeItems)
{
    std::vector<long long> fileFields;
    const std::vector<uint8_t> full = sampleFile(&fileFields);
    ASSERT_EQ(full.size(), 425u);
    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
        int whole;
    };
    std::vector<Case> cases;
    for (int item = 1; item <= 25; ++item) {
        const size_t at = itemStart(item);
        cases.push_back({"cut before item " + std::to_string(item), {full.begin(), full.begin() + long(at)}, item - 1});
        if (kItemBytes[item - 1] > 1)
            cases.push_back({"cut one byte into item " + std::to_string(item),
                             {full.begin(), full.begin() + long(at) + 1},
                             item - 1});
    }
    cases.push_back({"cut one byte before the end", {full.begin(), full.end() - 1}, 24});
    for (int item : {1, 9, 12, 13}) {
        for (int32_t count : {-1, INT32_MIN | 8, 1000, INT32_MAX}) {
            std::vector<uint8_t> bytes = full;
            putBe32(bytes, itemStart(item), count);
            cases.push_back({"count " + std::to_string(count) + " in item " + std::to_string(item), bytes, item - 1});
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearFolder();
        writeSave(c.bytes);
        const std::vector<long long> before = setBefore();
        m_log.clear();
        Recorder::readGameData();
        const std::vector<long long> expected = afterReading(fileFields, before, c.whole);
        ASSERT_EQ(savedFields(*game), expected);
        EXPECT_TRUE(logged("is damaged")) << c.name;

        // What the next save writes: the record as read; the damaged file stays beside it.
        Recorder::saveGameData();
        EXPECT_EQ(readBytes("vornhold.damaged"), c.bytes);
        EXPECT_EQ(readBytes("vornhold").size(), 425u);
        EXPECT_FALSE(std::filesystem::exists(path("vornhold.bak")));
        setBefore(3);
        Recorder::readGameData();
        std::vector<long long> written = expected;
        written[kTimeRewardEntry] = expected[kTimeRewardEntry] != 0;
        EXPECT_EQ(savedFields(*game), written);
    }
}

// Whatever the bytes, the record ends in range and the next save is whole.
TEST_F(SaveFileTest, RandomBytes)
{
    std::mt19937 rng(20240611);
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> bytes(rng() % 700);
        for (uint8_t& b : bytes) b = uint8_t(rng());
        // Small counts now and then, so that some files get deep into the items.
        if (bytes.size() >= 4 && round % 2) putBe32(bytes, 0, int32_t(rng() % 10));
        if (bytes.size() >= 80 && round % 4 == 1) putBe32(bytes, 76, int32_t(rng() % 30));
        clearFolder();
        writeSave(bytes);
        setBefore();
        Recorder::readGameData();
        for (int32_t v :
             {game->armourUpgradeLevel, game->wingUpgradeLevel, game->shieldUpgradeLevel, game->weaponUpgradeLevel})
            ASSERT_TRUE(v >= 0 && v <= 3) << round;
        for (int32_t v : game->planeUpgradeLevel) ASSERT_TRUE(v >= 0 && v <= 2) << round;
        ASSERT_TRUE(game->coins >= 0 && game->coins < 1000000000) << round;
        ASSERT_TRUE(game->teachingStep >= -1 && game->teachingStep <= 28) << round;

        const std::vector<long long> read = savedFields(*game);
        Recorder::saveGameData();
        const bool kept = readBytes("vornhold.damaged") == bytes || readBytes("vornhold.bak") == bytes;
        ASSERT_TRUE(kept) << round;
        setBefore(3);
        Recorder::readGameData();
        std::vector<long long> written = read;
        written[kTimeRewardEntry] = read[kTimeRewardEntry] != 0;
        ASSERT_EQ(savedFields(*game), written) << round;
    }
}

TEST_F(SaveFileTest, TheBackupTakesOver)
{
    pack::SaveFile unused;
    fillDistinct(*game, unused, 1);
    game->coins = 100;
    Recorder::saveGameData();
    const std::vector<uint8_t> first = readBytes("vornhold");
    game->coins = 200;
    Recorder::saveGameData();
    EXPECT_EQ(readBytes("vornhold.bak"), first);

    // The latest save damaged: the last good one is read, costing the last change only.
    std::vector<uint8_t> cut = readBytes("vornhold");
    cut.resize(50);
    writeSave(cut);
    setBefore();
    m_log.clear();
    Recorder::readGameData();
    EXPECT_EQ(game->coins, 100);
    EXPECT_EQ(game->armourUpgradeLevel, unused.armourUpgradeLevel);
    EXPECT_TRUE(logged("the backup " + path("vornhold.bak") + " is read instead"));
    game->coins = 300;
    Recorder::saveGameData();
    EXPECT_EQ(readBytes("vornhold.damaged"), cut);
    EXPECT_EQ(readBytes("vornhold.bak"), first) << "a damaged file never becomes the backup";
    EXPECT_EQ(be32(readBytes("vornhold"), 48), 300);

    // Both damaged: the backup's whole items fill in after the main file's.
    std::vector<long long> mainFields, backupFields;
    std::vector<uint8_t> mainBytes = sampleFile(&mainFields, 1);
    std::vector<uint8_t> backupBytes = sampleFile(&backupFields, 3);
    mainBytes.resize(itemStart(6));
    backupBytes.resize(itemStart(11) + 2);
    clearFolder();
    writeSave(mainBytes);
    writeBytes("vornhold.bak", backupBytes);
    const std::vector<long long> before = setBefore();
    Recorder::readGameData();
    std::vector<long long> expected = afterReading(backupFields, before, 10);
    std::copy(mainFields.begin(), mainFields.begin() + long(entriesOf(5)), expected.begin());
    EXPECT_EQ(savedFields(*game), expected);
}

// Values near the integer limits are bounded to what the game reaches; reserved ones, never
// computed with, are kept.
TEST_F(SaveFileTest, LimitValuesAreBounded)
{
    for (int32_t extreme : {INT32_MAX, INT32_MIN, -1}) {
        SCOPED_TRACE(extreme);
        pack::SaveFile f;
        for (int32_t& v : f.highScores) v = extreme;
        f.armourUpgradeLevel = f.wingUpgradeLevel = f.shieldUpgradeLevel = f.weaponUpgradeLevel = extreme;
        f.coins = f.score = extreme;
        for (int32_t& v : f.itemStock) v = extreme;
        for (auto& l : f.levels) l.cleared = extreme;
        for (int32_t& v : f.skillCharge) v = extreme;
        for (int32_t& v : f.planeUpgradeLevel) v = extreme;
        for (int32_t& v : f.achievementState) v = extreme;
        f.teachingStep = f.lastSignInDate = f.signInStreak = f.lotteryTickets = f.killsType30 = f.killsType35 =
            f.rushCount = f.item0Uses = f.signInCount = f.dailyGiftDate = f.anim44Gate = extreme;
        for (int g = 0; g < 3; ++g) f.giftState[g] = f.giftUnlockDate[g] = f.giftUnlocked[g] = extreme;
        f.reserved580 = f.reserved4a8 = f.reserved584 = f.reserved438 = extreme;
        writeSave(pack::buildSaveFile(f));
        m_log.clear();
        Recorder::readGameData();
        EXPECT_TRUE(logged("values beyond what the game reaches were bounded"));

        const bool high = extreme > 0;
        const int32_t tally = high ? 999999999 : 0, date = high ? 99991231 : 0;
        EXPECT_EQ(game->highScores[7], tally);
        EXPECT_EQ(game->coins, tally);
        EXPECT_EQ(game->score, tally);
        EXPECT_EQ(game->itemStock[2], tally);
        EXPECT_EQ(game->killsType30, tally);
        EXPECT_EQ(game->anim44Gate, tally);
        for (int32_t v :
             {game->armourUpgradeLevel, game->wingUpgradeLevel, game->shieldUpgradeLevel, game->weaponUpgradeLevel})
            EXPECT_EQ(v, high ? 3 : 0);
        EXPECT_EQ(game->planeUpgradeLevel[1], high ? 2 : 0);
        EXPECT_EQ(game->levelCleared[23], high ? 1 : 0);
        EXPECT_EQ(game->skillCharge[5], high ? 60 : 0);
        EXPECT_EQ(game->achievementState[14], high ? 2 : 0);
        EXPECT_EQ(game->teachingStep, high ? 28 : -1);
        EXPECT_EQ(game->signInStreak, high ? 5 : 0);
        EXPECT_EQ(game->lastSignInDate, date);
        EXPECT_EQ(game->giftUnlockDate[2], date);
        EXPECT_EQ(game->giftState[0], high ? 2 : 0);
        EXPECT_EQ(game->giftUnlocked[1], high ? 1 : 0);
        EXPECT_EQ(game->reserved580, extreme);
        EXPECT_EQ(game->reserved438, extreme);
    }
}

TEST_F(SaveFileTest, NoFileKeepsTheRecord)
{
    const std::vector<long long> before = setBefore();
    Recorder::readGameData();
    EXPECT_EQ(savedFields(*game), before);
    EXPECT_TRUE(logged("open [Read] file " + path("vornhold") + " fail!"));
    EXPECT_TRUE(logged("(a first run: the game starts anew)"));
}

// Without the file, what remains of the progress is read: a save that was written and synced
// but stopped before it took the file's place, else the backup (whole, or its whole items).
TEST_F(SaveFileTest, WithoutTheFileWhatRemainsIsRead)
{
    std::vector<long long> backupFields, tmpFields;
    const std::vector<uint8_t> backup = sampleFile(&backupFields, 1);
    const std::vector<uint8_t> tmp = sampleFile(&tmpFields, 3);
    std::vector<uint8_t> cutBackup = backup;
    cutBackup.resize(itemStart(9));
    std::vector<uint8_t> cutTmp = tmp;
    cutTmp.resize(300);
    struct Case {
        const char* name;
        std::vector<uint8_t> backup, tmp;  // empty: no such file
        int fromBackup;                    // whole items taken from the backup
        bool fromTmp;
    } cases[] = {
        {"a backup alone", backup, {}, 25, false},
        {"a damaged backup alone", cutBackup, {}, 8, false},
        {"a synced save that had not taken the file's place", backup, tmp, 0, true},
        {"a save cut short beside the backup", backup, cutTmp, 25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearFolder();
        std::filesystem::remove(path("vornhold.tmp"));
        if (!c.backup.empty()) writeBytes("vornhold.bak", c.backup);
        if (!c.tmp.empty()) writeBytes("vornhold.tmp", c.tmp);
        const std::vector<long long> before = setBefore();
        m_log.clear();
        Recorder::readGameData();
        if (c.fromTmp)
            EXPECT_EQ(savedFields(*game), afterReading(tmpFields, before, 25));
        else
            EXPECT_EQ(savedFields(*game), afterReading(backupFields, before, c.fromBackup));
        EXPECT_FALSE(logged("a first run"));

        // The next save writes the file and leaves the backup alone; the one after makes that
        // save the backup.
        const std::vector<long long> read = savedFields(*game);
        Recorder::saveGameData();
        EXPECT_EQ(readBytes("vornhold.bak"), c.backup);
        Recorder::saveGameData();
        setBefore(5);
        Recorder::readGameData();
        std::vector<long long> written = read;
        written[kTimeRewardEntry] = read[kTimeRewardEntry] != 0;
        EXPECT_EQ(savedFields(*game), written);
        EXPECT_EQ(readBytes("vornhold.bak"), readBytes("vornhold"));
    }
}

namespace {

using Step = eng::Files::Step;

struct StepAt {
    Step step;
    const char* file;  // the name the step works on
};

const char* stepName(Step s)
{
    static const char* const names[] = {"look", "open", "read",   "create",     "write",
                                        "sync", "link", "rename", "folder sync"};
    return names[int(s)];
}

bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// A save killed at any step leaves progress that the next start reads (the old or the new),
// and the saves after it keep the backup and the damaged file: with hard links and without.
TEST_F(SaveFileTest, AKilledSaveLosesNothing)
{
    pack::SaveFile sample;
    fillDistinct(*game, sample, 1);
    sample.coins = 777777;
    const std::vector<uint8_t> whole = pack::buildSaveFile(sample);
    std::vector<uint8_t> damaged = whole;
    damaged.resize(itemStart(9));  // coins (item 5) are whole
    pack::SaveFile older = sample;
    older.coins = 555;
    struct Folder {
        const char* name;
        std::vector<uint8_t> main, backup;  // empty: no such file
    } folders[] = {
        {"a damaged file and its backup", damaged, whole},
        {"only the backup", {}, whole},
        {"a damaged file alone", damaged, {}},
        {"a whole file and an older backup", whole, pack::buildSaveFile(older)},
    };
    const StepAt kills[] = {
        {Step::Create, "vornhold.tmp"}, {Step::Write, "vornhold.tmp"},  {Step::Sync, "vornhold.tmp"},
        {Step::Link, "vornhold"},       {Step::Rename, "vornhold.bak"}, {Step::Rename, "vornhold.damaged"},
        {Step::Rename, "vornhold"},     {Step::SyncFolder, "vornhold"},
    };
    for (const Folder& f : folders) {
        for (bool links : {true, false}) {
            for (const StepAt& kill : kills) {
                SCOPED_TRACE(std::string(f.name) + (links ? "" : ", no links") + ", killed at the " +
                             stepName(kill.step) + " of " + kill.file);
                clearFolder();
                std::filesystem::remove(path("vornhold.tmp"));
                if (!f.main.empty()) writeSave(f.main);
                if (!f.backup.empty()) writeBytes("vornhold.bak", f.backup);
                const std::string killAt = "/" + std::string(kill.file);
                eng::Files::shared().setStepHook([&](Step step, const std::string& p) {
                    if (step == Step::Link && !links) return EPERM;
                    if (step == kill.step && endsWith(p, killAt)) ::kill(getpid(), SIGKILL);
                    return 0;
                });
                pid_t pid = fork();
                if (pid == 0) {
                    alarm(2);
                    Recorder::readGameData();
                    game->coins += 1;
                    Recorder::saveGameData();
                    _exit(0);
                }
                int status = 0;
                waitpid(pid, &status, 0);
                eng::Files::shared().setStepHook({});

                setBefore();
                m_log.clear();
                Recorder::readGameData();
                EXPECT_TRUE(game->coins == 777777 || game->coins == 777778) << game->coins;
                EXPECT_FALSE(logged("a first run"));
                // Two saves later the progress, the backup and the damaged file are all there.
                const int32_t coins = game->coins;
                Recorder::saveGameData();
                Recorder::saveGameData();
                setBefore();
                Recorder::readGameData();
                EXPECT_EQ(game->coins, coins);
                EXPECT_EQ(be32(readBytes("vornhold.bak"), 48), coins);
                if (f.main == damaged) {
                    EXPECT_EQ(readBytes("vornhold.damaged"), damaged);
                }
            }
        }
    }
}

// A file that could not be read is not damaged: it is kept as it is, said so in one line, and
// not saved over in that run; once it reads again, saves go on as ever.
TEST_F(SaveFileTest, AnUnreadableFileIsNeverSavedOver)
{
    struct Case {
        const char* name;
        Step step;
        int error;
        bool once;  // only the first attempt fails
    } cases[] = {
        {"permission denied", Step::Open, EACCES, false},
        {"an I/O error on the first read", Step::Read, EIO, true},
        {"an I/O error on every read", Step::Read, EIO, false},
    };
    std::vector<long long> fileFields;
    const std::vector<uint8_t> bytes = sampleFile(&fileFields);
    const std::vector<uint8_t> backup = sampleFile(nullptr, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearFolder();
        writeSave(bytes);
        writeBytes("vornhold.bak", backup);
        int failures = 0;
        eng::Files::shared().setStepHook([&](Step step, const std::string& p) {
            if (step != c.step || !endsWith(p, "/vornhold") || (c.once && failures > 0)) return 0;
            ++failures;
            return c.error;
        });
        const std::vector<long long> before = setBefore();
        m_log.clear();
        reported.clear();
        Recorder::readGameData();
        EXPECT_EQ(savedFields(*game), before);
        EXPECT_TRUE(logged("saved progress " + path("vornhold") + " could not be read (cannot " +
                           (c.step == Step::Open ? "open" : "read") + " \"" + path("vornhold") + "\": " +
                           std::strerror(c.error) + "): it is kept as it is, and progress is not saved in this run"));
        EXPECT_FALSE(logged("damaged"));
        for (int i = 0; i < 7; ++i) Recorder::saveGameData();
        eng::Files::shared().setStepHook({});
        EXPECT_EQ(readBytes("vornhold"), bytes);
        EXPECT_EQ(readBytes("vornhold.bak"), backup);
        EXPECT_FALSE(std::filesystem::exists(path("vornhold.damaged")));
        EXPECT_EQ(reported.size(), 1u) << "the player is told once";
        EXPECT_FALSE(logged("Assert failed"));

        // Readable again (a level selection reads it): its progress is read and saves resume.
        Recorder::readGameData();
        EXPECT_EQ(savedFields(*game), afterReading(fileFields, before, 25));
        Recorder::saveGameData();
        EXPECT_EQ(readBytes("vornhold.bak"), bytes);
    }
}

// A backup that could not be read is kept as it is too: without the file nothing is saved,
// beside a damaged file saves go on without ever replacing it.
TEST_F(SaveFileTest, AnUnreadableBackupIsNeverReplaced)
{
    std::vector<long long> fileFields;
    const std::vector<uint8_t> backup = sampleFile(nullptr, 3);
    std::vector<uint8_t> damaged = sampleFile(&fileFields);
    damaged.resize(itemStart(9));
    for (bool withDamagedFile : {false, true}) {
        SCOPED_TRACE(withDamagedFile ? "beside a damaged file" : "without the file");
        clearFolder();
        if (withDamagedFile) writeSave(damaged);
        writeBytes("vornhold.bak", backup);
        eng::Files::shared().setStepHook([](Step step, const std::string& p) {
            return step == Step::Open && endsWith(p, "/vornhold.bak") ? EIO : 0;
        });
        const std::vector<long long> before = setBefore();
        m_log.clear();
        reported.clear();
        Recorder::readGameData();
        EXPECT_EQ(savedFields(*game), withDamagedFile ? afterReading(fileFields, before, 8) : before);
        EXPECT_TRUE(logged("could not be read (cannot open \"" + path("vornhold.bak") +
                           "\": Input/output error): it is kept as it is"))
            << testing::PrintToString(m_log);
        for (int i = 0; i < 3; ++i) Recorder::saveGameData();
        eng::Files::shared().setStepHook({});
        EXPECT_EQ(readBytes("vornhold.bak"), backup);
        if (withDamagedFile) {
            EXPECT_EQ(readBytes("vornhold.damaged"), damaged);
            EXPECT_EQ(readBytes("vornhold").size(), 425u);
            EXPECT_TRUE(reported.empty());
        } else {
            EXPECT_FALSE(std::filesystem::exists(path("vornhold")));
            EXPECT_EQ(reported.size(), 1u);
        }
    }
}

// A damaged file is kept beside the new one under a name of its own: a later damaged file
// never replaces an earlier one.
TEST_F(SaveFileTest, DamagedFilesAreKeptUnderNamesOfTheirOwn)
{
    std::vector<std::vector<uint8_t>> damaged;
    for (size_t cut : {30, 100, 200}) {
        std::vector<uint8_t> bytes = sampleFile();
        bytes.resize(cut);
        damaged.push_back(bytes);
        writeSave(bytes);
        Recorder::readGameData();
        Recorder::saveGameData();
    }
    EXPECT_EQ(readBytes("vornhold.damaged"), damaged[0]);
    EXPECT_EQ(readBytes("vornhold.damaged.2"), damaged[1]);
    EXPECT_EQ(readBytes("vornhold.damaged.3"), damaged[2]);
    EXPECT_TRUE(logged("the damaged saved progress " + path("vornhold") + " is kept as " + path("vornhold.damaged.3")));
    EXPECT_EQ(readBytes("vornhold").size(), 425u);
}

// A save makes two syncs (the new file's and the folder's) and reads nothing: what it replaces
// is known from the last read or save.
TEST_F(SaveFileTest, ASaveSyncsTwiceAndReadsNothing)
{
    std::vector<uint8_t> cut = sampleFile();
    cut.resize(100);
    struct Case {
        const char* name;
        std::vector<uint8_t> before;  // empty: no file
    } cases[] = {{"the first save", {}}, {"over a whole file", sampleFile()}, {"over a damaged file", cut}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearFolder();
        if (!c.before.empty()) writeSave(c.before);
        Recorder::readGameData();
        int syncs = 0, reads = 0;
        eng::Files::shared().setStepHook([&](Step step, const std::string&) {
            syncs += step == Step::Sync || step == Step::SyncFolder;
            reads += step == Step::Open || step == Step::Read;
            return 0;
        });
        Recorder::saveGameData();
        Recorder::saveGameData();
        eng::Files::shared().setStepHook({});
        EXPECT_EQ(syncs, 4) << "two saves";
        EXPECT_EQ(reads, 0);
        EXPECT_EQ(readBytes("vornhold.bak"), readBytes("vornhold"));
    }
}

// Only a regular file is read, and only its first few kilobytes.
TEST_F(SaveFileTest, WhatTheNamePointsTo)
{
    const std::vector<long long> before = setBefore();
    const std::vector<long long> nothingRead = afterReading(before, before, 0);
    auto readsNothing = [&] {
        return inChild([&] {
            Recorder::readGameData();
            return savedFields(*game) == nothingRead ? 0 : 1;
        });
    };
    ASSERT_EQ(mkfifo(path("vornhold").c_str(), 0644), 0);
    EXPECT_EQ(readsNothing(), 0) << "a pipe";
    Recorder::saveGameData();
    EXPECT_TRUE(std::filesystem::is_fifo(path("vornhold.damaged")));
    EXPECT_EQ(readBytes("vornhold").size(), 425u);

    clearFolder();
    ASSERT_EQ(symlink("/dev/zero", path("vornhold").c_str()), 0);
    EXPECT_EQ(readsNothing(), 0) << "a link to /dev/zero";

    // A large file: its first bytes are a whole save, so its items are read; it is kept aside.
    clearFolder();
    std::vector<long long> fileFields;
    std::vector<uint8_t> big = sampleFile(&fileFields);
    big.resize(20 << 20, 0);
    writeSave(big);
    setBefore();
    m_log.clear();
    Recorder::readGameData();
    EXPECT_EQ(savedFields(*game), afterReading(fileFields, before, 25));
    EXPECT_TRUE(logged("is larger than 4096 bytes"));
    Recorder::saveGameData();
    EXPECT_EQ(std::filesystem::file_size(path("vornhold.damaged")), big.size());
    EXPECT_EQ(readBytes("vornhold").size(), 425u);
}

// A save that cannot complete logs the soft assertion with the file and the cause, tells the
// host, and keeps the old file whole. (Permissions do not stop root, so the obstacles are
// things in the way of the files, and a file-size limit.)
TEST_F(SaveFileTest, FailedSaveKeepsTheOldFile)
{
    pack::SaveFile unused;
    fillDistinct(*game, unused, 1);
    Recorder::saveGameData();
    const std::vector<uint8_t> old = readBytes("vornhold");
    ASSERT_EQ(old.size(), 425u);
    EXPECT_TRUE(reported.empty());

    game->coins = 1;
    std::filesystem::create_directory(path("vornhold.tmp"));  // the temporary file cannot be made
    m_log.clear();
    Recorder::saveGameData();
    EXPECT_TRUE(logged("Assert failed: 打开文件或创建失败！"));
    EXPECT_TRUE(logged("jni/../../Classes/Classes/Recorder function:saveGameData line:430"));
    EXPECT_TRUE(logged("progress not saved to " + path("vornhold") + ": cannot create \"" + path("vornhold.tmp") +
                       "\": File exists"));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], path("vornhold") + ": cannot create \"" + path("vornhold.tmp") + "\": File exists");
    EXPECT_EQ(readBytes("vornhold"), old);
    std::filesystem::remove(path("vornhold.tmp"));

    // The open succeeds and the write fails.
    {
        struct rlimit was;
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
        struct rlimit small = was;
        small.rlim_cur = 100;
        sighandler_t prev = signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        m_log.clear();
        Recorder::saveGameData();
        setrlimit(RLIMIT_FSIZE, &was);
        signal(SIGXFSZ, prev);
        EXPECT_TRUE(logged("progress not saved to " + path("vornhold") + ": cannot write \"" + path("vornhold.tmp") +
                           "\": File too large"));
        EXPECT_EQ(readBytes("vornhold"), old);
        EXPECT_FALSE(std::filesystem::exists(path("vornhold.tmp")));
    }

    // The save file's place is taken by a folder: nothing is left behind.
    std::filesystem::rename(path("vornhold"), path("kept"));
    std::filesystem::create_directory(path("vornhold"));
    m_log.clear();
    Recorder::saveGameData();
    EXPECT_TRUE(logged("Assert failed: 打开文件或创建失败！"));
    EXPECT_TRUE(logged("progress not saved to " + path("vornhold") + ": \"" + path("vornhold") + "\" is a folder"));
    EXPECT_FALSE(std::filesystem::exists(path("vornhold.tmp")));
    EXPECT_TRUE(std::filesystem::is_directory(path("vornhold")));
}

// A damaged file stays where it is, with no copy of it made, when the new file cannot be
// written (with hard links and without).
TEST_F(SaveFileTest, FailedSaveOverADamagedFileLeavesIt)
{
    std::vector<uint8_t> cut = sampleFile();
    cut.resize(100);
    for (bool links : {true, false}) {
        SCOPED_TRACE(links ? "links" : "no links");
        writeSave(cut);
        Recorder::readGameData();
        eng::Files::shared().setStepHook([links](Step step, const std::string& p) {
            if (step == Step::Link && !links) return EPERM;
            return step == Step::Rename && endsWith(p, "/vornhold") ? EIO : 0;
        });
        Recorder::saveGameData();
        eng::Files::shared().setStepHook({});
        EXPECT_EQ(readBytes("vornhold"), cut);
        EXPECT_FALSE(std::filesystem::exists(path("vornhold.damaged")));
        EXPECT_FALSE(std::filesystem::exists(path("vornhold.tmp")));
    }
}

// A save folder that is not a folder is said once, with the player told at the first save;
// nothing is called damaged or replaced.
TEST_F(SaveFileTest, ASaveFolderThatIsNotAFolder)
{
    writeBytes("plainfile", {1});
    for (const std::string& folder : {path("plainfile"), path("plainfile/sub")}) {
        SCOPED_TRACE(folder);
        eng::Files::shared().setWritablePath(folder);
        m_log.clear();
        reported.clear();
        const std::vector<long long> before = setBefore();
        Recorder::readGameData();
        EXPECT_EQ(savedFields(*game), before);
        for (int i = 0; i < 7; ++i) Recorder::saveGameData();
        const std::string line =
            "the save folder \"" + folder + "/\" is not a folder: progress is neither read nor saved";
        EXPECT_EQ(std::count(m_log.begin(), m_log.end(), line), 1) << testing::PrintToString(m_log);
        EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "cannot create the writable folder \"" + folder + "/\""), 1);
        EXPECT_EQ(m_log.size(), 2u) << testing::PrintToString(m_log);
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0], folder + "/vornhold: the save folder \"" + folder + "/\" is not a folder");
    }
    eng::Files::shared().setWritablePath(m_dir);
    EXPECT_EQ(readBytes("plainfile"), std::vector<uint8_t>{1});
}
