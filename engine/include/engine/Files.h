// Package files (read-only game data) and the writable directory.
#pragma once

#include <cstdint>
#include <functional>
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

    // The writable directory, always ending with '/'; created on first use. A relative folder
    // is taken from the working folder at the time it is set, for reading and writing alike.
    void setWritablePath(const std::string& dir);
    std::string writablePath() const;

    // ---- small files of the writable folder (full paths)

    enum class ReadStatus { Ok, Missing, NotRegular, TooLarge, Failed };
    // Reads a regular file of at most limit bytes without blocking on it. TooLarge leaves the
    // first limit bytes in out; every other failure leaves out empty. cause gets the reason.
    ReadStatus readSmallFile(const std::string& path, size_t limit, std::vector<uint8_t>& out,
                             std::string& cause) const;
    // Writes the bytes to path + ".tmp", syncs them, renames the temporary over path and syncs
    // the folder. On failure path is as it was, the temporary is gone and cause names the step
    // and the system's error.
    bool writeFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string& cause) const;
    // A missing file counts as removed.
    bool removeFile(const std::string& path, std::string& cause) const;
    // Moves from over to (replacing a file there) and syncs the folder.
    bool moveFile(const std::string& from, const std::string& to, std::string& cause) const;
    bool isFolder(const std::string& path) const;

    // The host tells the player when progress could not be saved; the game reports it here.
    using SaveFailureHandler = std::function<void(const std::string& path, const std::string& cause)>;
    void setSaveFailureHandler(SaveFailureHandler handler) { m_saveFailed = std::move(handler); }
    void reportSaveFailure(const std::string& path, const std::string& cause) const;

private:
    std::string m_root = ".";
    std::string m_writable;
    mutable unsigned long m_lookups = 0;
    SaveFailureHandler m_saveFailed;
};

}  // namespace eng
