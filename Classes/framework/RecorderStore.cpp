// The keyed record store: named records of typed values in the engine's stored settings, each
// value with a check value beside it.
#include <climits>
#include <cstdio>
#include <cstring>

#include "CGame.h"
#include "CMD5.h"
#include "Recorder.h"
#include "SaveItems.h"
#include "Tools.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace TARN {

namespace {

// The progress record holds items 1 to 19 of the saved progress.
const int kRecordItems = 19;

// The first snprintf only measures; the second prints into a string with one byte more for the
// closing zero, which the last resize cuts off. The arguments are fixed, so each fmt must take one
// %s and then one %lld, in that order.
std::string format(const char* fmt, const char* text, long long a)
{
    int n = std::snprintf(nullptr, 0, fmt, text, a);
    if (n < 0) return std::string();
    std::string s(size_t(n) + 1, '\0');
    std::snprintf(&s[0], s.size(), fmt, text, a);
    s.resize(size_t(n));
    return s;
}

// Advances an index by a step without wrapping past INT_MAX.
int advance(int index, long long step)
{
    long long next = (long long)index + step;
    return next > INT_MAX ? INT_MAX : int(next);
}

std::string doubleText(double v)
{
    char buf[64];
    // The longest result has 24 characters, sign and exponent included, so it fits the buffer. 0.1
    // gives "0.10000000000000001".
    std::snprintf(buf, sizeof(buf), "%.17g", v);
    return buf;
}

// Lets save::writeItems write through a Recorder; the order of its calls decides the index, and so
// the key, of each value.
class RecordWriter : public save::Sink {
public:
    explicit RecordWriter(Recorder& r) : m_r(r) {}
    void i(int32_t v) override { m_r.writeInt(v); }
    void b(bool v) override { m_r.writeBool(v); }

private:
    Recorder& m_r;
};

// Lets save::readItems read through a Recorder. Since failed() is never reset, one mismatch makes
// each later read report false too.
class RecordReader : public save::Source {
public:
    explicit RecordReader(Recorder& r) : m_r(r) {}
    bool i(int32_t& v) override
    {
        // v is overwritten even when the check fails, so the caller must go by the result.
        v = m_r.readInt();
        return !m_r.failed();
    }
    bool b(bool& v) override
    {
        v = m_r.readBool();
        return !m_r.failed();
    }
    // The record has no end to measure against; no writer ever wrote more than a few dozen.
    bool countFits(int32_t n, int) const override { return n >= 0 && n <= 1024; }

private:
    Recorder& m_r;
};

}  // namespace

// Made by the first getScoreEncode call and shared by all records from then on.
CMD5* Recorder::encodeBody = nullptr;

// Copies the name, so the caller's buffer need not outlive the record; null gives an empty name.
// The index starts at 0, so reads must repeat the types and order of the writes to meet the same
// keys.
Recorder::Recorder(const char* name) : m_store(&eng::UserSettings::shared())
{
    size_t len = name ? std::strlen(name) : 0;
    m_name = new char[len + 1];
    if (len) std::memcpy(m_name, name, len);
    m_name[len] = '\0';
}

Recorder::~Recorder() { delete[] m_name; }

void Recorder::flush()
{
    if (!m_store->flush()) eng::log("record %s: stored settings could not be written", m_name);
}

void Recorder::writeHead()
{
    m_store->setString(std::string("HEAD_") + m_name, m_name);
    flush();
}

void Recorder::removeHead()
{
    // Only the head entry changes; the values and their check values stay in the settings.
    m_store->setString(std::string("HEAD_") + m_name, "DELETED");
    flush();
}

bool Recorder::exist() { return m_store->getString(std::string("HEAD_") + m_name).find(m_name) != std::string::npos; }

std::string Recorder::getEncode(const char* text) { return getScoreEncode(text); }

std::string Recorder::getScoreEncode(const char* text)
{
    if (encodeBody == nullptr) encodeBody = new CMD5();
    const char* t = text ? text : "";
    encodeBody->GenerateMD5(reinterpret_cast<const unsigned char*>(t), unsigned(std::strlen(t)));
    return encodeBody->ToString();
}

// A record named "abc" at index 4 keeps its value under "abc_4" and the check value under
// "ENCODE_abc_4".
std::string Recorder::valueKey() const { return format("%s_%lld", m_name, m_index); }

std::string Recorder::encodeKey() const { return format("ENCODE_%s_%lld", m_name, m_index); }

// Must run before m_index moves, because the key is built from it. The flush also covers the value
// its caller has just set, so one flush serves both entries.
void Recorder::writeEncode(const std::string& checkText)
{
    m_store->setString(encodeKey(), getEncode(checkText.c_str()));
    flush();
}

