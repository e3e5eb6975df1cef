/*
 * Ties a uniquely named folder to an object's lifetime: the constructor makes it, write puts files
 * below it, and the destructor removes the tree.
 */
#include "TempDir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace testsupport {

TempDir::TempDir()
{
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/vornhold-test-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable copy with its own terminating
    // null.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) std::abort();
    m_path = std::string(buf.data()) + "/";
}

TempDir::~TempDir()
{
    // With an error code, remove_all reports a failed removal without throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

bool TempDir::write(const std::string& name, const std::string& bytes) const
{
    std::filesystem::path p = m_path + name;
    // Not checked: without the parent folder the file fails to open, and the result is false.
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream f(p, std::ios::binary);
    f.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(f);
}

bool TempDir::write(const std::string& name, const std::vector<unsigned char>& bytes) const
{
    return write(name, std::string(bytes.begin(), bytes.end()));
}

std::vector<unsigned char> readAll(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
