/*
 * Reads game files from the package root, finds and makes the writable folder, and replaces saved
 * files by rename, so that new content is complete before it takes the final name. Package reads
 * log their failures, while the save calls hand back a cause text and leave the reporting to the
 * caller. Many system calls are preceded by injected(), through which m_stepHook can make that
 * step fail with a chosen errno; the code then takes the same path as for a real failure.
 */
#include "engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // An empty name is a failure, an existing folder a success.
    if (dir.empty() || isDir(dir)) return !dir.empty();
    std::string part;
    for (size_t i = 0; i < dir.size(); ++i) {
        part += dir[i];
        // Each slash except a leading one ends a folder to make, and so does the end of the name:
        // "/a/b" tries "/a/" and then "/a/b".
        if ((dir[i] == '/' && i > 0) || i + 1 == dir.size()) {
            // EEXIST is let through because someone else may have made the folder since isDir(). A
            // plain file of that name gives EEXIST too and is caught by the final isDir().
            if (!isDir(part) && ::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    }
    return isDir(dir);
}

// A relative folder taken from the working folder, so that reading and writing agree.
std::string absolute(const std::string& dir)
{
    if (dir.empty() || dir[0] == '/') return dir;
    char buf[4096];
    if (!::getcwd(buf, sizeof buf)) {
        logFailure("cannot find the working folder for \"%s\": %s", dir.c_str(), std::strerror(errno));
        return dir;
    }
    std::string base = buf;
    if (base.empty() || base.back() != '/') base += '/';
    std::string rest = dir;
    while (rest.compare(0, 2, "./") == 0) rest.erase(0, 2);
    // In "/home/u", "./save/" becomes "/home/u/save/", and "." becomes "/home/u/".
    return rest == "." ? base : base + rest;
}

std::string defaultWritable()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset. The results end in a slash, as
    // setWritablePath() also ensures, so a file name can be appended directly.
    if (xdg && *xdg) return absolute(std::string(xdg) + "/vornhold/");
    const char* home = std::getenv("HOME");
    if (home && *home) return absolute(std::string(home) + "/.local/share/vornhold/");
    return absolute("vornhold-save/");
}

std::string errorText(const char* what, const std::string& path, int err)
{
    // err is a parameter so that errno is read at the call, before the string work here can change
    // it.
    return std::string(what) + " \"" + path + "\": " + std::strerror(err);
}

std::string folderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    // The slash is kept so that a file in the root gives "/" and not an empty name: "/a/b" gives
    // "/a/", and "b" gives ".".
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// Makes a rename in the folder durable; a folder that cannot be synced is not an error.
void syncFolder(const std::string& path)
{
    int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

Files& Files::shared()
{
    static Files f;
    return f;
}

void Files::setPackageRoot(const std::string& dir)
{
    // An empty name means the working folder. "/data//" becomes "/data", while "/" stays. A root
    // that is not a folder is logged but still set.
    m_root = dir.empty() ? std::string(".") : dir;
    while (m_root.size() > 1 && m_root.back() == '/') m_root.pop_back();
    if (!isDir(m_root)) logFailure("package root \"%s\" is not a folder", m_root.c_str());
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
        // Saved at once, since the calls below may change errno before it is tested.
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
            // fread() gives a short count both at the end of the file and on an error; only
            // ferror() tells them apart.
            ok = !std::ferror(f);
            break;
        }
    }
    std::fclose(f);
    if (!ok) {
        log("cannot read \"%s\"", path.c_str());
        // Half a file is not handed out: on failure the caller gets an empty buffer.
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
    m_writable = absolute(dir);
    // An empty folder stays empty, which brings defaultWritable() back into use.
    if (!m_writable.empty() && m_writable.back() != '/') m_writable += '/';
}

std::string Files::writablePath() const
{
    std::string dir = m_writable.empty() ? defaultWritable() : m_writable;
    if (makeDirs(dir)) {
        // Forgetting the folder after a success lets a later failure be logged again, while
        // repeated failures of one folder log once. The path is returned in either case.
        m_unmadeFolder.clear();
    } else if (m_unmadeFolder != dir) {
        m_unmadeFolder = dir;
        log("cannot create the writable folder \"%s\"", dir.c_str());
    }
    return dir;
}

}  // namespace eng

