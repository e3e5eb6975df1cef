/*
 * Takes a whole file, or bytes already in memory, into a cursor at construction and decodes values
 * from there; no later call goes back to the disk. The format chosen at construction decides the
 * byte order of readShort and readInt. readUTF builds on readShort for its length, so the format
 * governs that too, and leaves the conversion to G2U.
 */
#include "FileBin.h"

#include <cstring>

#include "G2U.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace TARN {

FileBin::FileBin(const char* name, _fileStorageFormat format) : m_format(format)
{
    std::vector<uint8_t> bytes;
    if (name != nullptr && eng::Files::shared().readFile(name, bytes)) m_in.reset(std::move(bytes));
}

FileBin::FileBin(const std::vector<uint8_t>& bytes, _fileStorageFormat format) : m_format(format) { m_in.reset(bytes); }

unsigned char FileBin::readByte()
{
    uint8_t v;
    return m_in.read8(v) ? v : 255;
}

signed char FileBin::readChar()
{
    uint8_t v;
    return m_in.read8(v) ? static_cast<signed char>(v) : -1;
}

short FileBin::readShort()
{
    uint16_t v;
    return m_in.read16(little(), v) ? static_cast<short>(v) : -1;
}

int FileBin::readInt()
{
    uint32_t v;
    return m_in.read32(little(), v) ? static_cast<int>(v) : -1;
}

char* FileBin::readString() { return m_in.readString(); }

char* FileBin::readUTF()
{
    if (!checkFileLenSafety(2)) return nullptr;
    // A stored length above 32767 comes out negative and ends in null, with the cursor already
    // past the two length bytes.
    int len = readShort();
    if (len < 0 || !checkFileLenSafety(uint32_t(len))) return nullptr;
    char* utf = new char[size_t(len) + 1];
    m_in.readExact(utf, uint32_t(len));
    utf[len] = '\0';

    // Twice the length is ample: ASCII keeps one byte, and a Chinese character shrinks from three
    // bytes to two.
    size_t outSize = size_t(len) * 2 + 1;
    char* gb = new char[outSize];
    G2U::u2g(utf, size_t(len), gb, outSize);
    delete[] utf;

    // A second copy trims the array to the converted text.
    size_t gbLen = std::strlen(gb);
    char* text = new char[gbLen + 1];
    std::memcpy(text, gb, gbLen + 1);
    delete[] gb;
    return text;
}

int FileBin::readData(void* buffer, int n) { return m_in.readSome(buffer, n); }

void FileBin::skip(int n)
{
    if (!m_in.skip(n)) eng::softAssert("skip越界", "jni/../../Classes/Classes/FileBin", "skip", 157);
}

void FileBin::setCurPeek(uint32_t pos)
{
    uint32_t peek_end = m_in.size();
    if (!(pos <= peek_end)) eng::hardAssert("pos <= peek_end", "jni/../../Classes/Classes/FileBin", "setCurPeek", 25);
    m_in.setPeek(pos);
}

}  // namespace TARN
