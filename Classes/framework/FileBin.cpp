#include "FileBin.h"

#include <cstring>

#include "G2U.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace TARN {

namespace {

unsigned char* copyBytes(const std::vector<uint8_t>& bytes, uint32_t& size) {
    size = 0;
    // Offsets are 32-bit; a larger file is treated as unreadable.
    if (bytes.empty() || bytes.size() > UINT32_MAX) return nullptr;
    auto* data = new unsigned char[bytes.size()];
    std::memcpy(data, bytes.data(), bytes.size());
    size = uint32_t(bytes.size());
    return data;
}

}  // namespace

FileBin::FileBin(const char* name, _fileStorageFormat format) : m_format(format) {
    std::vector<uint8_t> bytes;
    if (name != nullptr && eng::Files::shared().readFile(name, bytes)) m_data = copyBytes(bytes, m_size);
}

FileBin::FileBin(const std::vector<uint8_t>& bytes, _fileStorageFormat format) : m_format(format) {
    m_data = copyBytes(bytes, m_size);
}

FileBin::~FileBin() { delete[] m_data; }

bool FileBin::checkFileLenSafety(uint32_t n) const { return n <= m_size - m_peek; }

unsigned char FileBin::readByte() {
    if (!checkFileLenSafety(1)) return 255;
    return m_data[m_peek++];
}

signed char FileBin::readChar() {
    if (!checkFileLenSafety(1)) return -1;
    return static_cast<signed char>(m_data[m_peek++]);
}

short FileBin::readShort() {
    if (!checkFileLenSafety(2)) return -1;
    const unsigned char* p = m_data + m_peek;
    uint16_t v = little() ? uint16_t(p[0] | (p[1] << 8)) : uint16_t((p[0] << 8) | p[1]);
    m_peek += 2;
    return static_cast<short>(v);
}

int FileBin::readInt() {
    if (!checkFileLenSafety(4)) return -1;
    const unsigned char* p = m_data + m_peek;
    uint32_t v = little() ? (uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24)
                          : (uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]));
    m_peek += 4;
    return static_cast<int>(v);
}

char* FileBin::readString() {
    if (m_peek >= m_size) return nullptr;
    const unsigned char* start = m_data + m_peek;
    uint32_t left = m_size - m_peek;
    const void* zero = std::memchr(start, 0, left);
    uint32_t len = zero ? uint32_t(static_cast<const unsigned char*>(zero) - start) : left;
    char* text = new char[size_t(len) + 1];
    std::memcpy(text, start, len);
    text[len] = '\0';
    m_peek += zero ? len + 1 : len;
    return text;
}

char* FileBin::readUTF() {
    if (!checkFileLenSafety(2)) return nullptr;
    int len = readShort();
    if (len < 0 || !checkFileLenSafety(uint32_t(len))) return nullptr;
    char* utf = new char[size_t(len) + 1];
    std::memcpy(utf, m_data + m_peek, size_t(len));
    utf[len] = '\0';
    m_peek += uint32_t(len);

    size_t outSize = size_t(len) * 2 + 1;
    char* gb = new char[outSize];
    G2U::u2g(utf, size_t(len), gb, outSize);
    delete[] utf;

    size_t gbLen = std::strlen(gb);
    char* text = new char[gbLen + 1];
    std::memcpy(text, gb, gbLen + 1);
    delete[] gb;
    return text;
}

int FileBin::readData(void* buffer, int n) {
    if (n <= 0 || m_peek >= m_size || buffer == nullptr) return -1;
    uint32_t count = uint32_t(n) < m_size - m_peek ? uint32_t(n) : m_size - m_peek;
    std::memcpy(buffer, m_data + m_peek, count);
    m_peek += count;
    return int(count);
}

void FileBin::skip(int n) {
    if (n == 0) return;
    int64_t target = int64_t(m_peek) + n;
    if (target < 0 || target > int64_t(m_size)) {
        eng::softAssert("skip越界", "jni/../../Classes/Classes/FileBin", "skip", 157);
        return;
    }
    m_peek = uint32_t(target);
}

void FileBin::setCurPeek(uint32_t pos) {
    uint32_t peek_end = m_size;
    if (!(pos <= peek_end)) eng::hardAssert("pos <= peek_end", "jni/../../Classes/Classes/FileBin", "setCurPeek", 25);
    m_peek = pos;
}

}  // namespace TARN
