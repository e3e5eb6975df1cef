/*
 * Writes the game record as text by including CGameFields.h with macros that turn each field into
 * a putField or putOwned call, so a field added to that list appears without a change here. Those
 * helpers write the name and the line end, and the putValue overloads choose the form of each
 * value by its type.
 */
#include "CGame.h"

#include <cstdio>
#include <memory>
#include <string>

#include "GameState.h"

namespace TARN {

namespace {

void putValue(std::string& out, int64_t v)
{
    out += ' ';
    out += std::to_string(v);
}
void putValue(std::string& out, int32_t v) { putValue(out, int64_t(v)); }
void putValue(std::string& out, int16_t v) { putValue(out, int64_t(v)); }
void putValue(std::string& out, bool v) { putValue(out, int64_t(v ? 1 : 0)); }
void putValue(std::string& out, float v)
{
    // Six significant digits: 0.1f prints as 0.1 and 1234567 as 1.23457e+06.
    char buf[32];
    std::snprintf(buf, sizeof buf, " %.6g", double(v));
    out += buf;
}

void putValue(std::string& out, const GamePoint& p)
{
    putValue(out, p.x);
    putValue(out, p.y);
}
void putValue(std::string& out, const rotateParam& r)
{
    putValue(out, r.pivotX);
    putValue(out, r.pivotY);
    putValue(out, r.angle);
}
// The current screen shows as its number, every other object as whether it is there.
void putValue(std::string& out, const GameState* s) { putValue(out, int32_t(s ? s->getStateFlag() : GST_NONE)); }
template <class T>
void putValue(std::string& out, const T* p)
{
    putValue(out, int32_t(p ? 1 : 0));
}
template <class T>
void putValue(std::string& out, const std::shared_ptr<T>& p)
{
    putValue(out, p.get());
}

// Stands after the putValue overloads because a template finds functions for built-in types such
// as float only among earlier declarations.
template <class T>
void putField(std::string& out, const char* name, const T& value)
{
    out += name;
    putValue(out, value);
    out += '\n';
}

// Overload resolution prefers this form for arrays; a field with a count of 1 is no array and
// takes the one above.
template <class T, size_t N>
void putField(std::string& out, const char* name, const T (&values)[N])
{
    out += name;
    for (const T& v : values) putValue(out, v);
    out += '\n';
}

// An owned array shows its entries, or nothing while it is not made.
template <class T>
void putOwned(std::string& out, const char* name, const T* values, int count)
{
    out += name;
    for (int i = 0; values && i < count; ++i) putValue(out, values[i]);
    out += '\n';
}

}  // namespace

std::string CGame::dumpRecord() const
{
    std::string out;
#define RECORD_FIELD(type, name, count) putField(out, #name, name);
#define RECORD_OWNED(type, name, count) putOwned(out, #name, name, count);
#include "CGameFields.h"
#undef RECORD_FIELD
#undef RECORD_OWNED
    return out;
}

}  // namespace TARN