namespace eng {

int Files::injected(Step step, const std::string& path) const
{
    // Sets errno as a failed system call would, so callers need no separate branch for an injected
    // error. 0 means the real call goes ahead.
    const int err = m_stepHook ? m_stepHook(step, path) : 0;
    if (err) errno = err;
    return err;
}

Files::ReadStatus Files::readSmallFile(const std::string& path, size_t limit, std::vector<uint8_t>& out,
                                       std::string& cause) const
{
    out.clear();
    cause.clear();
    // Looked at before it is opened, so that a device or a pipe is never opened at all.
    struct stat st;
    if (injected(Step::Look, path) || ::stat(path.c_str(), &st) != 0) {
        cause = errorText("cannot open", path, errno);
        return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        cause = "\"" + path + "\" is not a regular file";
        return ReadStatus::NotRegular;
    }
    // O_NONBLOCK keeps the open from waiting if a pipe has taken the file's place since the look;
    // the fstat() below then refuses it.
    int fd = injected(Step::Open, path) ? -1 : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        cause = errorText("cannot open", path, errno);
        return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    }
    // It may have been replaced since the look.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        cause = "\"" + path + "\" is not a regular file";
        return ReadStatus::NotRegular;
    }
    // One byte beyond the limit tells a file that is too large.
    out.resize(limit + 1);
    size_t got = 0;
    while (got < out.size()) {
        ssize_t n = injected(Step::Read, path) ? -1 : ::read(fd, out.data() + got, out.size() - got);
        // A signal interrupted the read before any byte arrived, so it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            cause = errorText("cannot read", path, errno);
            ::close(fd);
            out.clear();
            return ReadStatus::Failed;
        }
        if (n == 0) break;
        got += size_t(n);
    }
    ::close(fd);
    // With a limit of 100 the buffer holds 101 bytes: 100 read is accepted, 101 is too large. The
    // first 100 bytes are still handed out in that case.
    if (got > limit) {
        out.resize(limit);
        cause = "\"" + path + "\" is larger than " + std::to_string(limit) + " bytes";
        return ReadStatus::TooLarge;
    }
    out.resize(got);
    return ReadStatus::Ok;
}

Files::FileInfo Files::info(const std::string& path) const
{
    FileInfo i;
    struct stat st;
    if (injected(Step::Look, path) || ::stat(path.c_str(), &st) != 0) {
        i.kind = errno == ENOENT ? FileInfo::Kind::Missing : FileInfo::Kind::Failed;
        i.error = errno;
        return i;
    }
    i.kind = S_ISREG(st.st_mode)   ? FileInfo::Kind::Regular
             : S_ISDIR(st.st_mode) ? FileInfo::Kind::Folder
                                   : FileInfo::Kind::Other;
    i.device = uint64_t(st.st_dev);
    i.inode = uint64_t(st.st_ino);
    i.size = uint64_t(st.st_size);
    // Seconds and nanoseconds are joined into one count since the epoch: 2 s and 5 ns give
    // 2000000005.
    i.modifiedNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    i.changedNs = int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return i;
}

namespace {

// Errors of a file system that has no hard links.
bool noLinks(int err) { return err == EPERM || err == EOPNOTSUPP || err == ENOTSUP || err == EMLINK || err == ENOSYS; }

}  // namespace

bool Files::writeFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string& cause) const
{
    return replaceFile(path, bytes, Keep{}, cause);
}

