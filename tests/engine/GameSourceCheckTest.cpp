// The build's check that game code reaches SDL, files, random numbers and the clock only
// through engine/, and that the engine's core does without SDL: it passes the real tree and
// stops at each way around the layer.
#include <gtest/gtest.h>

#include <string>

#include "Shell.h"
#include "TempDir.h"

namespace {

using Check = testsupport::ShellRun;

Check runCheck(const std::string& root)
{
    return testsupport::runShell(std::string("'") + VORNHOLD_CMAKE + "' -DROOT='" + root + "' -P '" +
                                 VORNHOLD_SOURCE_DIR + "/scripts/check_game_sources.cmake' 2>&1");
}

TEST(GameSourceCheckTest, TheGameTreePasses)
{
    Check c = runCheck(VORNHOLD_SOURCE_DIR);
    EXPECT_EQ(c.status, 0) << c.out;
}

// Every forbidden line gets a tree of its own, so a line that slips through cannot hide behind
// another that is caught.
TEST(GameSourceCheckTest, EachWayAroundTheEngineStopsTheBuild)
{
    // What the engine offers, and look-alikes: comments, members, longer names.
    const std::string allowed =
        "#include \"engine/Clock.h\"\n"
        "// rand() time(0) fopen(\"x\") #include <SDL.h>\n"
        "/* srand(time(0));\n   fopen(\"a\", \"rb\"); */\n"
        "long f() { eng::srand48(1); return eng::lrand48() + long(eng::drand48()) + getRandom(3) + m.time() +\n"
        "           p->rand() + runtime(1) + eng::Clock::localTime(0).tm_sec; }\n"
        "bool Store::write(int n) { hero->openShield(3); file.write(n); reopen(1); G_File::open(\"x\");\n"
        "    v.erase(std::remove(v.begin(), v.end(), 0), v.end()); return m.rename(\"a\") && writeInt(n); }\n";
    // The calls come bare, with :: and with std::, and the includes with odd spacing and both
    // kinds of quotes, since a pattern that fits one spelling can miss the next.
    const char* forbidden[] = {
        "#include <SDL.h>",
        "#include \"SDL2/SDL_mixer.h\"",
        "  #  include <SDL_ttf.h>",
        "#include \"engine/Backend.h\"",
        "FILE* f = fopen(\"GameRes/a\", \"rb\");",
        "auto f = std::fopen(p, \"r\");",
        "std::ifstream in(p);",
        "int r = rand() % 3;",
        "srand(1);",
        "int r = std::rand();",
        "long r = lrand48();",
        "long r = ::drand48();",
        "#include <random>",
        "long t = time(nullptr);",
        "long t = std::time(0);",
        "gettimeofday(&tv, 0);",
        "localtime_r(&t, &tm);",
        "auto n = std::chrono::steady_clock::now();",
        "int fd = ::open(p, O_WRONLY);",
        "int fd = open(p, O_RDONLY);",
        "::write(fd, buf, 4);",
        "if (rename(a, b) != 0) return;",
        "std::rename(a, b);",
        "::unlink(p);",
        "std::filesystem::remove(p);",
        "#include <filesystem>",
    };
    {
        // The look-alikes must pass alone first. Otherwise a failure in the loop below could come
        // from them and not from the forbidden line.
        testsupport::TempDir dir;
        ASSERT_TRUE(dir.write("Classes/world/Fine.cpp", allowed));
        Check c = runCheck(dir.path());
        EXPECT_EQ(c.status, 0) << c.out;
    }
    for (const char* line : forbidden) {
        testsupport::TempDir dir;
        ASSERT_TRUE(dir.write("Classes/world/Fine.cpp", allowed));
        // The line sits in a header under jni, while the permitted code is a .cpp under Classes,
        // so both folders and both endings have to be scanned.
        ASSERT_TRUE(dir.write("jni/Bad.h", std::string("int g() {\n") + line + "\n}\n"));
        Check c = runCheck(dir.path());
        EXPECT_NE(c.status, 0) << line;
        EXPECT_NE(c.out.find("jni/Bad.h"), std::string::npos) << line << ": " << c.out;
        // A non-zero status is not enough: the report must name the bad file and leave the
        // permitted one out.
        EXPECT_EQ(c.out.find("Fine.cpp"), std::string::npos) << line << ": " << c.out;
    }
}

TEST(GameSourceCheckTest, TheEnginesCoreStopsTheBuildOnlyAtSdl)
{
    // The core is the files, the clock and the random numbers: those calls are its own.
    const std::string own =
        "#include \"core/TextShaper.h\"\n#include \"engine/Backend.h\"\n#include <fstream>\n"
        "// #include <SDL.h> and sdl/SdlRaster.h live in engine/src/sdl\n"
        "int f() { FILE* f = fopen(\"x\", \"rb\"); gettimeofday(&tv, 0); return ::open(p, 0) + rand(); }\n";
    // The last two reach the SDL side through the engine's own sdl folder, once directly and once
    // by a relative path, without naming an SDL header.
    const char* forbidden[] = {
        "#include <SDL.h>",
        "#include <SDL2/SDL_ttf.h>",
        "#include \"SDL_mixer.h\"",
        "#include \"sdl/SdlRaster.h\"",
        "#include \"../sdl/SdlRaster.h\"",
    };
    {
        testsupport::TempDir dir;
        ASSERT_TRUE(dir.write("engine/src/core/Own.cpp", own));
        // The same include that is refused in core is accepted here, which shows that the rule
        // depends on the folder.
        ASSERT_TRUE(dir.write("engine/src/sdl/Window.cpp", "#include <SDL.h>\n"));
        Check c = runCheck(dir.path());
        EXPECT_EQ(c.status, 0) << c.out;
    }
    for (const char* line : forbidden) {
        testsupport::TempDir dir;
        ASSERT_TRUE(dir.write("engine/src/core/Own.cpp", own));
        // Here the include is the whole file, and Own.cpp beside it holds the same header names in
        // a comment, which must not count.
        ASSERT_TRUE(dir.write("engine/src/core/Bad.h", std::string(line) + "\n"));
        Check c = runCheck(dir.path());
        EXPECT_NE(c.status, 0) << line;
        EXPECT_NE(c.out.find("engine/src/core/Bad.h"), std::string::npos) << line << ": " << c.out;
        EXPECT_EQ(c.out.find("Own.cpp"), std::string::npos) << line << ": " << c.out;
    }
}

}  // namespace
