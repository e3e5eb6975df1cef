/*
 * Lists the folders that may hold the data pack and picks the first with a GameRes folder inside.
 * An empty string means "none" throughout: as an input it drops its candidates, as a result it
 * reports failure.
 */
#include "DataDir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace host {

namespace {
bool isDir(const std::string& p)
{
    struct stat st {};
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

std::vector<std::string> dataCandidates(const std::string& exeDir, const std::string& installedDir)
{
    std::vector<std::string> out;
    if (!exeDir.empty()) {
        out.push_back(exeDir + "/../pack");
        out.push_back(exeDir + "/../share/vornhold");
    }
    if (!installedDir.empty()) out.push_back(installedDir);
    return out;
}

std::string findDataDir(const std::vector<std::string>& candidates, std::string& looked)
{
    looked.clear();
    for (const std::string& c : candidates) {
        if (!looked.empty()) looked += ", ";
        looked += c;
        if (isDir(c + "/GameRes")) return c;
    }
    return "";
}

std::string executableDir()
{
    char buf[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return "";
    std::string path(buf, size_t(n));
    const size_t slash = path.rfind('/');
    // /opt/bin/vornhold gives /opt/bin.
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

}  // namespace host
