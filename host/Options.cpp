/*
 * Reads the command line into HostOptions from one table that also produces the help text, so an
 * option added there is both parsed and documented. parseOptions finds the row for each argument,
 * works out its value and calls the row's function, which checks the value and stores it. The
 * first failure stops the parse with a message. Ranges are tested on long long values before they
 * are narrowed to the fields' types.
 */
#include "Options.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace host {

namespace {
// Accepts a decimal number that fills the whole string. Empty text, trailing characters as in
// "12x" and values too big for long long all fail.
bool toLong(const std::string& s, long long& v)
{
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    v = std::strtoll(s.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

bool parseSize(const std::string& v, HostOptions& o, std::string& err)
{
    size_t x = v.find('x');
    long long w = 0, h = 0;
    // The split is at the first x: "960x540" gives 960 and 540, while "1x2x3" fails because "2x3"
    // is not a number. A missing side is an empty string, which toLong refuses. The fields are set
    // only after both sides pass, so a bad size leaves the old one.
    if (x == std::string::npos || !toLong(v.substr(0, x), w) || !toLong(v.substr(x + 1), h) || w < 16 || h < 16 ||
        w > 8192 || h > 8192) {
        err = "--size wants WxH with each side from 16 to 8192, not \"" + v + "\"";
        return false;
    }
    o.width = int(w);
    o.height = int(h);
    return true;
}

// FILE or FILE@N, for the options that write a file at a chosen frame.
bool parseFileAtFrame(const std::string& option, const std::string& v, FileAtFrame& s, std::string& err)
{
    s.path = v;
    size_t at = v.rfind('@');
    if (at != std::string::npos) {
        long long n = 0;
        if (!toLong(v.substr(at + 1), n) || n < 1 || n > 200000000) {
            err = option + " wants FILE or FILE@N with a frame N of 1 or more, not \"" + v + "\"";
            return false;
        }
        s.path = v.substr(0, at);
        s.frame = int(n);
    }
    // Tested after the split, so "@5" is caught as well as an empty value.
    if (s.path.empty()) {
        err = option + " needs a file name";
        return false;
    }
    return true;
}

bool parseScreenshot(const std::string& v, HostOptions& o, std::string& err)
{
    Screenshot s;
    if (!parseFileAtFrame("--screenshot", v, s, err)) return false;
    o.screenshots.push_back(s);
    return true;
}

bool parseDrawDump(const std::string& v, HostOptions& o, std::string& err)
{
    DrawDump d;
    if (!parseFileAtFrame("--draws", v, d, err)) return false;
    // Unlike the other two file options, this one requires a frame. Without "@N" the shared parser
    // leaves frame as it was, and a negative value here means that none was given.
    if (d.frame < 0) {
        err = "--draws wants FILE@N with a frame N of 1 or more, not \"" + v + "\"";
        return false;
    }
    o.drawDumps.push_back(d);
    return true;
}

bool parseRecordDump(const std::string& v, HostOptions& o, std::string& err)
{
    RecordDump d;
    if (!parseFileAtFrame("--dump-record", v, d, err)) return false;
    o.recordDumps.push_back(d);
    return true;
}
}  // namespace

// The rows are built on the first call and kept for the life of the program. A row without a value
// name is a plain flag, and a row without a function asks for the help text.
const std::vector<OptionSpec>& optionTable()
{
    static const std::vector<OptionSpec> table = {
        {"--data", "DIR",
         "package root (default: ../pack or ../share/vornhold beside the program, else the installed pack)",
         [](const std::string& v, HostOptions& o, std::string&) {
             o.dataDir = v;
             return true;
         }},
        {"--save-dir", "DIR", "writable folder, relative to the working folder (default: $XDG_DATA_HOME/vornhold)",
         [](const std::string& v, HostOptions& o, std::string&) {
             o.saveDir = v;
             return true;
         }},
        {"--size", "WxH", "view size in pixels (default 960x540)", parseSize},
        {"--headless", nullptr, "no window: software renderer, no sound, fixed 25 ms clock",
         [](const std::string&, HostOptions& o, std::string&) {
             o.headless = true;
             return true;
         }},
        {"--frames", "N", "stop after N frames",
         [](const std::string& v, HostOptions& o, std::string& err) {
             long long n = 0;
             if (!toLong(v, n) || n < 1 || n > 200000000) {
                 err = "--frames wants a number from 1 to 200000000, not \"" + v + "\"";
                 return false;
             }
             o.frames = long(n);
             return true;
         }},
        {"--input", "FILE",
         "scripted input, one event a line: FRAME down|move|up X Y [ID], FRAME back|background|foreground"
         " (view pixels, y down)",
         [](const std::string& v, HostOptions& o, std::string&) {
             o.inputFile = v;
             return true;
         }},
        {"--screenshot", "FILE[@N]", "PNG of the last frame, or of frame N; repeatable", parseScreenshot},
        {"--draws", "FILE@N", "the draw calls of frame N as text lines (textures by name); repeatable", parseDrawDump},
        {"--switches", "DIGITS", "the eleven platform switch digits, such as 10010000000",
         [](const std::string& v, HostOptions& o, std::string& err) {
             bool ok = !v.empty() && v.size() <= 11;
             // Once a character fails, ok stays false for the rest of the loop.
             for (char c : v) ok = ok && c >= '0' && c <= '9';
             if (!ok) {
                 err = "--switches wants 1 to 11 digits, not \"" + v + "\"";
                 return false;
             }
             o.switches = v;
             return true;
         }},
        {"--trace", nullptr, "print \"frame N screen F\" whenever a new screen is built",
         [](const std::string&, HostOptions& o, std::string&) {
             o.trace = true;
             return true;
         }},
        {"--verbose", nullptr, "print the game's log on the terminal as well as in vornhold.log in the save folder",
         [](const std::string&, HostOptions& o, std::string&) {
             o.verbose = true;
             return true;
         }},
        {"--seed", "S", "start time of the headless clock, in seconds since 1970",
         [](const std::string& v, HostOptions& o, std::string& err) {
             long long s = 0;
             if (!toLong(v, s) || s < 0 || s > 4102444800LL) {
                 err = "--seed wants seconds from 0 to 4102444800, not \"" + v + "\"";
                 return false;
             }
             o.seed = s;
             // Separates an explicit "--seed 0" from no seed at all, which the number alone may
             // not show.
             o.seedGiven = true;
             return true;
         }},
        {"--mute", nullptr, "tell the game that music is disabled",
         [](const std::string&, HostOptions& o, std::string&) {
             o.mute = true;
             return true;
         }},
        {"--dump-record", "FILE[@N]",
         "every field of the game record as a line \"name value...\", at exit or after frame N; repeatable",
         parseRecordDump},
        {"--level", "N",
         "start on the loading screen of level N (0-23, or 36 for endless mode); a level the data pack"
         " lacks is refused with one line",
         [](const std::string& v, HostOptions& o, std::string& err) {
             long long n = 0;
             // Two separate ranges: 0 to 23 pass and so does 36, but 24 to 35 do not.
             if (!toLong(v, n) || !((n >= 0 && n <= 23) || n == 36)) {
                 err = "--level wants a level from 0 to 23 or 36, not \"" + v + "\"";
                 return false;
             }
             o.level = int(n);
             return true;
         }},
        {"--screen", "N",
         "start on screen number N (1-24), such as 23 for the boss-level selection; its back leads to the main menu",
         [](const std::string& v, HostOptions& o, std::string& err) {
             long long n = 0;
             if (!toLong(v, n) || n < 1 || n > 24) {
                 err = "--screen wants a screen number from 1 to 24, not \"" + v + "\"";
                 return false;
             }
             o.screen = int(n);
             return true;
         }},
        {"--help", nullptr, "this text", nullptr},
    };
    return table;
}

// Values are stored as they are read, so after an error or --help the options before it are
// already in out and those after it have not been looked at. When an option is repeated, the last
// value wins, except for the file lists, which grow.
ParseResult parseOptions(int argc, const char* const* argv, HostOptions& out, std::string& error)
{
    const auto& table = optionTable();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i], value;
        bool inlineValue = false;
        size_t eq = arg.find('=');
        // Only the first = splits, so "--data=a=b" gives the value "a=b". The value is copied
        // before arg is cut down to the name.
        if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        const OptionSpec* spec = nullptr;
        for (const auto& s : table)
            if (arg == s.name) spec = &s;
        if (!spec) {
            error = "unknown option \"" + arg + "\" (see --help)";
            return ParseResult::Error;
        }
        // Has to come before the call further down, since this row has no function to call.
        // "--help=x" ends here too.
        if (!spec->apply) return ParseResult::Help;
        if (spec->value) {
            // An inline value counts even when empty, so "--data=" does not take the next
            // argument.
            if (!inlineValue) {
                if (i + 1 >= argc) {
                    error = std::string(spec->name) + " needs a value " + spec->value;
                    return ParseResult::Error;
                }
                // The next argument is taken whatever it looks like: "--data --mute" sets the data
                // folder to "--mute". The increment keeps the loop from reading it again as an
                // option.
                value = argv[++i];
            }
        } else if (inlineValue) {
            error = std::string(spec->name) + " takes no value";
            return ParseResult::Error;
        }
        if (!spec->apply(value, out, error)) return ParseResult::Error;
    }
    return ParseResult::Run;
}

