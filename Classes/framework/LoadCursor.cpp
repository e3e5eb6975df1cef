/*
 * Reads values from a FileBin behind one flag, m_ok, which the first bad read clears and nothing
 * here sets again. Fixed-size reads go through take before they touch the file, while text relies
 * on readUTF giving null.
 */
#include "LoadCursor.h"

#include <cstdint>

namespace TARN {

bool LoadCursor::fits(int64_t count, uint32_t minBytes)
{
    if (!m_ok) return false;
    // Dividing the bytes left avoids an overflow in count times minBytes: with 10 bytes left and
    // minBytes 4, 2 items pass and 3 fail.
    if (count < 0 || (minBytes > 0 && uint64_t(count) > m_file.remaining() / minBytes)) {
        m_ok = false;
        return false;
    }
    return true;
}

bool LoadCursor::take(uint32_t n)
{
    if (m_ok && m_file.checkFileLenSafety(n)) return true;
    m_ok = false;
    return false;
}

uint8_t LoadCursor::u8() { return take(1) ? m_file.readByte() : 0; }

int8_t LoadCursor::i8() { return take(1) ? m_file.readChar() : 0; }

int16_t LoadCursor::i16() { return take(2) ? m_file.readShort() : 0; }

int32_t LoadCursor::i32() { return take(4) ? m_file.readInt() : 0; }

int16_t LoadCursor::count16()
{
    const int16_t n = i16();
    if (n >= 0) return n;
    m_ok = false;
    return 0;
}

char* LoadCursor::text()
{
    if (!m_ok) return nullptr;
    char* s = m_file.readUTF();
    if (!s) m_ok = false;
    return s;
}

// Deleting the null of a failed read does nothing.
void LoadCursor::dropText() { delete[] text(); }

void LoadCursor::skip(uint32_t n)
{
    if (take(n)) m_file.setCurPeek(m_file.getCurPeek() + n);
}

bool LoadCursor::bytes(void* out, uint32_t n)
{
    // readData counts in int; only a file past 2 GiB could ask for more.
    if (n > uint32_t(INT32_MAX) || !take(n)) {
        m_ok = false;
        return false;
    }
    if (n > 0) m_file.readData(out, int(n));
    return true;
}

}  // namespace TARN
