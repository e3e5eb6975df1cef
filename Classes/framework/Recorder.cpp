#include "Recorder.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "CGame.h"
#include "CMD5.h"
#include "G_File.h"
#include "Tools.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace TARN {

namespace {

const char* const kSaveName = "vornhold";

// The saved fields of the record, in file order. Reading fills a copy first so that a damaged
// file can be dropped without touching the record.
struct SavedFields {
    int32_t highScores[8];
    int32_t armourUpgradeLevel, wingUpgradeLevel, shieldUpgradeLevel, coins;
    int32_t itemStock[4];
    int32_t weaponUpgradeLevel, score;
    bool levelOpen[24];
    int32_t levelCleared[24];
    int32_t skillCharge[6];
    int32_t planeUpgradeLevel[3];
    int32_t achievementState[15];
    int32_t planeOwned[2];
    int32_t reserved580;
    bool reserved274;
    int32_t timeRewardSaved;
    bool freeSkills, reserved4a6;
    int32_t secondSkillUnlocked[3];
    int32_t teachingStep, reserved4a8, lastSignInDate, signInStreak, lotteryTickets, killsType30, killsType35,
        rushCount, item0Uses, signInCount, reserved584;
    bool reserved4d2;
    int32_t dailyGiftDate;
    int32_t giftState[3], giftUnlockDate[3], giftUnlocked[3];
    int32_t anim44Gate, reserved438;
};

template <typename T, size_t N>
void copyArray(T (&dst)[N], const T (&src)[N]) {
    for (size_t i = 0; i < N; ++i) dst[i] = src[i];
}

// Copies the saved fields between the record and SavedFields in either direction.
template <typename A, typename B>
void transfer(A& to, const B& from) {
    copyArray(to.highScores, from.highScores);
    to.armourUpgradeLevel = from.armourUpgradeLevel;
    to.wingUpgradeLevel = from.wingUpgradeLevel;
    to.shieldUpgradeLevel = from.shieldUpgradeLevel;
    to.coins = from.coins;
    copyArray(to.itemStock, from.itemStock);
    to.weaponUpgradeLevel = from.weaponUpgradeLevel;
    to.score = from.score;
    copyArray(to.levelOpen, from.levelOpen);
    copyArray(to.levelCleared, from.levelCleared);
    copyArray(to.skillCharge, from.skillCharge);
    copyArray(to.planeUpgradeLevel, from.planeUpgradeLevel);
    copyArray(to.achievementState, from.achievementState);
    copyArray(to.planeOwned, from.planeOwned);
    to.reserved580 = from.reserved580;
    to.reserved274 = from.reserved274;
    to.timeRewardSaved = from.timeRewardSaved;
    to.freeSkills = from.freeSkills;
    to.reserved4a6 = from.reserved4a6;
    copyArray(to.secondSkillUnlocked, from.secondSkillUnlocked);
    to.teachingStep = from.teachingStep;
    to.reserved4a8 = from.reserved4a8;
    to.lastSignInDate = from.lastSignInDate;
    to.signInStreak = from.signInStreak;
    to.lotteryTickets = from.lotteryTickets;
    to.killsType30 = from.killsType30;
    to.killsType35 = from.killsType35;
    to.rushCount = from.rushCount;
    to.item0Uses = from.item0Uses;
    to.signInCount = from.signInCount;
    to.reserved584 = from.reserved584;
    to.reserved4d2 = from.reserved4d2;
    to.dailyGiftDate = from.dailyGiftDate;
    copyArray(to.giftState, from.giftState);
    copyArray(to.giftUnlockDate, from.giftUnlockDate);
    copyArray(to.giftUnlocked, from.giftUnlocked);
    to.anim44Gate = from.anim44Gate;
    to.reserved438 = from.reserved438;
}

// The saved fields of the record; an unclaimed advance of the sign-in streak is not saved.
SavedFields savedFieldsOf(const CGame& game) {
    SavedFields s;
    transfer(s, game);
    if (game.signInUnclaimed) s.signInStreak = game.signInStreakClaimed;
    return s;
}

// The record after a read: the streak read is the last claim's.
void takeSavedFields(CGame& game, const SavedFields& s) {
    transfer(game, s);
    game.signInUnclaimed = false;
}

// Writes items 1 to lastItem. W provides i(int32_t) and b(bool).
template <typename W>
void writeItems(W& w, const SavedFields& s, int lastItem) {
    w.i(8);
    for (int32_t v : s.highScores) w.i(v);
    w.i(s.armourUpgradeLevel);
    w.i(s.wingUpgradeLevel);
    w.i(s.shieldUpgradeLevel);
    w.i(s.coins);
    for (int32_t v : s.itemStock) w.i(v);
    w.i(s.weaponUpgradeLevel);
    w.i(s.score);
    w.i(24);
    for (int k = 0; k < 24; ++k) {
        w.b(s.levelOpen[k]);
        w.i(s.levelCleared[k]);
    }
    for (int32_t v : s.skillCharge) w.i(v);
    for (int32_t v : s.planeUpgradeLevel) w.i(v);
    w.i(15);
    for (int32_t v : s.achievementState) w.i(v);
    w.i(2);
    for (int32_t v : s.planeOwned) w.i(v);
    w.i(s.reserved580);
    w.b(s.reserved274);
    w.b(s.timeRewardSaved != 0);
    w.b(s.freeSkills);
    w.b(s.reserved4a6);
    for (int32_t v : s.secondSkillUnlocked) w.i(v);
    if (lastItem <= 19) return;
    for (int32_t v : {s.teachingStep, s.reserved4a8, s.lastSignInDate, s.signInStreak, s.lotteryTickets,
                      s.killsType30, s.killsType35, s.rushCount, s.item0Uses, s.signInCount, s.reserved584})
        w.i(v);
    w.b(s.reserved4d2);
    w.i(s.dailyGiftDate);
    for (int g = 0; g < 3; ++g) {
        w.i(s.giftState[g]);
        w.i(s.giftUnlockDate[g]);
        w.i(s.giftUnlocked[g]);
    }
    w.i(s.anim44Gate);
    w.i(s.reserved438);
}

// A count, then n values of which the first cap are kept. A negative count, or one the rest of
// the data cannot hold, means the item is damaged.
template <typename R>
bool readCounted(R& r, int32_t* dst, int cap) {
    int32_t n;
    if (!r.i(n) || !r.countFits(n, 4)) return false;
    for (int32_t k = 0; k < n; ++k) {
        int32_t v;
        if (!r.i(v)) return false;
        if (k < cap) dst[k] = v;
    }
    return true;
}

template <typename R, size_t N>
bool readFixed(R& r, int32_t (&dst)[N]) {
    for (int32_t& v : dst)
        if (!r.i(v)) return false;
    return true;
}

// Reads items 1 to lastItem into s and returns how many of them were whole. Each item is
// read into a scratch copy and taken only when it is whole, so a damaged item and every
// item after it keep the values s had. R provides bool i(int32_t&), bool b(bool&) and
// bool countFits(int32_t n, int bytesEach).
template <typename R>
int readItems(R& r, SavedFields& s, int lastItem) {
    SavedFields t = s;
    const std::function<bool()> items[25] = {
        [&] { return readCounted(r, t.highScores, 8); },
        [&] { return r.i(t.armourUpgradeLevel); },
        [&] { return r.i(t.wingUpgradeLevel); },
        [&] { return r.i(t.shieldUpgradeLevel); },
        [&] { return r.i(t.coins); },
        [&] { return readFixed(r, t.itemStock); },
        [&] { return r.i(t.weaponUpgradeLevel); },
        [&] { return r.i(t.score); },
        [&] {
            int32_t levels;
            if (!r.i(levels) || !r.countFits(levels, 5)) return false;
            for (int32_t k = 0; k < levels; ++k) {
                bool open;
                int32_t cleared;
                if (!r.b(open) || !r.i(cleared)) return false;
                if (k < 24) {
                    t.levelOpen[k] = open;
                    t.levelCleared[k] = cleared;
                }
            }
            return true;
        },
        [&] { return readFixed(r, t.skillCharge); },
        [&] { return readFixed(r, t.planeUpgradeLevel); },
        [&] { return readCounted(r, t.achievementState, 15); },
        [&] { return readCounted(r, t.planeOwned, 2); },
        [&] { return r.i(t.reserved580); },
        [&] { return r.b(t.reserved274); },
        [&] {
            bool timeReward;
            if (!r.b(timeReward)) return false;
            t.timeRewardSaved = timeReward ? 1 : 0;
            return true;
        },
        [&] { return r.b(t.freeSkills); },
        [&] { return r.b(t.reserved4a6); },
        [&] { return readFixed(r, t.secondSkillUnlocked); },
        [&] {
            for (int32_t* v : {&t.teachingStep, &t.reserved4a8, &t.lastSignInDate, &t.signInStreak,
                               &t.lotteryTickets, &t.killsType30, &t.killsType35, &t.rushCount, &t.item0Uses,
                               &t.signInCount, &t.reserved584})
                if (!r.i(*v)) return false;
            return true;
        },
        [&] { return r.b(t.reserved4d2); },
        [&] { return r.i(t.dailyGiftDate); },
        [&] {
            for (int g = 0; g < 3; ++g)
                if (!r.i(t.giftState[g]) || !r.i(t.giftUnlockDate[g]) || !r.i(t.giftUnlocked[g])) return false;
            return true;
        },
        [&] { return r.i(t.anim44Gate); },
        [&] { return r.i(t.reserved438); },
    };
    int whole = 0;
    while (whole < lastItem && whole < 25 && items[whole]()) {
        s = t;
        ++whole;
    }
    return whole;
}

// Bounds every value the game computes with to what the game itself can reach, so that no
// file can push arithmetic past the integer range. Reserved values are never computed with
// and stay as they were. Returns how many values changed.
int boundValues(SavedFields& s) {
    // Headroom above any count a player reaches, far below the int32 limit.
    const int32_t kTally = 999999999;
    const int32_t kDate = 99991231;
    int changed = 0;
    auto bound = [&changed](int32_t& v, int32_t lo, int32_t hi) {
        int32_t b = std::clamp(v, lo, hi);
        if (b != v) ++changed;
        v = b;
    };
    for (int32_t& v : s.highScores) bound(v, 0, kTally);
    for (int32_t* v : {&s.armourUpgradeLevel, &s.wingUpgradeLevel, &s.shieldUpgradeLevel, &s.weaponUpgradeLevel})
        bound(*v, 0, 3);
    bound(s.coins, 0, kTally);
    for (int32_t& v : s.itemStock) bound(v, 0, kTally);
    bound(s.score, 0, kTally);
    for (int32_t& v : s.levelCleared) bound(v, 0, 1);
    for (int32_t& v : s.skillCharge) bound(v, 0, 60);
    for (int32_t& v : s.planeUpgradeLevel) bound(v, 0, 2);
    for (int32_t& v : s.achievementState) bound(v, 0, 2);
    for (int32_t& v : s.planeOwned) bound(v, 0, 1);
    for (int32_t& v : s.secondSkillUnlocked) bound(v, 0, 1);
    bound(s.teachingStep, -1, 28);
    bound(s.lastSignInDate, 0, kDate);
    bound(s.signInStreak, 0, 5);
    for (int32_t* v : {&s.lotteryTickets, &s.killsType30, &s.killsType35, &s.rushCount, &s.item0Uses,
                       &s.signInCount, &s.anim44Gate})
        bound(*v, 0, kTally);
    bound(s.dailyGiftDate, 0, kDate);
    for (int g = 0; g < 3; ++g) {
        bound(s.giftState[g], 0, 2);
        bound(s.giftUnlockDate[g], 0, kDate);
        bound(s.giftUnlocked[g], 0, 1);
    }
    return changed;
}

struct FileWriter {
    G_File& f;
    void i(int32_t v) { f.writeInt(v); }
    void b(bool v) { f.writeBool(v); }
};

struct FileReader {
    ByteCursor& c;
    bool i(int32_t& v) {
        uint32_t u;
        if (!c.read32(false, u)) return false;
        v = int32_t(u);
        return true;
    }
    bool b(bool& v) {
        uint8_t u;
        if (!c.read8(u)) return false;
        v = u == 1;
        return true;
    }
    bool countFits(int32_t n, int bytesEach) const { return n >= 0 && uint32_t(n) <= c.remaining() / bytesEach; }
};

struct RecordWriter {
    Recorder& r;
    void i(int32_t v) { r.writeInt(v); }
    void b(bool v) { r.writeBool(v); }
};

struct RecordReader {
    Recorder& r;
    bool i(int32_t& v) {
        v = r.readInt();
        return !r.failed();
    }
    bool b(bool& v) {
        v = r.readBool();
        return !r.failed();
    }
    // The record has no end to measure against; no writer ever wrote more than a few dozen.
    bool countFits(int32_t n, int) const { return n >= 0 && n <= 1024; }
};

const int kItems = 25;

// What a saved-progress file held: Missing (no file), Whole (all items) or Damaged (cut,
// inconsistent, too large, or not a file at all).
enum class SaveState { Missing, Whole, Damaged };

struct SaveRead {
    SaveState state = SaveState::Missing;
    int wholeItems = 0;
};

// Reads the items of bytes into s. A file cut by the read bound is damaged whatever it holds.
SaveRead parseSave(std::vector<uint8_t> bytes, bool cut, SavedFields& s) {
    SaveRead out;
    ByteCursor cursor;
    cursor.reset(std::move(bytes));
    FileReader r{cursor};
    out.wholeItems = readItems(r, s, kItems);
    out.state = out.wholeItems == kItems && !cut ? SaveState::Whole : SaveState::Damaged;
    return out;
}

// Reads a file quietly (the backup, or the file about to be replaced).
SaveRead readQuietly(const std::string& path, SavedFields& s, std::vector<uint8_t>* bytesOut = nullptr) {
    std::vector<uint8_t> bytes;
    std::string cause;
    eng::Files::ReadStatus st = eng::Files::shared().readSmallFile(path, G_File::kReadLimit, bytes, cause);
    if (st == eng::Files::ReadStatus::Missing) return SaveRead{};
    if (st != eng::Files::ReadStatus::Ok && st != eng::Files::ReadStatus::TooLarge) return {SaveState::Damaged, 0};
    if (bytesOut) *bytesOut = bytes;
    return parseSave(std::move(bytes), st == eng::Files::ReadStatus::TooLarge, s);
}

void applyBounds(SavedFields& s, const std::string& path) {
    if (int n = boundValues(s))
        eng::log("saved progress %s: %d values beyond what the game reaches were bounded", path.c_str(), n);
}

void saveFailed(const std::string& path, const std::string& cause) {
    eng::softAssert("打开文件或创建失败！", "jni/../../Classes/Classes/Recorder", "saveGameData", 430);
    eng::log("progress not saved to %s: %s", path.c_str(), cause.c_str());
    eng::Files::shared().reportSaveFailure(path, cause);
}

std::string format(const char* fmt, const char* text, long long a) {
    int n = std::snprintf(nullptr, 0, fmt, text, a);
    if (n < 0) return std::string();
    std::string s(size_t(n) + 1, '\0');
    std::snprintf(&s[0], s.size(), fmt, text, a);
    s.resize(size_t(n));
    return s;
}

// Advances an index by a step without wrapping past INT_MAX.
int advance(int index, long long step) {
    long long next = (long long)index + step;
    return next > INT_MAX ? INT_MAX : int(next);
}

// Every run owns both craft, both second skills and free skills, whatever the file says.
void forceRunValues(CGame* game) {
    game->planeOwned[0] = 1;
    game->planeOwned[1] = 1;
    for (int32_t& v : game->secondSkillUnlocked) v = 1;
    game->freeSkills = true;
}

}  // namespace