std::string helpText()
{
    std::ostringstream s;
    s << "usage: vornhold [options]\n"
         "Runs the game: in a window, or headless for tests and screenshots.\n\n";
    for (const auto& o : optionTable()) {
        std::string left = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
        s << left;
        // Help starts in column 24. "  --data DIR" is 12 characters and gets 12 spaces; "
        // --dump-record FILE[@N]" fills all 24, so its help goes on the next line, indented as
        // far.
        for (size_t n = left.size(); n < 24; ++n) s << ' ';
        if (left.size() >= 24) s << "\n" << std::string(24, ' ');
        s << o.help << "\n";
    }
    // By the formula below, a pointer at (840, 405) puts the crosshair at (480, 270), the middle
    // of a 960 x 540 view. The area's corners, (728, 286) and (953, 523), map to (32, 32) and
    // (932, 506).
    s << "\nIn a window the left mouse button is touch 0, Escape is the back key, and minimising\n"
         "or leaving the window sends the game to the background. In battle the left and right\n"
         "arrows (or A and D) hold the move buttons, 1-4 tap the items and Space the skill.\n"
         "Aiming: hold the button on the aim pad, the part of the view right of the buttons. Its\n"
         "lower-right area (x 728-953, y 286-523 of the 960 x 540 view) is stretched over the\n"
         "whole field: the crosshair is drawn at (4x - 2880, 2y - 540), so the pointer and the\n"
         "crosshair are in different places; the small mark under the pointer shows the touch.\n"
         "Exit status 1: the data pack, a screenshot or a dump failed (or lacks the level);\n"
         "2: bad option.\n";
    return s.str();
}

}  // namespace host
