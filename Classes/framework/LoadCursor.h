// A sticky-error cursor over a FileBin for the table loaders: every read checks what remains,
// a failed read gives 0 (or null) and marks the cursor bad, and counts are checked against the
// bytes left before anything is allocated for them.
#pragma once

#include <cstdint>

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

}  // namespace TARN
