// A fresh folder under the system's temporary folder, removed with everything in it.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder, ending with '/'.
    const std::string& path() const { return m_path; }
    // path() + name.
    std::string file(const std::string& name) const { return m_path + name; }
    // Writes a file below the folder (parent folders made). False on failure.
    bool write(const std::string& name, const std::string& bytes) const;
    bool write(const std::string& name, const std::vector<unsigned char>& bytes) const;

private:
    std::string m_path;
};

// Reads a whole file; empty when it cannot be read.
std::vector<unsigned char> readAll(const std::string& path);

}  // namespace testsupport
