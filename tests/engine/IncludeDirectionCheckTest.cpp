// The build's check that the game folders include downwards only: it passes the real tree and
// stops at each upward include, in quotes or angle brackets, whatever the file's name.
#include <gtest/gtest.h>

#include <string>

#include "Shell.h"
#include "TempDir.h"

namespace {

using Check = testsupport::ShellRun;

// Same call as for the source check, but with the script that compares the folder of each file
// with the folder of what it includes.
Check runCheck(const std::string& root)
{
    return testsupport::runShell(std::string("'") + VORNHOLD_CMAKE + "' -DROOT='" + root + "' -P '" +
                                 VORNHOLD_SOURCE_DIR + "/scripts/check_include_direction.cmake' 2>&1");
}

// One header in each folder, each including the one below it.
void writeLayers(const testsupport::TempDir& dir)
{
    // From the bottom up the order is framework, graphics, world, battle, frontend, app. A failed
    // ASSERT in this helper leaves only the helper, so the calling test would go on with a partial
    // tree.
    ASSERT_TRUE(dir.write("Classes/framework/Base.h", "#pragma once\n"));
    ASSERT_TRUE(dir.write("Classes/graphics/Look.h", "#include \"Base.h\"\n"));
    // engine/Node.h is not written to the tree, and neither are vector and jni.h further down:
    // headers from outside the game folders must not be held against a file.
    ASSERT_TRUE(dir.write("Classes/world/Thing.h", "#include \"Look.h\"\n#include \"engine/Node.h\"\n"));
    ASSERT_TRUE(dir.write("Classes/battle/Fight.h", "#include \"Thing.h\"\n#include <vector>\n"));
    ASSERT_TRUE(dir.write("Classes/frontend/Menu.cpp", "#include \"Fight.h\"\n#include <Base.h>\n"));
    ASSERT_TRUE(dir.write("Classes/app/Start.cpp", "#include \"Fight.h\"\n#include \"Menu.h\"\n"));
    ASSERT_TRUE(dir.write("jni/Entry.h", "#include <jni.h>\n#include \"Base.h\"\n"));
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
    // The file lies in the lowest folder, where including Thing.h or Fight.h would be upward. The
    // last include starts a line of its own inside the block comment, so a check that looks at
    // single lines would wrongly stop on it.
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
    // The path "../battle/Fight.h" from a subfolder of world shows that neither a deeper folder
    // nor a path in front of the name gets round the order.
    const Case cases[] = {
        {"Classes/framework/Up.h", "Look.h"},
        {"Classes/framework/Up.cpp", "Fight.h"},
        {"Classes/graphics/Up.cpp", "Thing.h"},
        {"Classes/world/Up.cpp", "Fight.h"},
        {"Classes/world/sub/Up.h", "../battle/Fight.h"},
        {"Classes/battle/Up.cpp", "Menu.h"},
        {"Classes/frontend/Up.cpp", "Entry.h"},
        // The screen factory and the start-up have no pass either.
        {"Classes/framework/CGameStateFac.cpp", "Menu.h"},
        {"Classes/framework/CGameInit.cpp", "Thing.h"},
    };
    for (const Case& k : cases) {
        testsupport::TempDir dir;
        writeLayers(dir);
        // writeLayers puts only Menu.cpp into frontend, and two of the cases include Menu.h.
        ASSERT_TRUE(dir.write("Classes/frontend/Menu.h", "#pragma once\n"));
        for (const char* form : {"  #  include \"%\"\n", "#include <%>\n", "#include<%> // why\n"}) {
            std::string line = form;
            // The % marks the place of the header: with Look.h the second form becomes #include
            // <Look.h>.
            line.replace(line.find('%'), 1, k.include);
            ASSERT_TRUE(dir.write(k.file, line));
            Check c = runCheck(dir.path());
            EXPECT_NE(c.status, 0) << line;
            EXPECT_NE(c.out.find(k.file), std::string::npos) << line << ": " << c.out;
            // The tree's includes of Base.h all point downwards, so the report must not mention
            // it.
            EXPECT_EQ(c.out.find("Base.h"), std::string::npos) << line << ": " << c.out;
        }
    }
}

TEST(IncludeDirectionCheckTest, AHeaderNameInTwoFoldersStopsTheBuild)
{
    testsupport::TempDir dir;
    writeLayers(dir);
    // Includes give the bare header name, so with a second Base.h in battle the name no longer
    // tells which layer is meant.
    ASSERT_TRUE(dir.write("Classes/battle/Base.h", "#pragma once\n"));
    Check c = runCheck(dir.path());
    EXPECT_NE(c.status, 0);
    EXPECT_NE(c.out.find("Classes/battle/Base.h"), std::string::npos) << c.out;
}

}  // namespace
