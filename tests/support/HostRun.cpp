/*
 * Starts the host through the shell and turns what it leaves into values that tests can compare.
 * Both run functions end in runHostWith, which captures the two output streams; traceOf parses
 * such output and screensOf narrows its result. readDump and readLog take files instead.
 */
#include "HostRun.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "Shell.h"
#include "TempDir.h"

namespace testsupport {

HostRun runHostWith(const std::string& args)
{
    HostRun r;
    // Standard output comes through the pipe; standard error goes to a file beside it.
    TempDir dir;
    // The folder goes when dir is destroyed at the return, so the error text has to be copied into
    // r before that.
    const std::string errFile = dir.file("stderr");
    // The program and the error file are single-quoted here but args is not, so the caller's own
    // quoting reaches the shell.
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + VORNHOLD_HOST + "' " + args +
                            " 2>'" + errFile + "'";
    ShellRun sh = runShell(cmd);
    r.status = sh.status;
    r.out = std::move(sh.out);
    std::ifstream err(errFile, std::ios::binary);
    r.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return r;
}

HostRun runHost(const std::string& args) { return runHostWith("--headless " + args); }

std::vector<std::pair<int, int>> traceOf(const std::string& out)
{
    std::vector<std::pair<int, int>> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        int frame = 0, screen = 0;
        // Both numbers must parse for a line to count: "frame 12 screen 4" gives (12, 4), and
        // other output is skipped.
        if (std::sscanf(line.c_str(), "frame %d screen %d", &frame, &screen) == 2) lines.emplace_back(frame, screen);
    }
    return lines;
}

std::vector<int> screensOf(const std::string& out)
{
    std::vector<int> screens;
    for (const auto& [frame, screen] : traceOf(out)) screens.push_back(screen);
    return screens;
}

std::map<std::string, std::string> readDump(const std::string& path)
{
    std::map<std::string, std::string> fields;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t sp = line.find(' ');
        // "a 4 5" gives "a" -> "4 5". A line without a space becomes a name with an empty value,
        // and a repeated name keeps its last line.
        fields[line.substr(0, sp)] = sp == std::string::npos ? "" : line.substr(sp + 1);
    }
    return fields;
}

std::string readLog(const std::string& saveDir)
{
    std::ifstream in(saveDir + "/vornhold.log", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
