/*
 * Saves part of the game record to the platform's settings with a SHA-1 signature, and restores it
 * only when that signature still matches. Saving and loading both go through SignedValues, so
 * signature() takes the same values in the same order each way. The two login flags are stored
 * apart from this and are not signed. Every setter flushes the store before it returns.
 */
#include "DataRecord.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "CGame.h"
#include "SHA1.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Settings.h"

namespace TARN {

namespace {

struct SignedValues {
    int level = 0;
    bool levelOpen[8] = {};
    int values30[5] = {};
    int v12 = 0, v13 = 0, v14 = 0, v15 = 0, v16 = 0, v17 = 0;
};

std::string key(int n) { return "string_" + std::to_string(n); }

std::string signature(const SignedValues& s)
{
    // The decimal texts are hashed back to back: level, the eight flags as 0 or 1, the five
    // values, v12 to v17, then the seal. A change of order or format makes records saved earlier
    // fail the check.
    SHA1 sha;
    auto add = [&sha](const std::string& text) { sha.addBytes(text.data(), int(text.size())); };
    add(DataRecord::num2str(s.level));
    for (bool open : s.levelOpen) add(DataRecord::num2str(open ? 1 : 0));
    for (int v : s.values30) add(DataRecord::num2str(v));
    for (int v : {s.v12, s.v13, s.v14, s.v15, s.v16, s.v17}) add(DataRecord::num2str(v));
    // The integrity text is a setting of the platform, not a constant of the program.
    const std::string& seal = eng::HostPlatform::shared().recordSeal;
    sha.addBytes(seal.data(), int(seal.size()));
    unsigned char* digest = sha.getDigest();
    // The 20 digest bytes become 60 characters; the digest block belongs to this function and is
    // freed below.
    std::string text = digest ? DataRecord::getJM(digest, 20) : std::string();
    std::free(digest);
    return text;
}

void flushStore()
{
    // A failed write is only logged; callers get no sign of it.
    if (!eng::UserSettings::shared().flush()) eng::log("signed record: stored settings could not be written");
}

}  // namespace

void DataRecord::setDataRecord()
{
    CGame* game = Singleton<CGame>::getInstance();
    eng::UserSettings& store = eng::UserSettings::shared();
    SignedValues s;
    s.level = game->getCurLevelId();
    for (int i = 0; i < 8; ++i) s.levelOpen[i] = game->levelOpen[i];
    for (int i = 0; i < 5; ++i) s.values30[i] = game->recordValues30[i];
    s.v12 = game->heroProperty12;
    s.v13 = game->recordValue13;
    s.v14 = game->recordValue14;
    s.v15 = game->recordValue15;
    s.v16 = game->recordValue16;
    s.v17 = game->recordValue17;

    store.setInt("string_value", s.level);
    for (int i = 0; i < 8; ++i) store.setInt(key(20 + i), s.levelOpen[i] ? 1 : 0);
    for (int i = 0; i < 5; ++i) store.setInt(key(30 + i), s.values30[i]);
    // The order must stay v12 to v17, since the index gives the key, string_12 to string_17;
    // getDataRecord relies on the same order.
    const int tail[6] = {s.v12, s.v13, s.v14, s.v15, s.v16, s.v17};
    for (int i = 0; i < 6; ++i) store.setInt(key(12 + i), tail[i]);
    store.setString("string_111", signature(s));
    flushStore();
}

void DataRecord::getDataRecord()
{
    eng::UserSettings& store = eng::UserSettings::shared();
    SignedValues s;
    s.level = store.getInt("string_value");
    for (int i = 0; i < 8; ++i) s.levelOpen[i] = store.getInt(key(20 + i)) != 0;
    for (int i = 0; i < 5; ++i) s.values30[i] = store.getInt(key(30 + i));
    int* tail[6] = {&s.v12, &s.v13, &s.v14, &s.v15, &s.v16, &s.v17};
    for (int i = 0; i < 6; ++i) *tail[i] = store.getInt(key(12 + i));

    // Everything was read into s first, so a mismatch leaves the game record untouched.
    if (store.getString("string_111") != signature(s)) {
        eng::log("signed record: signature does not match; nothing restored");
        return;
    }
    CGame* game = Singleton<CGame>::getInstance();
    // A saved level 3 comes back as recordLevel 3 and current level 4; setCurLevelId below also
    // moves a differing former id to preLevelId.
    game->recordLevel = s.level;
    for (int i = 0; i < 8; ++i) game->levelOpen[i] = s.levelOpen[i];
    for (int i = 0; i < 5; ++i) game->recordValues30[i] = s.values30[i];
    game->heroProperty12 = s.v12;
    game->recordValue13 = s.v13;
    game->recordValue14 = s.v14;
    game->recordValue15 = s.v15;
    game->recordValue16 = s.v16;
    game->recordValue17 = s.v17;
    // Wraps to 16 bits as the level id field does.
    game->setCurLevelId(int16_t(uint16_t(uint32_t(s.level) + 1u)));
}

void DataRecord::setBoolDataRecord(bool value)
{
    eng::UserSettings::shared().setBool("auto_login", value);
    flushStore();
}

bool DataRecord::getBoolDataRecord() { return eng::UserSettings::shared().getBool("auto_login"); }

void DataRecord::setRecord()
{
    eng::UserSettings::shared().setBool("login", true);
    flushStore();
}

bool DataRecord::isRecord() { return eng::UserSettings::shared().getBool("login"); }

std::string DataRecord::num2str(int value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

int DataRecord::str2num(const std::string& text)
{
    std::istringstream in(text);
    int value = 0;
    // Leading blanks are skipped and a tail is ignored, so "42abc" gives 42; text without a
    // number, or with one too large for int, gives 0.
    if (!(in >> value)) return 0;
    return value;
}

std::string DataRecord::getJM(const unsigned char* bytes, int count)
{
    std::string s;
    if (bytes == nullptr || count <= 0) return s;
    static const char kHex[] = "0123456789abcdef";
    s.reserve(size_t(count) * 3);
    for (int i = 0; i < count; ++i) {
        // The blank comes before each pair, so the bytes 0a and ff become " 0a ff". Stored
        // signatures have this form and are compared as text.
        s += ' ';
        s += kHex[bytes[i] >> 4];
        s += kHex[bytes[i] & 15];
    }
    return s;
}

}  // namespace TARN
