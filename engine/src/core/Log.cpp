/*
 * Formats printf-style messages and sends each line to one place or another. An installed sink
 * takes every line and replaces both the file and the terminal; otherwise a line goes to the open
 * log file and, if it is a failure or the terminal is set to show all, to stderr. The two
 * assertion functions report through the same path.
 */
#include "engine/Log.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng {

namespace {
LogSink& sink()
{
    static LogSink s;
    return s;
}

struct Output {
    std::FILE* file = nullptr;
    bool everyLineToTerminal = true;
};

Output& output()
{
    static Output o;
    return o;
}

void emit(const std::string& line, bool failure)
{
    if (sink()) {
        sink()(line);
        return;
    }
    Output& out = output();
    // Flushed line by line: a hard assertion aborts right after its line.
    if (out.file) {
        std::fprintf(out.file, "%s\n", line.c_str());
        std::fflush(out.file);
    }
    if (failure || out.everyLineToTerminal) {
        std::fprintf(stderr, "vornhold: %s\n", line.c_str());
        std::fflush(stderr);
    }
}

// The first pass uses a copy because vsnprintf uses up its argument list and a long text needs a
// second pass. With 512 bytes, 511 characters still fit beside the terminator; 512 take the second
// pass. A formatting error returns the raw format string.
std::string format(const char* fmt, va_list ap)
{
    va_list copy;
    va_copy(copy, ap);
    char small[512];
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return fmt;
    if (size_t(n) < sizeof small) return std::string(small, size_t(n));
    std::string big(size_t(n) + 1, '\0');
    std::vsnprintf(&big[0], big.size(), fmt, ap);
    big.resize(size_t(n));
    return big;
}
}  // namespace

void log(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    emit(format(fmt, ap), false);
    va_end(ap);
}

void logFailure(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    emit(format(fmt, ap), true);
    va_end(ap);
}

void setLogToTerminal(bool everyLine) { output().everyLineToTerminal = everyLine; }

// Closes the previous file first, and an empty path just stops file logging. Opening with "w"
// empties an existing file. On failure no file is set, so the message goes to the sink or stderr.
bool setLogFile(const std::string& path)
{
    Output& out = output();
    if (out.file) std::fclose(out.file);
    out.file = nullptr;
    if (path.empty()) return true;
    out.file = std::fopen(path.c_str(), "w");
    if (!out.file) logFailure("cannot write the log \"%s\": %s", path.c_str(), std::strerror(errno));
    return out.file != nullptr;
}

void setLogSink(LogSink s) { sink() = std::move(s); }

void softAssert(const char* message, const char* file, const char* function, int line)
{
    log("Assert failed: %s", message ? message : "");
    log("%s function:%s line:%d", file ? file : "", function ? function : "", line);
}

void hardAssert(const char* expression, const char* file, const char* function, int line)
{
    logFailure("%s:%d: %s: Assertion `%s' failed.", file ? file : "", line, function ? function : "",
               expression ? expression : "");
    std::abort();
}

}  // namespace eng
