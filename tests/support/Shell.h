// Runs a shell command and keeps what it prints, for tests that drive programs from outside.
#pragma once

#include <string>

namespace testsupport {

struct ShellRun {
    int status = -1;  // exit status; -1 when the command could not start or did not exit
    std::string out;  // standard output
};

ShellRun runShell(const std::string& cmd);

}  // namespace testsupport
