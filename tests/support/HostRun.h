// Runs the host program (the built `vornhold`) from the outside, as the end-to-end tests do,
// and reads what it prints and dumps.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct HostRun {
    int status = -1;  // exit status; -1 when the program could not start or did not exit
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs the host with exactly these arguments (already quoted for the shell), without a
// window or sound device.
HostRun runHostWith(const std::string& args);
// The usual run: runHostWith("--headless " + args).
HostRun runHost(const std::string& args);

// The "frame N screen F" trace lines: (frame, screen) in order.
std::vector<std::pair<int, int>> traceOf(const std::string& out);
// Only the screens of the trace lines, in order.
std::vector<int> screensOf(const std::string& out);

// A record dump ("name value..." lines): name -> the rest of the line; empty when unreadable.
std::map<std::string, std::string> readDump(const std::string& path);

// The game's log of the last run with this save folder (its vornhold.log); empty when missing.
std::string readLog(const std::string& saveDir);

}  // namespace testsupport
