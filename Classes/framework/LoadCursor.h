// The one sticky-error cursor over a FileBin for the table loaders. The rule for bad data: a
// read past the end, or a count that is negative or larger than the rest of the file can hold,
// marks the cursor bad; that read and every later one gives 0 (or null, or leaves its output
// alone). Counts are checked against the bytes left before anything is allocated for them.
// Each loader then either keeps what it read before the damage or drops it all, and logs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "FileBin.h"

namespace TARN {

class LoadCursor {
public:
    explicit LoadCursor(FileBin& file) : m_file(file), m_ok(file.hasData()) {}

    bool ok() const { return m_ok; }
    void fail() { m_ok = false; }
    uint32_t remaining() const { return m_ok ? m_file.remaining() : 0; }

    // True when count items of at least minBytes each can still follow; marks the cursor bad
    // otherwise. A negative count is bad too.
    bool fits(int64_t count, uint32_t minBytes);

    uint8_t u8();
    int8_t i8();
    int16_t i16();
    int32_t i32();
    // A 16-bit count; a negative one is bad and gives 0.
    int16_t count16();
    // n 32-bit or 16-bit values (in the file's byte order), or n bytes, into out (resized);
    // false, out left alone, when they are not all there.
    template <typename T>
    bool values32(std::vector<T>& out, size_t n);
    template <typename T>
    bool values16(std::vector<T>& out, size_t n);
    template <typename T>
    bool values8(std::vector<T>& out, size_t n);
    // A 16-bit length and UTF-8 bytes as a new GB2312 string (delete[]); null when bad.
    char* text();
    void dropText();
    void skip(uint32_t n);
    // Copies n bytes; false (and bad) when fewer remain.
    bool bytes(void* out, uint32_t n);

    FileBin& file() { return m_file; }

private:
    // True when n more bytes remain; marks the cursor bad otherwise.
    bool take(uint32_t n);

    FileBin& m_file;
    bool m_ok;
};

template <typename T>
bool LoadCursor::values32(std::vector<T>& out, size_t n)
{
    if (!fits(int64_t(n), 4)) return false;
    out.resize(n);
    for (T& v : out) v = T(m_file.readInt());
    return true;
}

template <typename T>
bool LoadCursor::values16(std::vector<T>& out, size_t n)
{
    if (!fits(int64_t(n), 2)) return false;
    out.resize(n);
    for (T& v : out) v = T(m_file.readShort());
    return true;
}

template <typename T>
bool LoadCursor::values8(std::vector<T>& out, size_t n)
{
    if (!fits(int64_t(n), 1)) return false;
    out.resize(n);
    for (T& v : out) v = T(m_file.readByte());
    return true;
}

}  // namespace TARN
