#include "Recorder.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>

#include "CGame.h"
#include "CMD5.h"
#include "G_File.h"
#include "Tools.h"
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

// A count, then n values of which the first cap are kept. Stops at the first failed read, so
// a huge count ends with the data instead of looping on.
template <typename R>
bool readCounted(R& r, int32_t* dst, int cap) {
    int32_t n;
    if (!r.i(n)) return false;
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

// Reads items 1 to lastItem into s; false as soon as a value is missing or fails its check.
// R provides bool i(int32_t&) and bool b(bool&).
template <typename R>
bool readItems(R& r, SavedFields& s, int lastItem) {
    if (!readCounted(r, s.highScores, 8)) return false;
    if (!r.i(s.armourUpgradeLevel) || !r.i(s.wingUpgradeLevel) || !r.i(s.shieldUpgradeLevel) || !r.i(s.coins))
        return false;
    if (!readFixed(r, s.itemStock) || !r.i(s.weaponUpgradeLevel) || !r.i(s.score)) return false;
    int32_t levels;
    if (!r.i(levels)) return false;
    for (int32_t k = 0; k < levels; ++k) {
        bool open;
        int32_t cleared;
        if (!r.b(open) || !r.i(cleared)) return false;
        if (k < 24) {
            s.levelOpen[k] = open;
            s.levelCleared[k] = cleared;
        }
    }
    if (!readFixed(r, s.skillCharge) || !readFixed(r, s.planeUpgradeLevel)) return false;
    if (!readCounted(r, s.achievementState, 15) || !readCounted(r, s.planeOwned, 2)) return false;
    bool timeReward;
    if (!r.i(s.reserved580) || !r.b(s.reserved274) || !r.b(timeReward) || !r.b(s.freeSkills) ||
        !r.b(s.reserved4a6))
        return false;
    s.timeRewardSaved = timeReward ? 1 : 0;
    if (!readFixed(r, s.secondSkillUnlocked)) return false;
    if (lastItem <= 19) return true;
    for (int32_t* v : {&s.teachingStep, &s.reserved4a8, &s.lastSignInDate, &s.signInStreak, &s.lotteryTickets,
                       &s.killsType30, &s.killsType35, &s.rushCount, &s.item0Uses, &s.signInCount, &s.reserved584})
        if (!r.i(*v)) return false;
    if (!r.b(s.reserved4d2) || !r.i(s.dailyGiftDate)) return false;
    for (int g = 0; g < 3; ++g)
        if (!r.i(s.giftState[g]) || !r.i(s.giftUnlockDate[g]) || !r.i(s.giftUnlocked[g])) return false;
    return r.i(s.anim44Gate) && r.i(s.reserved438);
}

struct FileWriter {
    G_File& f;
    void i(int32_t v) { f.writeInt(v); }
    void b(bool v) { f.writeBool(v); }
};

struct FileReader {
    G_File& f;
    bool i(int32_t& v) {
        if (!f.checkFileLenSafety(4)) return false;
        v = f.readInt();
        return true;
    }
    bool b(bool& v) {
        if (!f.checkFileLenSafety(1)) return false;
        v = f.readBool();
        return true;
    }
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
};

void saveFailed() {
    eng::softAssert("打开文件或创建失败！", "jni/../../Classes/Classes/Recorder", "saveGameData", 430);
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

}  // namespace

// ---- saved progress

std::string Recorder::savePath() { return G_File::getWritablePath() + kSaveName; }

void Recorder::saveGameData() {
    const std::string path = savePath();
    const std::string tmpPath = path + ".tmp";
    SavedFields s;
    transfer(s, *Singleton<CGame>::getInstance());

    G_File file(tmpPath.c_str(), G_File::FILE_OPEN_WRITE);
    if (!file.getOpenSucc()) {
        saveFailed();
        return;
    }
    FileWriter w{file};
    writeItems(w, s, 25);
    if (!file.close()) {
        ::unlink(tmpPath.c_str());
        saveFailed();
        return;
    }
    if (!G_File::replaceFile(tmpPath, path)) saveFailed();
}

void Recorder::readGameData() {
    const std::string path = savePath();
    G_File file(path.c_str(), G_File::FILE_OPEN_READ);
    if (!file.getOpenSucc()) return;

    CGame* game = Singleton<CGame>::getInstance();
    SavedFields s;
    transfer(s, *game);
    FileReader r{file};
    if (!readItems(r, s, 25)) {
        eng::log("saved progress %s is damaged (%u bytes, ends at byte %u); progress kept as it was", path.c_str(),
                 file.getSize(), file.getCurPeek());
        return;
    }
    transfer(*game, s);
    // Every run owns both craft, both second skills and free skills, whatever the file says.
    game->planeOwned[0] = 1;
    game->planeOwned[1] = 1;
    for (int32_t& v : game->secondSkillUnlocked) v = 1;
    game->freeSkills = true;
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
        // The caller drops what it has read.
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
    SavedFields s;
    transfer(s, *Singleton<CGame>::getInstance());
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
    if (!readItems(r, s, 19)) {
        eng::log("record %s is damaged; progress kept as it was", rec.m_name);
        return;
    }
    transfer(*game, s);
}

void Recorder::deleteReord(const char* name) {
    Recorder rec(name);
    rec.removeHead();
}

}  // namespace TARN
