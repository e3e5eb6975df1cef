// Package files and the writable folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "LogCapture.h"
#include "TempDir.h"
#include "engine/Files.h"

namespace {

TEST(FilesTest, ReadsPackageFilesAndReportsMissingOnes)
{
    testsupport::TempDir dir;
    dir.write("pack/GameRes/a.bin", std::string("\x01\x02\x00\x03", 4));
    eng::Files& f = eng::Files::shared();
    f.setPackageRoot(dir.path() + "pack/");
    EXPECT_EQ(f.fullPath("GameRes/a.bin"), dir.path() + "pack/GameRes/a.bin");
    EXPECT_EQ(f.fullPath("/abs/x"), "/abs/x");
    std::vector<uint8_t> bytes{9};
    ASSERT_TRUE(f.readFile("GameRes/a.bin", bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 0, 3}));
    EXPECT_TRUE(f.exists("GameRes/a.bin"));
    EXPECT_FALSE(f.exists("GameRes"));

    testsupport::LogCapture log;
    EXPECT_FALSE(f.readFile("GameRes/none.bin", bytes));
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
    f.setWritablePath(dir.path() + "deep/er/save");
    std::string w = f.writablePath();
    EXPECT_EQ(w, dir.path() + "deep/er/save/");
    EXPECT_TRUE(std::filesystem::is_directory(w));
}

}  // namespace