// ---- saved progress

std::string Recorder::savePath() { return G_File::getWritablePath() + kSaveName; }
std::string Recorder::backupPath() { return savePath() + ".bak"; }
std::string Recorder::damagedPath() { return savePath() + ".damaged"; }

void Recorder::saveGameData() {
    const std::string path = savePath();
    eng::Files& files = eng::Files::shared();
    const SavedFields s = savedFieldsOf(*Singleton<CGame>::getInstance());

    G_File file(path.c_str(), G_File::FILE_OPEN_WRITE);
    if (!file.getOpenSucc()) {
        saveFailed(path, file.failureCause());
        return;
    }
    FileWriter w{file};
    writeItems(w, s, kItems);

    // What is about to be replaced: a good save becomes the backup; a damaged one is kept
    // beside the new file, never silently overwritten.
    SavedFields scratch = s;
    std::vector<uint8_t> oldBytes;
    const SaveRead old = readQuietly(path, scratch, &oldBytes);
    std::string cause;
    bool movedAside = false;
    if (old.state == SaveState::Whole) {
        if (!files.writeFileAtomic(backupPath(), oldBytes, cause))
            eng::log("no backup of the saved progress: %s", cause.c_str());
    } else if (old.state == SaveState::Damaged) {
        movedAside = files.moveFile(path, damagedPath(), cause);
        if (movedAside)
            eng::log("the damaged saved progress %s is kept as %s", path.c_str(), damagedPath().c_str());
        else
            eng::log("the damaged saved progress %s could not be kept (%s); it is replaced", path.c_str(),
                     cause.c_str());
    }

    if (!file.close()) {
        // Put the damaged file back, so that the next start reads what it can of it again.
        if (movedAside && !files.moveFile(damagedPath(), path, cause)) eng::log("%s", cause.c_str());
        saveFailed(path, file.failureCause());
    }
}

