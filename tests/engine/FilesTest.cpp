// Package files and the writable folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "LogCapture.h"
#include "TempDir.h"
#include "engine/Files.h"

namespace {

// Checks the shared file service on real files in temporary folders: package reads below a
// settable root, the writable folder, bounded reads, and writes that go to a ".tmp" file before it
// takes the target's name. Failures come from real obstacles, such as a folder in the way, or from
// a step hook that returns an error number for a chosen step. Root, writable folder and hook
// belong to one object used by all the tests, so a test that changes the root or sets a hook puts
// that back.
TEST(FilesTest, ReadsPackageFilesAndReportsMissingOnes)
{
    testsupport::TempDir dir;
    // The length is given because the third byte is zero and would otherwise end the string after
    // two bytes.
    dir.write("pack/GameRes/a.bin", std::string("\x01\x02\x00\x03", 4));
    eng::Files& f = eng::Files::shared();
    f.setPackageRoot(dir.path() + "pack/");
    EXPECT_EQ(f.fullPath("GameRes/a.bin"), dir.path() + "pack/GameRes/a.bin");
    EXPECT_EQ(f.fullPath("/abs/x"), "/abs/x");
    // Starts with a stray byte to show that a read replaces the contents instead of adding to
    // them.
    std::vector<uint8_t> bytes{9};
    ASSERT_TRUE(f.readFile("GameRes/a.bin", bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 0, 3}));
    EXPECT_TRUE(f.exists("GameRes/a.bin"));
    EXPECT_FALSE(f.exists("GameRes"));

    testsupport::LogCapture log;
    EXPECT_FALSE(f.readFile("GameRes/none.bin", bytes));
    // The four bytes of the earlier read must be gone, so a caller cannot take old data for the
    // missing file's.
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(f.readFile("GameRes", bytes)) << "a folder is not a file";
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.count("none.bin"), 1);

    log.clear();
    f.setPackageRoot(dir.path() + "no-such-pack");
    EXPECT_EQ(log.lines().size(), 1u) << "a missing data folder is one line";
    f.setPackageRoot(VORNHOLD_PACK_DIR);
}

TEST(FilesTest, WritableFolderEndsWithASlashAndExists)
{
    testsupport::TempDir dir;
    eng::Files& f = eng::Files::shared();
    // None of these three folders exists yet, so the parents have to be made too.
    f.setWritablePath(dir.path() + "deep/er/save");
    std::string w = f.writablePath();
    EXPECT_EQ(w, dir.path() + "deep/er/save/");
    EXPECT_TRUE(std::filesystem::is_directory(w));
}

// A relative writable folder is the working folder's, for reading and writing alike.
TEST(FilesTest, RelativeWritableFolderIsTheWorkingFolders)
{
    testsupport::TempDir dir;
    const std::string was = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    eng::Files& f = eng::Files::shared();
    // Three spellings of one folder must give the same absolute path, with one slash at the end.
    for (const char* rel : {"save", "./save/", "save/"}) {
        f.setWritablePath(rel);
        std::filesystem::current_path(was);  // a later change of folder does not move it
        EXPECT_EQ(f.writablePath(), dir.path() + "save/") << rel;
        // Back to the temporary folder, against which the next spelling has to be resolved.
        std::filesystem::current_path(dir.path());
    }
    // The working folder belongs to the whole process, so later tests would otherwise start in the
    // temporary one.
    std::filesystem::current_path(was);
    f.setWritablePath(dir.path() + "abs");
    EXPECT_EQ(f.writablePath(), dir.path() + "abs/");
}

TEST(FilesTest, SmallFilesAreReadOnlyWhenRegularAndBounded)
{
    testsupport::TempDir dir;
    eng::Files& f = eng::Files::shared();
    using St = eng::Files::ReadStatus;
    dir.write("small", std::string("abc"));
    dir.write("large", std::string(5000, 'x'));
    // Opening a pipe that has no writer normally blocks, so the read has to turn it down without
    // waiting for data.
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0644), 0);
    // This device never runs out of bytes. The link is judged by what it points to, as is the one
    // to the small file below, which is read.
    ASSERT_EQ(symlink("/dev/zero", dir.file("zero").c_str()), 0);
    ASSERT_EQ(symlink(dir.file("small").c_str(), dir.file("link").c_str()), 0);
    // The byte count is what the output holds afterwards: a file over the limit still hands back
    // its first 4096 bytes of 5000, while a refused or missing one hands back none.
    struct Case {
        const char* name;
        St status;
        size_t bytes;
        const char* cause;
    } cases[] = {
        {"small", St::Ok, 3, ""},
        {"link", St::Ok, 3, ""},
        {"large", St::TooLarge, 4096, "is larger than 4096 bytes"},
        {"pipe", St::NotRegular, 0, "is not a regular file"},
        {"zero", St::NotRegular, 0, "is not a regular file"},
        {"missing", St::Missing, 0, "No such file or directory"},
        {"", St::NotRegular, 0, "is not a regular file"},  // the folder itself
    };
    for (const Case& c : cases) {
        // Filled beforehand, so the rows that expect 0 bytes also prove that the output is
        // emptied.
        std::vector<uint8_t> out{1, 2};
        std::string cause;
        EXPECT_EQ(f.readSmallFile(dir.file(c.name), 4096, out, cause), c.status) << c.name;
        EXPECT_EQ(out.size(), c.bytes) << c.name;
        // An empty text is found in any string, so the rows that succeed ask nothing of the cause.
        EXPECT_NE(cause.find(c.cause), std::string::npos) << c.name << ": " << cause;
    }
}

