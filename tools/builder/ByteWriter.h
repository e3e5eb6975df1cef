// Byte buffers in the game's file byte orders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pack {

class ByteWriter {
public:
    explicit ByteWriter(bool bigEndian = true) : m_big(bigEndian) {}

    void u8(uint32_t v) { m_bytes.push_back(uint8_t(v)); }
    void i8(int v) { u8(uint32_t(v) & 0xff); }
    void i16(int v) { put(uint32_t(v) & 0xffff, 2); }
    void u16(uint32_t v) { put(v & 0xffff, 2); }
    void i32(int32_t v) { put(uint32_t(v), 4); }
    void u32(uint32_t v) { put(v, 4); }
    void boolean(bool b) { u8(b ? 1 : 0); }
    void bytes(const void* p, size_t n)
    {
        auto* b = static_cast<const uint8_t*>(p);
        m_bytes.insert(m_bytes.end(), b, b + n);
    }
    void bytes(const std::vector<uint8_t>& v) { bytes(v.data(), v.size()); }
    void raw(const std::string& s) { bytes(s.data(), s.size()); }
    // count + 1 offsets (0, then the end of each block, measured from the end of the offsets),
    // then the blocks. The caller writes the count first, in its own file's width.
    void blockTable(const std::vector<std::vector<uint8_t>>& blocks)
    {
        int32_t offset = 0;
        i32(offset);
        for (const auto& b : blocks) {
            offset += int32_t(b.size());
            i32(offset);
        }
        for (const auto& b : blocks) bytes(b);
    }

    size_t size() const { return m_bytes.size(); }
    const std::vector<uint8_t>& data() const { return m_bytes; }
    std::vector<uint8_t>& data() { return m_bytes; }

private:
    void put(uint32_t v, int n)
    {
        for (int i = 0; i < n; ++i) {
            int shift = m_big ? 8 * (n - 1 - i) : 8 * i;
            m_bytes.push_back(uint8_t(v >> shift));
        }
    }
    bool m_big;
    std::vector<uint8_t> m_bytes;
};

// Writes the bytes to path, creating parent folders. False on failure.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace pack