void Recorder::readGameData() {
    const std::string path = savePath();
    G_File file(path.c_str(), G_File::FILE_OPEN_READ);
    if (!file.getOpenSucc() && file.readStatus() == eng::Files::ReadStatus::Missing) return;

    CGame* game = Singleton<CGame>::getInstance();
    SavedFields s;
    transfer(s, *game);
    std::vector<uint8_t> bytes;
    if (file.getOpenSucc()) bytes.assign(file.getData(), file.getData() + file.getSize());
    SavedFields fromMain = s;
    const SaveRead main = parseSave(bytes, file.readWasCut(), fromMain);
    if (main.state == SaveState::Whole) {
        s = fromMain;
        applyBounds(s, path);
    } else {
        eng::log("saved progress %s is damaged (%u bytes, %d of %d items whole)", path.c_str(), file.getSize(),
                 main.wholeItems, kItems);
        // The last good save, when there is one, is read whole; otherwise its whole items fill
        // in under those of the damaged file, and what neither holds keeps its value.
        SavedFields merged = s;
        const SaveRead backup = readQuietly(backupPath(), merged);
        if (backup.state == SaveState::Whole) {
            eng::log("the backup %s is read instead", backupPath().c_str());
        } else {
            parseSave(bytes, file.readWasCut(), merged);
            if (backup.wholeItems > main.wholeItems)
                eng::log("items %d to %d come from the damaged backup %s", main.wholeItems + 1, backup.wholeItems,
                         backupPath().c_str());
        }
        s = merged;
        applyBounds(s, path);
    }
    takeSavedFields(*game, s);
    forceRunValues(game);
}

