// Engine log and the two kinds of assertion.
#pragma once

#include <functional>
#include <string>

namespace eng {

// printf-style line to the engine log (stderr, tag "vornhold"), one line per call.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Tests capture log lines with a sink; passing an empty function restores stderr.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

// Logs "Assert failed: %s" with the message, then "%s function:%s line:%d", and goes on.
void softAssert(const char* message, const char* file, const char* function, int line);

// Logs file, line, function and expression, then aborts.
[[noreturn]] void hardAssert(const char* expression, const char* file, const char* function, int line);

}  // namespace eng

#define ENG_SOFT_ASSERT(cond, msg)                                   \
    do {                                                             \
        if (!(cond)) eng::softAssert((msg), __FILE__, __func__, __LINE__); \
    } while (0)

#define ENG_HARD_ASSERT(cond)                                        \
    do {                                                             \
        if (!(cond)) eng::hardAssert(#cond, __FILE__, __func__, __LINE__); \
    } while (0)
