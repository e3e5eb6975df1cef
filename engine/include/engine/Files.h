// Package files (read-only game data) and the writable directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Files {
public:
    static Files& shared();

    // Root folder of the data pack ("GameRes/", "gui_pic/", "music/" lie below it).
    void setPackageRoot(const std::string& dir);
    const std::string& packageRoot() const { return m_root; }

    // Full path of a package file: root + "/" + name. Absolute names are returned unchanged.
    std::string fullPath(const std::string& name) const;

    // Reads the whole file (package name or absolute path). False, with one log line and an
    // empty buffer, when it cannot be read.
    bool readFile(const std::string& name, std::vector<uint8_t>& out) const;
    bool exists(const std::string& name) const;
    // How many times readFile and exists have gone to the file system since the start.
    unsigned long lookups() const { return m_lookups; }

    // The writable directory, always ending with '/'; created on first use.
    void setWritablePath(const std::string& dir);
    std::string writablePath() const;

private:
    std::string m_root = ".";
    std::string m_writable;
    mutable unsigned long m_lookups = 0;
};

}  // namespace eng