// ---- keyed record store

CMD5* Recorder::encodeBody = nullptr;

Recorder::Recorder(const char* name) : m_store(&eng::UserSettings::shared()) {
    size_t len = name ? std::strlen(name) : 0;
    m_name = new char[len + 1];
    if (len) std::memcpy(m_name, name, len);
    m_name[len] = '\0';
}

Recorder::~Recorder() { delete[] m_name; }

void Recorder::flush() {
    if (!m_store->flush()) eng::log("record %s: stored settings could not be written", m_name);
}

void Recorder::writeHead() {
    m_store->setString(std::string("HEAD_") + m_name, m_name);
    flush();
}

void Recorder::removeHead() {
    m_store->setString(std::string("HEAD_") + m_name, "DELETED");
    flush();
}

bool Recorder::exist() {
    return m_store->getString(std::string("HEAD_") + m_name).find(m_name) != std::string::npos;
}

std::string Recorder::getEncode(const char* text) { return getScoreEncode(text); }

std::string Recorder::getScoreEncode(const char* text) {
    if (encodeBody == nullptr) encodeBody = new CMD5();
    const char* t = text ? text : "";
    encodeBody->GenerateMD5(reinterpret_cast<const unsigned char*>(t), unsigned(std::strlen(t)));
    return encodeBody->ToString();
}

