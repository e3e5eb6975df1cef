#include "G_File.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/Files.h"
#include "engine/Log.h"

namespace TARN {

G_File::G_File(const char* name, int openType) : m_openType(openType) {
    if (openType == FILE_OPEN_READ)
        openReadFile(name);
    else if (openType == FILE_OPEN_WRITE)
        openWriteFile(name);
}

G_File::~G_File() { close(); }

bool G_File::getOpenSucc() const {
    if (m_openType == FILE_OPEN_READ) return m_in.hasData();
    if (m_openType == FILE_OPEN_WRITE) return m_fd >= 0 || (m_closed && m_closeResult);
    return false;
}

std::string G_File::getWritablePath() { return eng::Files::shared().writablePath(); }

int G_File::checkEndianType() {
    uint16_t v = 0x1234;
    unsigned char first;
    std::memcpy(&first, &v, 1);
    return first == 0x12 ? 1 : 0;
}

short G_File::shortToBigEndian(short value) {
    if (checkEndianType() == 1) return value;
    uint16_t u = uint16_t(value);
    return short(uint16_t((u >> 8) | (u << 8)));
}

int G_File::intToBigEndian(int value) {
    if (checkEndianType() == 1) return value;
    uint32_t u = uint32_t(value);
    return int((u >> 24) | ((u >> 8) & 0xff00u) | ((u << 8) & 0xff0000u) | (u << 24));
}

// ---- reading

bool G_File::openReadFile(const char* name) {
    m_in.reset({});
    std::string path = name ? eng::Files::shared().fullPath(name) : std::string();
    std::vector<uint8_t> bytes;
    if (!path.empty() && eng::Files::shared().readFile(path, bytes)) m_in.reset(std::move(bytes));
    if (!m_in.hasData()) eng::log("open [Read] file %s fail! ========================", path.c_str());
    eng::log("Relative path %s, data size %d ===", path.c_str(), int(m_in.size()));
    return m_in.hasData();
}

unsigned char G_File::readByte() {
    uint8_t v;
    return m_in.read8(v) ? v : 255;
}

bool G_File::readBool() {
    uint8_t v;
    return m_in.read8(v) && v == 1;
}

short G_File::readShort() {
    uint16_t v;
    return m_in.read16(m_endian != FILE_ENDIAN_BIG, v) ? short(v) : -1;
}

int G_File::readInt() {
    uint32_t v;
    return m_in.read32(m_endian != FILE_ENDIAN_BIG, v) ? int(v) : -1;
}

char* G_File::readString() { return m_in.readString(); }

int G_File::readData(void* buffer, int n) { return m_in.readSome(buffer, n); }

void G_File::skip(int n) {
    // Reaching the end exactly is fine; the next read then fails cleanly.
    if (!m_in.skip(n)) eng::softAssert("skip越界", "jni/../../Classes/Classes/G_File", "skip", 283);
}

// ---- writing

bool G_File::openWriteFile(const char* name) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_out.clear();
    m_closed = false;
    if (name != nullptr) m_fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (m_fd < 0) {
        eng::log("open [write] file %s fail! ========================", name ? name : "");
        return false;
    }
    return true;
}

void G_File::writeByte(unsigned char c) {
    if (m_fd >= 0) m_out.push_back(c);
}

void G_File::writeBool(bool b) { writeByte(b ? 1 : 0); }

void G_File::writeShort(short v) {
    uint16_t u = uint16_t(v);
    writeByte(uint8_t(u >> 8));
    writeByte(uint8_t(u));
}

void G_File::writeInt(int v) {
    uint32_t u = uint32_t(v);
    for (int shift = 24; shift >= 0; shift -= 8) writeByte(uint8_t(u >> shift));
}

void G_File::writeString(const char* text) {
    if (text == nullptr) return;
    writeData(text, int(std::strlen(text)) + 1);
}

void G_File::writeData(const void* buffer, int n) {
    if (m_fd < 0 || buffer == nullptr || n <= 0) return;
    auto* p = static_cast<const unsigned char*>(buffer);
    m_out.insert(m_out.end(), p, p + n);
}

bool G_File::close() {
    if (m_closed || m_fd < 0) return m_closeResult;
    bool ok = true;
    size_t done = 0;
    while (ok && done < m_out.size()) {
        ssize_t w = ::write(m_fd, m_out.data() + done, m_out.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) ok = false;
        else done += size_t(w);
    }
    if (ok && ::fsync(m_fd) != 0) ok = false;
    if (::close(m_fd) != 0) ok = false;
    m_fd = -1;
    m_out.clear();
    m_closed = true;
    m_closeResult = ok;
    return ok;
}

bool G_File::replaceFile(const std::string& tmpPath, const std::string& path) {
    if (std::rename(tmpPath.c_str(), path.c_str()) != 0) {
        ::unlink(tmpPath.c_str());
        return false;
    }
    // Make the rename itself durable.
    size_t slash = path.find_last_of('/');
    std::string dir = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace TARN