// Hashes the value just read together with its type tag and index, and looks for the result in the
// stored check value. A value changed without its check value, or read as another type, therefore
// does not match.
void Recorder::checkRead(const char* what, const std::string& checkText)
{
    std::string stored = m_store->getString(encodeKey());
    if (stored.find(getEncode(checkText.c_str())) == std::string::npos) {
        // The caller drops the item it was reading.
        Tools::goto_Tarn_Error("存档已经损坏");
        eng::log("record %s: %s at index %d fails its check value", m_name, what, m_index);
        m_failed = true;
    }
}

// The index moves by a size for each type, not by one: bool 1, int 4, double 8, text its length in
// bytes. A bool, an int and a double written first take indexes 0, 1 and 5 and leave the index at
// 13.
void Recorder::writeBool(bool value)
{
    m_store->setBool(valueKey(), value);
    writeEncode(format("BOOL_%s_%lld", value ? "1" : "0", m_index));
    m_index = advance(m_index, 1);
}

void Recorder::writeInt(int value)
{
    m_store->setInt(valueKey(), value);
    writeEncode(format("INTEGER_%s_%lld", std::to_string(value).c_str(), m_index));
    m_index = advance(m_index, 4);
}

// The check text of a double carries the INTEGER tag as well. readDouble builds the same text, so
// changing the tag on one side would make stored doubles fail.
void Recorder::writeDouble(double value)
{
    m_store->setDouble(valueKey(), value);
    // Rendered with 17 significant digits on both sides, so the text identifies the value.
    writeEncode(format("INTEGER_%s_%lld", doubleText(value).c_str(), m_index));
    m_index = advance(m_index, 8);
}

void Recorder::writeChar(const char* text)
{
    // A null text stores nothing and leaves the index as it was, so there is no entry for a
    // matching readChar.
    if (text == nullptr) return;
    m_store->setString(valueKey(), text);
    writeEncode(format("CHAR_%s_%lld", text, m_index));
    m_index = advance(m_index, (long long)std::strlen(text));
}

// A negative index marks the record as failed, but the read still goes on and returns what the
// settings give; callers learn of the failure from failed().
bool Recorder::readBool()
{
    if (m_index < 0) {
        Tools::goto_Tarn_Error("存档错误！");
        eng::log("record %s: negative index", m_name);
        m_failed = true;
    }
    bool v = m_store->getBool(valueKey());
    checkRead("bool", format("BOOL_%s_%lld", v ? "1" : "0", m_index));
    // Moves on after a failed check too, by the same step as writeBool, so that later reads still
    // meet their own keys.
    m_index = advance(m_index, 1);
    return v;
}

int Recorder::readInt()
{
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

double Recorder::readDouble()
{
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

char* Recorder::readChar()
{
    if (m_index < 0) {
        Tools::goto_Tarn_Error("存档错误");
        eng::log("record %s: negative index", m_name);
        m_failed = true;
    }
    std::string v = m_store->getString(valueKey());
    // Stored texts end at their first zero byte, as they were written.
    v = std::string(v.c_str());
    checkRead("text", format("CHAR_%s_%lld", v.c_str(), m_index));
    // Must match the step in writeChar: "abc" read at index 5 moves the index to 8.
    m_index = advance(m_index, (long long)v.size());
    char* out = new char[v.size() + 1];
    std::memcpy(out, v.c_str(), v.size() + 1);
    return out;
}

void Recorder::saveRecord(const char* name)
{
    Recorder rec(name);
    // The head goes in before the items because readRecord gives up at once on a record without
    // one. An existing record is written again from index 0.
    if (!rec.exist()) rec.writeHead();
    RecordWriter w(rec);
    save::writeItems(w, save::savedValuesOf(*Singleton<CGame>::getInstance()), kRecordItems);
}

void Recorder::readRecord(const char* name)
{
    Recorder rec(name);
    if (!rec.exist()) return;
    CGame* game = Singleton<CGame>::getInstance();
    // Starts from the game's present values because putValues below stores the full set back,
    // including items the record did not supply.
    save::Values v = save::valuesOf(*game);
    RecordReader r(rec);
    const int whole = save::readItems(r, v, kRecordItems);
    if (whole < kRecordItems) eng::log("record %s is damaged; %d of %d items whole", rec.m_name, whole, kRecordItems);
    // Bounding comes before putValues, so the game receives the values already bounded.
    if (int n = save::boundValues(v))
        eng::log("saved progress record %s: %d values beyond what the game reaches were bounded", rec.m_name, n);
    // Reached for a damaged record too, so the items read before the damage still count.
    save::putValues(*game, v);
}

void Recorder::deleteReord(const char* name)
{
    Recorder rec(name);
    rec.removeHead();
}

}  // namespace TARN
