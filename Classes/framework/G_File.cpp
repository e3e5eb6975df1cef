/*
 * Reads a small file whole into a cursor, or collects output in memory and hands it over as one
 * file replacement at close(). The constructor picks the side from openType; read calls draw on
 * m_in, write calls append to m_out. Reads of shorts and ints follow m_endian, while writes put
 * the high byte first whatever it says, which matches the reading default. Writes outside the span
 * from a successful open to close() are dropped.
 */
#include "G_File.h"

#include <cstring>

#include "engine/Files.h"
#include "engine/Log.h"

namespace TARN {

G_File::G_File(const char* name, int openType) : m_openType(openType)
{
    if (openType == FILE_OPEN_READ)
        openReadFile(name);
    else if (openType == FILE_OPEN_WRITE)
        openWriteFile(name);
}

G_File::~G_File() { close(); }

// For output this holds while writing and, after close(), only if the replacement succeeded.
bool G_File::getOpenSucc() const
{
    if (m_openType == FILE_OPEN_READ) return m_in.hasData();
    if (m_openType == FILE_OPEN_WRITE) return m_writing || (m_closed && m_closeResult);
    return false;
}

std::string G_File::getWritablePath() { return eng::Files::shared().writablePath(); }

int G_File::checkEndianType()
{
    // A big-endian machine stores 0x12 first, a little-endian one 0x34.
    uint16_t v = 0x1234;
    unsigned char first;
    std::memcpy(&first, &v, 1);
    return first == 0x12 ? 1 : 0;
}

short G_File::shortToBigEndian(short value)
{
    if (checkEndianType() == 1) return value;
    uint16_t u = uint16_t(value);
    return short(uint16_t((u >> 8) | (u << 8)));
}

int G_File::intToBigEndian(int value)
{
    if (checkEndianType() == 1) return value;
    // Unsigned shifts keep a negative value's sign bit from spreading; 0x11223344 becomes
    // 0x44332211 on a little-endian machine.
    uint32_t u = uint32_t(value);
    return int((u >> 24) | ((u >> 8) & 0xff00u) | ((u << 8) & 0xff0000u) | (u << 24));
}

// ---- reading

bool G_File::openReadFile(const char* name)
{
    // The previous content goes first, so a failed open leaves no old bytes to read.
    m_in.reset({});
    m_cut = false;
    std::string path = name ? eng::Files::shared().fullPath(name) : std::string();
    std::vector<uint8_t> bytes;
    // Without a usable path nothing is read, and these defaults are what readStatus() and
    // readCause() report.
    std::string cause = "no file name";
    eng::Files::ReadStatus status = eng::Files::ReadStatus::Missing;
    if (!path.empty()) status = eng::Files::shared().readSmallFile(path, kReadLimit, bytes, cause);
    m_readStatus = status;
    m_readCause = cause;
    if (status == eng::Files::ReadStatus::Ok || status == eng::Files::ReadStatus::TooLarge) {
        m_cut = status == eng::Files::ReadStatus::TooLarge;
        if (m_cut) eng::log("%s; only its first %u bytes are read", cause.c_str(), unsigned(kReadLimit));
        m_in.reset(std::move(bytes));
    } else if (status == eng::Files::ReadStatus::Missing && !path.empty()) {
        // The writable folder holds only what the game saves: on a first run it has nothing.
        eng::log("no saved progress found at \"%s\" (a first run: the game starts anew)", path.c_str());
    } else if (status != eng::Files::ReadStatus::Missing && status != eng::Files::ReadStatus::Failed) {
        eng::log("%s", cause.c_str());
    }
    if (!m_in.hasData()) eng::log("open [Read] file %s fail! ========================", path.c_str());
    eng::log("Relative path %s, data size %d ===", path.c_str(), int(m_in.size()));
    return m_in.hasData();
}

unsigned char G_File::readByte()
{
    uint8_t v;
    return m_in.read8(v) ? v : 255;
}

bool G_File::readBool()
{
    uint8_t v;
    // A byte other than 1 counts as false, and so does a missing one.
    return m_in.read8(v) && v == 1;
}

short G_File::readShort()
{
    uint16_t v;
    // A stored 0xFFFF also gives -1; ask checkFileLenSafety(2) first where the difference matters.
    return m_in.read16(m_endian != FILE_ENDIAN_BIG, v) ? short(v) : -1;
}

int G_File::readInt()
{
    uint32_t v;
    return m_in.read32(m_endian != FILE_ENDIAN_BIG, v) ? int(v) : -1;
}

char* G_File::readString() { return m_in.readString(); }

int G_File::readData(void* buffer, int n) { return m_in.readSome(buffer, n); }

void G_File::skip(int n)
{
    // Reaching the end exactly is fine; the next read then fails cleanly.
    if (!m_in.skip(n)) eng::softAssert("skip越界", "jni/../../Classes/Classes/G_File", "skip", 283);
}

// ---- writing

bool G_File::openWriteFile(const char* name)
{
    m_outPath = name ? name : "";
    m_out.clear();
    m_closed = false;
    m_cause.clear();
    // Opening forgets an earlier keepReplacedAs(), so that call belongs between the open and
    // close().
    m_keep = {};
    m_keepResult = eng::Files::KeepResult::NotAsked;
    m_keepCause.clear();
    // A folder in the file's place can never be replaced; say so now rather than at close().
    m_writing = !m_outPath.empty() && !eng::Files::shared().isFolder(m_outPath);
    if (!m_writing) {
        m_cause = m_outPath.empty() ? "no file name" : "\"" + m_outPath + "\" is a folder";
        eng::log("open [write] file %s fail! ========================", m_outPath.c_str());
        return false;
    }
    return true;
}

void G_File::writeByte(unsigned char c)
{
    if (m_writing) m_out.push_back(c);
}

void G_File::writeBool(bool b) { writeByte(b ? 1 : 0); }

void G_File::writeShort(short v)
{
    uint16_t u = uint16_t(v);
    writeByte(uint8_t(u >> 8));
    writeByte(uint8_t(u));
}

void G_File::writeInt(int v)
{
    uint32_t u = uint32_t(v);
    // Shifts of 24, 16, 8 and 0 put the high byte first.
    for (int shift = 24; shift >= 0; shift -= 8) writeByte(uint8_t(u >> shift));
}

void G_File::writeString(const char* text)
{
    if (text == nullptr) return;
    // The terminating zero is stored too: an empty text takes one byte, a null one none.
    writeData(text, int(std::strlen(text)) + 1);
}

void G_File::writeData(const void* buffer, int n)
{
    if (!m_writing || buffer == nullptr || n <= 0) return;
    auto* p = static_cast<const unsigned char*>(buffer);
    m_out.insert(m_out.end(), p, p + n);
}

bool G_File::close()
{
    // The destructor also calls close(); this return keeps it from writing a second time after an
    // explicit call.
    if (m_closed || !m_writing) return m_closeResult;
    m_closeResult = eng::Files::shared().replaceFile(m_outPath, m_out, m_keep, m_cause, &m_keepResult, &m_keepCause);
    m_writing = false;
    // The bytes go even when the replacement failed, so another attempt means opening and writing
    // again.
    m_out.clear();
    m_closed = true;
    return m_closeResult;
}

}  // namespace TARN
