// File access of the saved progress: whole-file reading with a cursor, or big-endian writing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ByteCursor.h"
#include "engine/Files.h"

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

    // The saved progress is 425 bytes; reading stops at this bound, whatever the name points to.
    static const uint32_t kReadLimit = 4096;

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

    // Reading. Only a regular file is read, and at most kReadLimit bytes of it: a larger file
    // gives its first kReadLimit bytes and readWasCut().
    bool openReadFile(const char* name);
    bool readWasCut() const { return m_cut; }
    // What became of the last open (Missing tells a first run), and why it failed. The cause
    // of a file that could not be read (Failed) is left to the caller to tell.
    eng::Files::ReadStatus readStatus() const { return m_readStatus; }
    const std::string& readCause() const { return m_readCause; }
    const unsigned char* getData() const { return m_in.data(); }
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

    // Writing. Bytes are collected; close() writes them beside the file, syncs them and only
    // then puts them in its place, so an interrupted write leaves the old file whole.
    bool openWriteFile(const char* name);
    void writeByte(unsigned char c);
    void writeBool(bool b);
    void writeShort(short v);
    void writeInt(int v);
    void writeString(const char* text);
    void writeData(const void* buffer, int n);
    // The file that close() replaces stays under name (see eng::Files::replaceFile).
    void keepReplacedAs(const std::string& name, bool replaceThere) { m_keep = {name, replaceThere}; }
    // Writes what was collected; false when any step failed (failureCause() says which, with
    // the system's error). Further calls return the first result.
    bool close();
    const std::string& failureCause() const { return m_cause; }
    // Whether the file replaced was kept, and why not.
    eng::Files::KeepResult keepResult() const { return m_keepResult; }
    const std::string& keepCause() const { return m_keepCause; }

private:
    int m_openType;
    int m_endian = FILE_ENDIAN_BIG;
    ByteCursor m_in;  // read mode: the whole file
    bool m_cut = false;
    eng::Files::ReadStatus m_readStatus = eng::Files::ReadStatus::Missing;
    std::string m_readCause;
    std::string m_outPath;  // write mode: the file to replace; empty when not open
    bool m_writing = false;
    std::vector<unsigned char> m_out;
    bool m_closed = false;
    bool m_closeResult = false;
    std::string m_cause;
    eng::Files::Keep m_keep;
    eng::Files::KeepResult m_keepResult = eng::Files::KeepResult::NotAsked;
    std::string m_keepCause;
};

}  // namespace TARN