std::string Recorder::valueKey() const { return format("%s_%lld", m_name, m_index); }

std::string Recorder::encodeKey() const { return format("ENCODE_%s_%lld", m_name, m_index); }

void Recorder::writeEncode(const std::string& checkText) {
    m_store->setString(encodeKey(), getEncode(checkText.c_str()));
    flush();
}

void Recorder::checkRead(const char* what, const std::string& checkText) {
    std::string stored = m_store->getString(encodeKey());
    if (stored.find(getEncode(checkText.c_str())) == std::string::npos) {
        // The caller drops the item it was reading.
        Tools::goto_Tarn_Error("存档已经损坏");
        eng::log("record %s: %s at index %d fails its check value", m_name, what, m_index);
        m_failed = true;
    }
}

namespace {

std::string doubleText(double v) {
    char buf[64];
    std::snprintf(buf, sizeof(buf), "%.17g", v);
    return buf;
}

}  // namespace

void Recorder::writeBool(bool value) {
    m_store->setBool(valueKey(), value);
    writeEncode(format("BOOL_%s_%lld", value ? "1" : "0", m_index));
    m_index = advance(m_index, 1);
}

void Recorder::writeInt(int value) {
    m_store->setInt(valueKey(), value);
    writeEncode(format("INTEGER_%s_%lld", std::to_string(value).c_str(), m_index));
    m_index = advance(m_index, 4);
}

