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

    // What a path names, and which file it is (the same file keeps the same identity until it
    // is written or replaced).
    struct FileInfo {
        enum class Kind { Missing, Regular, Folder, Other, Failed } kind = Kind::Missing;
        int error = 0;  // Failed: the system's error
        uint64_t device = 0, inode = 0, size = 0;
        int64_t modifiedNs = 0, changedNs = 0;
        bool sameFile(const FileInfo& o) const
        {
            return kind == o.kind && device == o.device && inode == o.inode && size == o.size &&
                   modifiedNs == o.modifiedNs && changedNs == o.changedNs;
        }
    };
    FileInfo info(const std::string& path) const;

    // The temporary file beside path that writeFileAtomic and replaceFile write first.
    static std::string temporaryPath(const std::string& path) { return path + ".tmp"; }
    // Writes the bytes to temporaryPath(path), syncs them, renames the temporary over path and
    // syncs the folder. On failure path is as it was, the temporary is gone and cause names the step
    // and the system's error.
    bool writeFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string& cause) const;
    // What becomes of the file that replaceFile replaces.
    struct Keep {
        std::string as;        // empty: nothing is kept
        bool replace = false;  // a file already under that name is replaced; otherwise it stays
    };
    enum class KeepResult { NotAsked, Kept, NotKept };
    // writeFileAtomic, keeping the file replaced under keep.as: linked before the new file takes
    // its place, so that path names a whole file at every moment, or moved aside where the file
    // system has no links. Two syncs in all: the new file's and the folder's. A keeping that
    // fails does not stop the replacing; keepResult and keepCause tell of it. On failure the
    // files are as they were.
    bool replaceFile(const std::string& path, const std::vector<uint8_t>& bytes, const Keep& keep, std::string& cause,
                     KeepResult* keepResult = nullptr, std::string* keepCause = nullptr) const;
    // A missing file counts as removed.
    bool removeFile(const std::string& path, std::string& cause) const;
    // Moves from over to (replacing a file there) and syncs the folder.
    bool moveFile(const std::string& from, const std::string& to, std::string& cause) const;
    bool isFolder(const std::string& path) const;

    // Tests: called before each system step of the operations above with the step and its
    // path; a non-zero result is an error number the step then fails with, as if the system
    // had given it. An empty hook (the default) lets every step run.
    enum class Step { Look, Open, Read, Create, Write, Sync, Link, Rename, SyncFolder };
    using StepHook = std::function<int(Step step, const std::string& path)>;
    void setStepHook(StepHook hook) { m_stepHook = std::move(hook); }

    // The host tells the player when progress could not be saved; the game reports it here.
    using SaveFailureHandler = std::function<void(const std::string& path, const std::string& cause)>;
    void setSaveFailureHandler(SaveFailureHandler handler) { m_saveFailed = std::move(handler); }
    void reportSaveFailure(const std::string& path, const std::string& cause) const;

private:
    std::string m_root = ".";
    std::string m_writable;
    mutable unsigned long m_lookups = 0;
    mutable std::string m_unmadeFolder;  // the writable folder that could not be made, told once
    SaveFailureHandler m_saveFailed;
    StepHook m_stepHook;

    // 0, or the error the step hook gives; errno is set to it.
    int injected(Step step, const std::string& path) const;
};

}  // namespace eng
