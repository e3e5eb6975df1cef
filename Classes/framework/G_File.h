// File access of the saved progress: whole-file reading with a cursor, or big-endian writing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ByteCursor.h"

namespace TARN {

class G_File {
public:
    enum FILE_OPEN_TYPE {
        FILE_OPEN_READ = 0,
        FILE_OPEN_WRITE = 1,
    };
    enum FILE_ENDIAN_TYPE {
        FILE_ENDIAN_LITTLE = 0,
        FILE_ENDIAN_BIG = 1,
    };

    G_File(const char* name, int openType);
    // Closes the output, if still open; use close() to learn whether the file was completed.
    ~G_File();
    G_File(const G_File&) = delete;
    G_File& operator=(const G_File&) = delete;

    bool getOpenSucc() const;
    void setEndian(int endianType) { m_endian = endianType; }

    static std::string getWritablePath();
    static int checkEndianType();
    static short shortToBigEndian(short value);
    static int intToBigEndian(int value);

    // Reading.
    bool openReadFile(const char* name);
    unsigned char readByte();
    bool readBool();
    short readShort();
    int readInt();
    char* readString();
    int readData(void* buffer, int n);
    void skip(int n);
    char* readUTF() { return nullptr; }
    // True when n more bytes remain to be read.
    bool checkFileLenSafety(uint32_t n) const { return m_in.fits(n); }
    uint32_t getCurPeek() const { return m_in.peek(); }
    uint32_t getSize() const { return m_in.size(); }

    // Writing. Bytes are collected and written, flushed to disk and closed by close().
    bool openWriteFile(const char* name);
    void writeByte(unsigned char c);
    void writeBool(bool b);
    void writeShort(short v);
    void writeInt(int v);
    void writeString(const char* text);
    void writeData(const void* buffer, int n);
    // Writes what was collected, syncs it to disk and closes; false when any step failed.
    // Further calls return the first result.
    bool close();

    // Renames tmpPath over path and syncs the directory; false (tmpPath removed) on failure.
    static bool replaceFile(const std::string& tmpPath, const std::string& path);

private:
    int m_openType;
    int m_endian = FILE_ENDIAN_BIG;
    ByteCursor m_in;  // read mode: the whole file
    int m_fd = -1;  // the output stream
    std::vector<unsigned char> m_out;
    bool m_closed = false;
    bool m_closeResult = false;
};

}  // namespace TARN
