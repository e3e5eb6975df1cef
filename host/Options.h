// The host's command line. Each option is one row of optionTable(); to add one, add a field
// here and a row there.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace host {

// A file written at the end of frame N: a screenshot, a record dump or the frame's draw calls.
struct FileAtFrame {
    std::string path;
    int frame = -1;  // -1: the last frame
};
using Screenshot = FileAtFrame;
using RecordDump = FileAtFrame;
using DrawDump = FileAtFrame;  // always of a given frame

struct HostOptions {
    std::string dataDir;  // empty: the demo pack the build wrote
    std::string saveDir;  // empty: $XDG_DATA_HOME/vornhold (or ~/.local/share/vornhold)
    int width = 960, height = 540;
    bool headless = false;
    long frames = -1;  // -1: until the game ends
    std::string inputFile;
    std::vector<Screenshot> screenshots;
    std::string switches;  // the platform switch digits, empty when not given
    bool trace = false;
    bool verbose = false;  // the game's log on the terminal too, not only in its file
    bool seedGiven = false;
    int64_t seed = 1577836800;  // headless clock start: 2020-01-01 00:00:00 UTC
    bool mute = false;
    std::vector<RecordDump> recordDumps;
    std::vector<DrawDump> drawDumps;
    int level = -1;  // -1: the normal first screen; else that level's loading screen
    int screen = 0;  // 0: the normal first screen; else that screen number (1-24)
};

struct OptionSpec {
    const char* name;   // "--data"
    const char* value;  // value name for --help, null for a flag
    const char* help;
    // Stores the value; false with error set when the value is bad.
    std::function<bool(const std::string& value, HostOptions& o, std::string& error)> apply;
};

const std::vector<OptionSpec>& optionTable();

enum class ParseResult { Run, Help, Error };

// Parses argv[1..]. Error: error holds a one-line message.
ParseResult parseOptions(int argc, const char* const* argv, HostOptions& out, std::string& error);

// The --help text.
std::string helpText();

}  // namespace host