TEST(FilesTest, AtomicWritesReplaceWholeOrNotAtAll)
{
    testsupport::TempDir dir;
    eng::Files& f = eng::Files::shared();
    std::string cause;
    const std::string p = dir.file("data");
    ASSERT_TRUE(f.writeFileAtomic(p, {1, 2, 3}, cause)) << cause;
    EXPECT_EQ(testsupport::readAll(p), (std::vector<unsigned char>{1, 2, 3}));

    // A leftover temporary from an interrupted write is replaced; a link there is not followed.
    dir.write("other", std::string("keep"));
    ASSERT_EQ(symlink(dir.file("other").c_str(), (p + ".tmp").c_str()), 0);
    ASSERT_TRUE(f.writeFileAtomic(p, {4}, cause)) << cause;
    EXPECT_EQ(testsupport::readAll(p), (std::vector<unsigned char>{4}));
    // Had the write gone through the link, this file would now hold the single byte 4.
    EXPECT_EQ(testsupport::readAll(dir.file("other")), (std::vector<unsigned char>{'k', 'e', 'e', 'p'}));
    EXPECT_FALSE(std::filesystem::exists(p + ".tmp"));

    // Failures leave the file as it was and name the step and the system's error.
    std::filesystem::create_directory(p + ".tmp");
    // A leftover file or link under the temporary name is cleared away, but a folder is not, so
    // the write stops before it touches the target.
    EXPECT_FALSE(f.writeFileAtomic(p, {5}, cause));
    EXPECT_EQ(cause, "cannot create \"" + p + ".tmp\": File exists");
    EXPECT_EQ(testsupport::readAll(p), (std::vector<unsigned char>{4}));
    std::filesystem::remove(p + ".tmp");
    std::filesystem::create_directory(dir.file("folder"));
    // Here the temporary file can be made and the last step fails, since a file cannot take a
    // folder's place. The temporary must then be removed again.
    EXPECT_FALSE(f.writeFileAtomic(dir.file("folder"), {5}, cause));
    EXPECT_EQ(cause.rfind("cannot replace \"" + dir.file("folder") + "\": ", 0), 0u) << cause;
    EXPECT_FALSE(std::filesystem::exists(dir.file("folder.tmp")));
    EXPECT_FALSE(f.writeFileAtomic(dir.file("no/such/folder"), {5}, cause));
    EXPECT_NE(cause.find("No such file or directory"), std::string::npos);

    EXPECT_TRUE(f.moveFile(p, dir.file("moved"), cause)) << cause;
    EXPECT_EQ(testsupport::readAll(dir.file("moved")), (std::vector<unsigned char>{4}));
    // The source has already been moved away, so there is nothing left to move.
    EXPECT_FALSE(f.moveFile(p, dir.file("again"), cause));
    EXPECT_TRUE(f.removeFile(dir.file("moved"), cause));
    EXPECT_FALSE(std::filesystem::exists(dir.file("moved")));
    EXPECT_TRUE(f.removeFile(dir.file("moved"), cause)) << "a missing file counts as removed";
    EXPECT_FALSE(f.removeFile(dir.file("folder"), cause));
    EXPECT_NE(cause.find(dir.file("folder")), std::string::npos);
}

