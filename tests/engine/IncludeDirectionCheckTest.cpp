// The build's check that the game folders include downwards only: it passes the real tree,
// stops at each upward include, and lets the screen factory and the start-up reach up.
#include <gtest/gtest.h>

#include <string>

#include "Shell.h"
#include "TempDir.h"

namespace {

using Check = testsupport::ShellRun;

Check runCheck(const std::string& root)
{
    return testsupport::runShell(std::string("'") + VORNHOLD_CMAKE + "' -DROOT='" + root + "' -P '" +
                                 VORNHOLD_SOURCE_DIR + "/scripts/check_include_direction.cmake' 2>&1");
}

// One header in each folder, each including the one below it.
void writeLayers(const testsupport::TempDir& dir)
{
    ASSERT_TRUE(dir.write("Classes/framework/Base.h", "#pragma once\n"));
    ASSERT_TRUE(dir.write("Classes/graphics/Look.h", "#include \"Base.h\"\n"));
    ASSERT_TRUE(dir.write("Classes/world/Thing.h", "#include \"Look.h\"\n#include \"engine/Node.h\"\n"));
    ASSERT_TRUE(dir.write("Classes/battle/Fight.h", "#include \"Thing.h\"\n#include <vector>\n"));
    ASSERT_TRUE(dir.write("Classes/frontend/Menu.cpp", "#include \"Fight.h\"\n#include \"Base.h\"\n"));
}

TEST(IncludeDirectionCheckTest, TheGameTreePasses)
{
    Check c = runCheck(VORNHOLD_SOURCE_DIR);
    EXPECT_EQ(c.status, 0) << c.out;
}

TEST(IncludeDirectionCheckTest, DownwardIncludesAndCommentsPass)
{
    testsupport::TempDir dir;
    writeLayers(dir);
    ASSERT_TRUE(dir.write("Classes/framework/Quiet.cpp",
                          "// #include \"Menu.h\"\n/* #include \"Fight.h\"\n#include \"Thing.h\" */\n"));
    Check c = runCheck(dir.path());
    EXPECT_EQ(c.status, 0) << c.out;
}

TEST(IncludeDirectionCheckTest, EachUpwardIncludeStopsTheBuild)
{
    struct Case {
        const char* file;
        const char* include;
    };
    const Case cases[] = {
        {"Classes/framework/Up.h", "Look.h"},
        {"Classes/framework/Up.cpp", "Fight.h"},
        {"Classes/graphics/Up.cpp", "Thing.h"},
        {"Classes/world/Up.cpp", "Fight.h"},
        {"Classes/world/sub/Up.h", "../battle/Fight.h"},
        {"Classes/battle/Up.cpp", "Menu.h"},
    };
    for (const Case& k : cases) {
        testsupport::TempDir dir;
        writeLayers(dir);
        ASSERT_TRUE(dir.write("Classes/frontend/Menu.h", "#pragma once\n"));
        ASSERT_TRUE(dir.write(k.file, std::string("  #  include \"") + k.include + "\"\n"));
        Check c = runCheck(dir.path());
        EXPECT_NE(c.status, 0) << k.file;
        EXPECT_NE(c.out.find(k.file), std::string::npos) << k.file << ": " << c.out;
        EXPECT_EQ(c.out.find("Base.h"), std::string::npos) << k.file << ": " << c.out;
    }
}

TEST(IncludeDirectionCheckTest, OnlyTheScreenFactoryAndStartUpReachUp)
{
    testsupport::TempDir dir;
    writeLayers(dir);
    ASSERT_TRUE(dir.write("Classes/framework/CGameStateFac.cpp", "#include \"Fight.h\"\n"));
    ASSERT_TRUE(dir.write("Classes/framework/CGameInit.cpp", "#include \"Thing.h\"\n"));
    EXPECT_EQ(runCheck(dir.path()).status, 0);

    // The same name in another folder gets no pass.
    ASSERT_TRUE(dir.write("Classes/graphics/CGameInit.cpp", "#include \"Thing.h\"\n"));
    Check c = runCheck(dir.path());
    EXPECT_NE(c.status, 0);
    EXPECT_NE(c.out.find("Classes/graphics/CGameInit.cpp"), std::string::npos) << c.out;
}

TEST(IncludeDirectionCheckTest, AHeaderNameInTwoFoldersStopsTheBuild)
{
    testsupport::TempDir dir;
    writeLayers(dir);
    ASSERT_TRUE(dir.write("Classes/battle/Base.h", "#pragma once\n"));
    Check c = runCheck(dir.path());
    EXPECT_NE(c.status, 0);
    EXPECT_NE(c.out.find("Classes/battle/Base.h"), std::string::npos) << c.out;
}

}  // namespace
