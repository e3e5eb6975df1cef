/*
 * Reads a binary file with a length check before each access and a failure that sticks. After the
 * first failed read m_ok stays false, and later reads return zero or null without moving the file
 * position, so a caller can read several fields and test ok() once at the end.
 */
#include "LoadCursor.h"

namespace TARN {

// Checks a count taken from the file before the caller allocates for it: 3000 items of at least 4
// bytes need 12000 bytes left. A negative count fails too.
bool LoadCursor::fits(int64_t count, uint32_t minBytes) {
    if (!m_ok) return false;
    if (count < 0 || uint64_t(count) * minBytes > m_file.remaining()) {
        m_ok = false;
        return false;
    }
    return true;
}

uint8_t LoadCursor::u8() {
    if (!m_ok || !m_file.checkFileLenSafety(1)) {
        m_ok = false;
        return 0;
    }
    return m_file.readByte();
}

int8_t LoadCursor::i8() {
    if (!m_ok || !m_file.checkFileLenSafety(1)) {
        m_ok = false;
        return 0;
    }
    return m_file.readChar();
}

int16_t LoadCursor::i16() {
    if (!m_ok || !m_file.checkFileLenSafety(2)) {
        m_ok = false;
        return 0;
    }
    return m_file.readShort();
}

int32_t LoadCursor::i32() {
    if (!m_ok || !m_file.checkFileLenSafety(4)) {
        m_ok = false;
        return 0;
    }
    return m_file.readInt();
}

// The caller owns the returned array and frees it with delete[].
char* LoadCursor::text() {
    if (!m_ok) return nullptr;
    char* s = m_file.readUTF();
    if (!s) m_ok = false;
    return s;
}

void LoadCursor::dropText() { delete[] text(); }

void LoadCursor::skip(uint32_t n) {
    if (!m_ok || !m_file.checkFileLenSafety(n)) {
        m_ok = false;
        return;
    }
    m_file.setCurPeek(m_file.getCurPeek() + n);
}

// A failed read leaves the output untouched. Zero bytes succeed without using the pointer, which
// may then be null.
bool LoadCursor::bytes(void* out, uint32_t n) {
    if (!m_ok || !m_file.checkFileLenSafety(n)) {
        m_ok = false;
        return false;
    }
    if (n > 0) m_file.readData(out, int(n));
    return true;
}

}  // namespace TARN
