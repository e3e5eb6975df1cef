// Screenshots the host cannot take say which one and why.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HostRun.h"
#include "TempDir.h"

// Sends the game to the background before the frame a screenshot asks for, then checks that the
// host exits with status 1, names the frame and the cause, and leaves no picture file. A second
// run has no such input but aims its picture at a missing folder, so there the failure comes from
// the writing.
TEST(ScreenshotE2E, AFrameNotDrawnIsNamed)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.write("input.txt", std::string("3 background\n")));
    // The shot text goes straight after the path inside the quotes: "@6" makes shot.png@6, while
    // an empty one names no frame and so means the last of the 8.
    struct Case {
        const char* shot;
        const char* message;
    } cases[] = {
        {"@6", "frame 6 was not drawn (the game was in the background)"},
        {"", "the last frame (8) was not drawn (the game was in the background)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        const std::string png = dir.file("shot.png");
        const testsupport::HostRun r =
            testsupport::runHost("--frames 8 --save-dir '" + dir.file("save") + "' --input '" + dir.file("input.txt") +
                                 "' --screenshot '" + png + c.shot + "'");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("screenshot \"" + png + "\" not written: " + c.message), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(png));
    }
    // A folder that is not there: the picture's write names the cause.
    const testsupport::HostRun r = testsupport::runHost("--frames 2 --save-dir '" + dir.file("save") +
                                                        "' --screenshot '" + dir.file("none/shot.png") + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write the picture \"" + dir.file("none/shot.png") + "\": No such file or directory"),
              std::string::npos)
        << r.err;
}
