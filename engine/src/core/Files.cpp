#include "engine/Files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Log.h"

namespace eng {

namespace {
bool isDir(const std::string& p)
{
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// mkdir -p; true when the folder exists afterwards.
bool makeDirs(const std::string& dir)
{
    if (dir.empty() || isDir(dir)) return !dir.empty();
    std::string part;
    for (size_t i = 0; i < dir.size(); ++i) {
        part += dir[i];
        if ((dir[i] == '/' && i > 0) || i + 1 == dir.size()) {
            if (!isDir(part) && ::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    }
    return isDir(dir);
}

std::string defaultWritable()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/vornhold/";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/vornhold/";
    return "./vornhold-save/";
}
}  // namespace

Files& Files::shared()
{
    static Files f;
    return f;
}

void Files::setPackageRoot(const std::string& dir)
{
    m_root = dir.empty() ? std::string(".") : dir;
    while (m_root.size() > 1 && m_root.back() == '/') m_root.pop_back();
    if (!isDir(m_root)) log("package root \"%s\" is not a folder", m_root.c_str());
}

std::string Files::fullPath(const std::string& name) const
{
    if (!name.empty() && name[0] == '/') return name;
    return m_root + "/" + name;
}

bool Files::readFile(const std::string& name, std::vector<uint8_t>& out) const
{
    out.clear();
    ++m_lookups;
    std::string path = fullPath(name);
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        const int err = errno;
        const std::string writable = m_writable.empty() ? defaultWritable() : m_writable;
        // The writable folder holds only what the game saves: on a first run it has nothing.
        if (err == ENOENT && path.compare(0, writable.size(), writable) == 0)
            log("no saved progress found at \"%s\" (a first run: the game starts anew)", path.c_str());
        else
            log("cannot open \"%s\": %s", path.c_str(), std::strerror(err));
        return false;
    }
    uint8_t buf[65536];
    bool ok = true;
    for (;;) {
        size_t n = std::fread(buf, 1, sizeof buf, f);
        out.insert(out.end(), buf, buf + n);
        if (n < sizeof buf) {
            ok = !std::ferror(f);
            break;
        }
    }
    std::fclose(f);
    if (!ok) {
        log("cannot read \"%s\"", path.c_str());
        out.clear();
    }
    return ok;
}

bool Files::exists(const std::string& name) const
{
    ++m_lookups;
    struct stat st;
    return ::stat(fullPath(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void Files::setWritablePath(const std::string& dir)
{
    m_writable = dir;
    if (!m_writable.empty() && m_writable.back() != '/') m_writable += '/';
}

std::string Files::writablePath() const
{
    std::string dir = m_writable.empty() ? defaultWritable() : m_writable;
    if (!makeDirs(dir)) log("cannot create the writable folder \"%s\"", dir.c_str());
    return dir;
}

}  // namespace eng