// Writes and syncs the new content under a temporary name, then keeps the old file if asked, then
// renames the temporary file over path. A failure to keep the old file does not stop the
// replacement; it shows only in keepResult and keepCause. False means that the new content did not
// take the final name, with the reason in cause.
bool Files::replaceFile(const std::string& path, const std::vector<uint8_t>& bytes, const Keep& keep,
                        std::string& cause, KeepResult* keepResult, std::string* keepCause) const
{
    cause.clear();
    if (keepResult) *keepResult = KeepResult::NotAsked;
    if (keepCause) keepCause->clear();
    const std::string tmp = temporaryPath(path);
    // A leftover of an interrupted save goes; a folder in the way stays and fails the create.
    if (::unlink(tmp.c_str()) != 0 && errno != ENOENT && errno != EISDIR && errno != EPERM) {
        cause = errorText("cannot remove", tmp, errno);
        return false;
    }
    // O_EXCL and O_NOFOLLOW make the create fail if the name is taken again after the unlink, so
    // the bytes cannot land in an existing file or behind a link.
    int fd = injected(Step::Create, tmp)
                 ? -1
                 : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        cause = errorText("cannot create", tmp, errno);
        return false;
    }
    bool ok = true;
    size_t done = 0;
    while (ok && done < bytes.size()) {
        ssize_t n = injected(Step::Write, tmp) ? -1 : ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes sets no errno, so it is reported as EIO; it also ends the loop, which
        // would otherwise never finish.
        if (n <= 0) {
            cause = errorText("cannot write", tmp, n < 0 ? errno : EIO);
            ok = false;
        } else {
            done += size_t(n);
        }
    }
    // The content has to reach the disk before the rename, or a power cut could leave the final
    // name on a file with missing data.
    if (ok && (injected(Step::Sync, tmp) || ::fsync(fd) != 0)) {
        cause = errorText("cannot sync", tmp, errno);
        ok = false;
    }
    // The descriptor is closed even after an earlier failure, but then the first cause is kept.
    if (::close(fd) != 0 && ok) {
        cause = errorText("cannot close", tmp, errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }

    // The file replaced, kept under keep.as.
    bool linked = false, moved = false;
    std::string keepError;
    if (!keep.as.empty()) {
        // link() refuses a name that exists, so a replacing keep links to a side name first and
        // renames that over the old copy. With keep.as "s.bak" the side name is "s.bak.new", and
        // the earlier "s.bak" stays until the rename.
        const std::string target = keep.replace ? keep.as + ".new" : keep.as;
        if (keep.replace) ::unlink(target.c_str());
        if (!injected(Step::Link, path) && ::link(path.c_str(), target.c_str()) == 0) {
            // The link leaves the old file under path as well, so path has a file all the way to
            // the final rename.
            linked =
                !keep.replace || (!injected(Step::Rename, keep.as) && ::rename(target.c_str(), keep.as.c_str()) == 0);
            if (!linked) {
                keepError = errorText("cannot replace", keep.as, errno);
                ::unlink(target.c_str());
            }
        } else if (errno == ENOENT) {
            // Nothing to keep.
        } else if (noLinks(errno)) {
            // Without hard links the file itself is moved, and path stays empty until the final
            // rename. rename() would overwrite keep.as, so without keep.replace a taken name is
            // refused first; lstat() also counts a dangling link as taken.
            struct stat st;
            if (!keep.replace && ::lstat(keep.as.c_str(), &st) == 0)
                keepError = errorText("cannot move", path, EEXIST) + " to \"" + keep.as + "\"";
            else if (!injected(Step::Rename, keep.as) && ::rename(path.c_str(), keep.as.c_str()) == 0)
                moved = true;
            else
                keepError = errorText("cannot move", path, errno) + " to \"" + keep.as + "\"";
        } else {
            keepError = errorText("cannot link", path, errno) + " to \"" + target + "\"";
        }
        // Neither kept nor an error means that there was no old file, which is reported as
        // NotAsked too.
        if (keepResult)
            *keepResult = linked || moved     ? KeepResult::Kept
                          : keepError.empty() ? KeepResult::NotAsked
                                              : KeepResult::NotKept;
        if (keepCause) *keepCause = keepError;
    }

    if (injected(Step::Rename, path) || std::rename(tmp.c_str(), path.c_str()) != 0) {
        cause = errorText("cannot replace", path, errno);
        // Back as it was: the file moved aside returns, a new name of it goes.
        if (moved) ::rename(keep.as.c_str(), path.c_str());
        // With keep.replace the earlier copy is already gone, so the new link stays as the only
        // copy under that name.
        if (linked && !keep.replace) ::unlink(keep.as.c_str());
        ::unlink(tmp.c_str());
        return false;
    }
    // The replacement has already happened, so an injected error here skips the sync but the
    // result is still true.
    if (!injected(Step::SyncFolder, path)) syncFolder(path);
    return true;
}

bool Files::removeFile(const std::string& path, std::string& cause) const
{
    cause.clear();
    // A file that is already missing counts as removed.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    cause = errorText("cannot remove", path, errno);
    return false;
}

bool Files::moveFile(const std::string& from, const std::string& to, std::string& cause) const
{
    cause.clear();
    // rename() cannot cross file systems; such a move fails with a cause and leaves the source
    // where it was.
    if (injected(Step::Rename, from) || std::rename(from.c_str(), to.c_str()) != 0) {
        cause = errorText("cannot move", from, errno) + " to \"" + to + "\"";
        return false;
    }
    syncFolder(to);
    return true;
}

bool Files::isFolder(const std::string& path) const { return isDir(path); }

void Files::reportSaveFailure(const std::string& path, const std::string& cause) const
{
    if (m_saveFailed) m_saveFailed(path, cause);
}

}  // namespace eng
