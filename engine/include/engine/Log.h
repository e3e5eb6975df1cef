// Engine log and the two kinds of assertion.
#pragma once

#include <functional>
#include <string>

namespace eng {

// printf-style line to the engine log, one line per call: the log file when one is open, and
// the terminal (stderr, tag "vornhold") unless the terminal is kept for failures.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// A failure the player must see (a window that cannot open, a screenshot not written): the
// same line as log(), but always on the terminal too.
void logFailure(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Keeps the terminal for failures (false) or gives it every line (true, the start value).
void setLogToTerminal(bool everyLine);
// Writes every line to this file from now on (truncated first); an empty path closes it.
// False when the file cannot be written, which is logged as a failure.
bool setLogFile(const std::string& path);

// Tests capture log lines with a sink, which takes every line instead of the terminal and the
// file; passing an empty function restores them.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

// Logs "Assert failed: %s" with the message, then "%s function:%s line:%d", and goes on.
void softAssert(const char* message, const char* file, const char* function, int line);

// Logs file, line, function and expression, then aborts.
[[noreturn]] void hardAssert(const char* expression, const char* file, const char* function, int line);

}  // namespace eng

#define ENG_SOFT_ASSERT(cond, msg)                                         \
    do {                                                                   \
        if (!(cond)) eng::softAssert((msg), __FILE__, __func__, __LINE__); \
    } while (0)

#define ENG_HARD_ASSERT(cond)                                              \
    do {                                                                   \
        if (!(cond)) eng::hardAssert(#cond, __FILE__, __func__, __LINE__); \
    } while (0)
