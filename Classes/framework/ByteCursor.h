// Bounds-checked cursor over a whole file held in memory, shared by FileBin and G_File.
// Every read says whether the bytes were there and leaves the cursor alone when they were not;
// the owning class picks its own failure values and log lines.
#pragma once

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace TARN {

class ByteCursor {
public:
    // Takes the bytes and rewinds. Offsets are 32-bit, so a larger file counts as no data.
    void reset(std::vector<uint8_t> bytes)
    {
        m_bytes = bytes.size() <= UINT32_MAX ? std::move(bytes) : std::vector<uint8_t>();
        m_peek = 0;
    }

    bool hasData() const { return !m_bytes.empty(); }
    const unsigned char* data() const { return hasData() ? m_bytes.data() : nullptr; }
    uint32_t size() const { return uint32_t(m_bytes.size()); }
    uint32_t peek() const { return m_peek; }
    uint32_t remaining() const { return size() - m_peek; }
    bool fits(uint32_t n) const { return n <= remaining(); }
    // The owner checks pos <= size() in its own way first.
    void setPeek(uint32_t pos) { m_peek = pos; }

    bool read8(uint8_t& out)
    {
        if (!fits(1)) return false;
        out = m_bytes[m_peek++];
        return true;
    }

    bool read16(bool little, uint16_t& out)
    {
        if (!fits(2)) return false;
        const uint8_t* p = &m_bytes[m_peek];
        out = little ? uint16_t(p[0] | (p[1] << 8)) : uint16_t((p[0] << 8) | p[1]);
        m_peek += 2;
        return true;
    }

    bool read32(bool little, uint32_t& out)
    {
        if (!fits(4)) return false;
        const uint8_t* p = &m_bytes[m_peek];
        out = little ? (uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24)
                     : (uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]));
        m_peek += 4;
        return true;
    }

    // Exactly n bytes, or nothing.
    bool readExact(void* out, uint32_t n)
    {
        if (!fits(n)) return false;
        if (n > 0) std::memcpy(out, &m_bytes[m_peek], n);
        m_peek += n;
        return true;
    }

    // Up to n bytes: the count copied, or -1 when n <= 0 or nothing remains.
    int readSome(void* buffer, int n)
    {
        if (n <= 0 || m_peek >= size() || buffer == nullptr) return -1;
        uint32_t count = uint32_t(n) < remaining() ? uint32_t(n) : remaining();
        std::memcpy(buffer, &m_bytes[m_peek], count);
        m_peek += count;
        return int(count);
    }

    // A zero-terminated string in a new array (delete[]), or null at the end. Without a zero
    // byte the text runs to the end of the data.
    char* readString()
    {
        if (m_peek >= size()) return nullptr;
        const uint8_t* start = &m_bytes[m_peek];
        const void* zero = std::memchr(start, 0, remaining());
        uint32_t len = zero ? uint32_t(static_cast<const uint8_t*>(zero) - start) : remaining();
        char* text = new char[size_t(len) + 1];
        std::memcpy(text, start, len);
        text[len] = '\0';
        m_peek += zero ? len + 1 : len;
        return text;
    }

    // Moves by n; a target at the very end is legal. False, cursor unchanged, outside the data.
    bool skip(int n)
    {
        int64_t target = int64_t(m_peek) + n;
        if (target < 0 || target > int64_t(size())) return false;
        m_peek = uint32_t(target);
        return true;
    }

private:
    std::vector<uint8_t> m_bytes;
    uint32_t m_peek = 0;
};

}  // namespace TARN
