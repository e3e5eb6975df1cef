#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {
LogSink& sink()
{
    static LogSink s;
    return s;
}

void emit(const std::string& line)
{
    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "vornhold: %s\n", line.c_str());
        std::fflush(stderr);
    }
}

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
    std::string line = format(fmt, ap);
    va_end(ap);
    emit(line);
}

void setLogSink(LogSink s)
{
    sink() = std::move(s);
}

void softAssert(const char* message, const char* file, const char* function, int line)
{
    log("Assert failed: %s", message ? message : "");
    log("%s function:%s line:%d", file ? file : "", function ? function : "", line);
}

void hardAssert(const char* expression, const char* file, const char* function, int line)
{
    log("%s:%d: %s: Assertion `%s' failed.", file ? file : "", line, function ? function : "",
        expression ? expression : "");
    std::abort();
}

}  // namespace eng
