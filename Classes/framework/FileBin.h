// Whole-file reader of package data with a bounds-checked cursor.
#pragma once

#include <cstdint>
#include <vector>

#include "ByteCursor.h"

namespace TARN {

enum _fileStorageFormat {
    FILE_STORAGE_BIG_ENDIAN = 0,
    FILE_STORAGE_LITTLE_ENDIAN = 1,
};

class FileBin {
public:
    // name: package-relative path such as "GameRes/2.gameres" (an absolute path works too).
    // A file that cannot be read gives an empty reader whose reads return their failure values.
    FileBin(const char* name, _fileStorageFormat format = FILE_STORAGE_BIG_ENDIAN);
    // A reader over bytes already in memory (tests, builders).
    FileBin(const std::vector<uint8_t>& bytes, _fileStorageFormat format = FILE_STORAGE_BIG_ENDIAN);
    FileBin(const FileBin&) = delete;
    FileBin& operator=(const FileBin&) = delete;

    // True when n more bytes remain.
    bool checkFileLenSafety(uint32_t n) const { return m_in.fits(n); }

    unsigned char readByte();  // 255 when no byte remains
    signed char readChar();    // -1 when no byte remains
    short readShort();         // -1 when fewer than 2 bytes remain
    int readInt();             // -1 when fewer than 4 bytes remain
    // New zero-terminated array (free with delete[]), or null at the end of the data.
    char* readString();
    // 16-bit length + UTF-8 bytes, returned as GB2312 in a new array (delete[]), or null.
    char* readUTF();
    // Copies up to n bytes; the count copied, or -1 when n <= 0 or nothing remains.
    int readData(void* buffer, int n);
    // Moves the cursor by n; a target at the very end is legal, beyond it the cursor stays.
    void skip(int n);
    // pos beyond the end is a hard assertion.
    void setCurPeek(uint32_t pos);

    uint32_t getCurPeek() const { return m_in.peek(); }
    uint32_t getSize() const { return m_in.size(); }
    uint32_t remaining() const { return m_in.remaining(); }
    const unsigned char* getData() const { return m_in.data(); }
    bool hasData() const { return m_in.hasData(); }
    _fileStorageFormat getFormat() const { return m_format; }

private:
    bool little() const { return m_format == FILE_STORAGE_LITTLE_ENDIAN; }

    ByteCursor m_in;
    _fileStorageFormat m_format;
};

}  // namespace TARN
