/*
 * Runs a command through popen and reads its output to the end before closing.
 */
#include "Shell.h"

#include <sys/wait.h>

#include <cstdio>

namespace testsupport {

ShellRun runShell(const std::string& cmd)
{
    ShellRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    // Waits for the command to finish; one ended by a signal gives -1.
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

}  // namespace testsupport