// The file replaced stays under the keeping name: linked (or moved, without links), replacing
// a file there only when asked; a failed replace leaves every file as it was.
TEST(FilesTest, ReplacingKeepsTheFileReplaced)
{
    testsupport::TempDir dir;
    eng::Files& f = eng::Files::shared();
    const std::string p = dir.file("data"), kept = dir.file("data.kept");
    using Bytes = std::vector<unsigned char>;
    using KR = eng::Files::KeepResult;
    // With links off, the hook makes linking fail. The replace flag is passed on to the call, and
    // keptBefore puts a file holding 9 under the keeping name; the old data is 1 and the new data
    // 2.
    struct Case {
        const char* name;
        bool links, replace, keptBefore;
        KR result;
        Bytes keptAfter;
    } cases[] = {
        {"linked", true, false, false, KR::Kept, {1}},
        {"linked over an earlier one", true, true, true, KR::Kept, {1}},
        {"an earlier one stays", true, false, true, KR::NotKept, {9}},
        {"moved without links", false, false, false, KR::Kept, {1}},
        {"moved over an earlier one", false, true, true, KR::Kept, {1}},
        {"an earlier one stays without links", false, false, true, KR::NotKept, {9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a kept file; removing one that is not there is no error.
        std::filesystem::remove(kept);
        dir.write("data", Bytes{1});
        if (c.keptBefore) dir.write("data.kept", Bytes{9});
        // The hook is asked at each step: 0 lets the step go ahead, and an error number makes it
        // fail as if the system had said so.
        f.setStepHook([&](eng::Files::Step s, const std::string&) {
            return s == eng::Files::Step::Link && !c.links ? EPERM : 0;
        });
        std::string cause, keepCause;
        // No row expects this value, so a call that left the result unset would be noticed.
        KR result = KR::NotAsked;
        // Succeeds even when the old file could not be kept: in the rows with NotKept, data
        // becomes 2, the earlier 9 stays and the 1 is gone. Callers who care have to look at the
        // result.
        EXPECT_TRUE(f.replaceFile(p, {2}, {kept, c.replace}, cause, &result, &keepCause)) << cause;
        // The hook refers to variables of this pass and sits in the shared object, so it must be
        // cleared before they go.
        f.setStepHook({});
        EXPECT_EQ(result, c.result) << keepCause;
        EXPECT_EQ(testsupport::readAll(p), Bytes{2});
        EXPECT_EQ(testsupport::readAll(kept), c.keptAfter);
        EXPECT_FALSE(std::filesystem::exists(kept + ".new"));
    }

    // The new file cannot take its place: the old one is where it was, and a name made for
    // keeping it is gone.
    for (bool links : {true, false}) {
        SCOPED_TRACE(links ? "links" : "no links");
        std::filesystem::remove(kept);
        dir.write("data", Bytes{1});
        f.setStepHook([&](eng::Files::Step s, const std::string& at) {
            if (s == eng::Files::Step::Link && !links) return EPERM;
            // Fails the rename only where the path handed to the hook is the data file itself; the
            // system's text for EIO is what the message below ends with.
            return s == eng::Files::Step::Rename && at == p ? EIO : 0;
        });
        std::string cause;
        EXPECT_FALSE(f.replaceFile(p, {2}, {kept, false}, cause));
        f.setStepHook({});
        EXPECT_EQ(cause, "cannot replace \"" + p + "\": Input/output error");
        EXPECT_EQ(testsupport::readAll(p), Bytes{1});
        EXPECT_FALSE(std::filesystem::exists(kept));
        EXPECT_FALSE(std::filesystem::exists(p + ".tmp"));
    }
}

// What a path names, and whether it is still the same file.
TEST(FilesTest, FileInfoTellsTheSameFile)
{
    testsupport::TempDir dir;
    eng::Files& f = eng::Files::shared();
    using Kind = eng::Files::FileInfo::Kind;
    EXPECT_EQ(f.info(dir.file("none")).kind, Kind::Missing);
    EXPECT_EQ(f.info(dir.path()).kind, Kind::Folder);
    dir.write("a", std::string("one"));
    // A path that goes through a regular file counts as a failure with its error number, not as a
    // missing file.
    EXPECT_EQ(f.info(dir.file("a/b")).kind, Kind::Failed);
    EXPECT_EQ(f.info(dir.file("a/b")).error, ENOTDIR);
    const eng::Files::FileInfo first = f.info(dir.file("a"));
    EXPECT_EQ(first.kind, Kind::Regular);
    EXPECT_EQ(first.size, 3u);
    EXPECT_TRUE(first.sameFile(f.info(dir.file("a"))));
    std::string cause;
    // The new contents are three bytes long like the old, so the size cannot give the change away.
    ASSERT_TRUE(f.writeFileAtomic(dir.file("a"), {'t', 'w', 'o'}, cause));
    EXPECT_FALSE(first.sameFile(f.info(dir.file("a")))) << "replaced by a file of the same size";
}

}  // namespace