void Recorder::writeDouble(double value) {
    m_store->setDouble(valueKey(), value);
    // Rendered with 17 significant digits on both sides, so the text identifies the value.
    writeEncode(format("INTEGER_%s_%lld", doubleText(value).c_str(), m_index));
    m_index = advance(m_index, 8);
}

void Recorder::writeChar(const char* text) {
    if (text == nullptr) return;
    m_store->setString(valueKey(), text);
    writeEncode(format("CHAR_%s_%lld", text, m_index));
    m_index = advance(m_index, (long long)std::strlen(text));
}

bool Recorder::readBool() {
    if (m_index < 0) {
        Tools::goto_Tarn_Error("存档错误！");
        eng::log("record %s: negative index", m_name);
        m_failed = true;
    }
    bool v = m_store->getBool(valueKey());
    checkRead("bool", format("BOOL_%s_%lld", v ? "1" : "0", m_index));
    m_index = advance(m_index, 1);
    return v;
}

int Recorder::readInt() {
    if (m_index < 0) {
        Tools::goto_Tarn_Error("存档错误！");
        eng::log("record %s: negative index", m_name);
        m_failed = true;
    }
    int v = m_store->getInt(valueKey());
    checkRead("integer", format("INTEGER_%s_%lld", std::to_string(v).c_str(), m_index));
    m_index = advance(m_index, 4);
    return v;
}

double Recorder::readDouble() {
    if (m_index < 0) {
        Tools::goto_Tarn_Error("存档错误！");
        eng::log("record %s: negative index", m_name);
        m_failed = true;
    }
    double v = m_store->getDouble(valueKey());
    checkRead("double", format("INTEGER_%s_%lld", doubleText(v).c_str(), m_index));
    m_index = advance(m_index, 8);
    return v;
}

char* Recorder::readChar() {
    if (m_index < 0) {
        Tools::goto_Tarn_Error("存档错误");
        eng::log("record %s: negative index", m_name);
        m_failed = true;
    }
    std::string v = m_store->getString(valueKey());
    // Stored texts end at their first zero byte, as they were written.
    v = std::string(v.c_str());
    checkRead("text", format("CHAR_%s_%lld", v.c_str(), m_index));
    m_index = advance(m_index, (long long)v.size());
    char* out = new char[v.size() + 1];
    std::memcpy(out, v.c_str(), v.size() + 1);
    return out;
}

void Recorder::saveRecord(const char* name) {
    Recorder rec(name);
    if (!rec.exist()) rec.writeHead();
    const SavedFields s = savedFieldsOf(*Singleton<CGame>::getInstance());
    RecordWriter w{rec};
    writeItems(w, s, 19);
}

void Recorder::readRecord(const char* name) {
    Recorder rec(name);
    if (!rec.exist()) return;
    CGame* game = Singleton<CGame>::getInstance();
    SavedFields s;
    transfer(s, *game);
    RecordReader r{rec};
    const int whole = readItems(r, s, 19);
    if (whole < 19) eng::log("record %s is damaged; %d of 19 items whole", rec.m_name, whole);
    applyBounds(s, std::string("record ") + rec.m_name);
    transfer(*game, s);
}

void Recorder::deleteReord(const char* name) {
    Recorder rec(name);
    rec.removeHead();
}

}  // namespace TARN
