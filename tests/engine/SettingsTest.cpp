// Stored settings: defaults, values of every kind surviving a restart, and a failed flush.
#include <gtest/gtest.h>

#include <filesystem>

#include "LogCapture.h"
#include "TempDir.h"
#include "engine/Files.h"
#include "engine/Settings.h"

namespace {

// UserSettings and Files are shared by the whole process, so each test gets a folder of its own.
// The writable path is set before reload(), which then reads from the new folder and drops what an
// earlier test left in memory.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Files::shared().setWritablePath(dir.path() + "save");
        eng::UserSettings::shared().reload();
    }
    testsupport::TempDir dir;
};

TEST_F(SettingsTest, MissingKeysReadAsEmptyValues)
{
    eng::UserSettings& s = eng::UserSettings::shared();
    EXPECT_FALSE(s.getBool("nope"));
    EXPECT_EQ(s.getInt("nope"), 0);
    EXPECT_EQ(s.getDouble("nope"), 0.0);
    EXPECT_EQ(s.getString("nope"), "");
}

TEST_F(SettingsTest, ValuesSurviveFlushAndRestart)
{
    eng::UserSettings& s = eng::UserSettings::shared();
    // Holds a separator, a backslash, both line-ending characters and a three-byte UTF-8
    // character, which a text file can keep only if it escapes or preserves them.
    const std::string awkward = "a=b\\c\nline two\r\xe4\xb8\xad";
    s.setBool("flag", true);
    s.setInt("coins", -123456);
    // The sum is 0.30000000000000004, not 0.3, and is compared exactly below, so the file must
    // keep all 17 significant digits.
    s.setDouble("volume", 0.1 + 0.2);
    s.setString("name", awkward);
    s.setString("key=with\nnewline", "v");
    s.setInt("dropped", 5);
    s.remove("dropped");
    ASSERT_TRUE(s.flush());
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "save/UserSettings.txt"));
    // After a successful flush the temporary file must be gone.
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "save/UserSettings.txt.tmp"));

    s.setInt("coins", 1);  // not flushed: lost by the restart
    s.reload();
    EXPECT_TRUE(s.getBool("flag"));
    EXPECT_EQ(s.getInt("coins"), -123456);
    EXPECT_EQ(s.getDouble("volume"), 0.1 + 0.2);
    EXPECT_EQ(s.getString("name"), awkward);
    EXPECT_EQ(s.getString("key=with\nnewline"), "v");
    EXPECT_EQ(s.getInt("dropped"), 0);
}

TEST_F(SettingsTest, FailedFlushKeepsTheOldFileAndSaysSo)
{
    eng::UserSettings& s = eng::UserSettings::shared();
    s.setInt("coins", 7);
    ASSERT_TRUE(s.flush());
    // A folder in the way of the temporary file makes the write fail.
    std::filesystem::create_directories(dir.path() + "save/UserSettings.txt.tmp/x");
    s.setInt("coins", 8);
    // Opened after the successful flush, so the one line counted belongs to the failing one.
    testsupport::LogCapture log;
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(log.lines().size(), 1u);
    s.reload();
    EXPECT_EQ(s.getInt("coins"), 7);
}

}  // namespace
