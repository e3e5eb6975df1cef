/*
 * The sink appends to m_lines through this, so the destructor must remove it; count gives matching
 * lines, not occurrences within them.
 */
#include "LogCapture.h"

#include "engine/Log.h"

namespace testsupport {

LogCapture::LogCapture()
{
    eng::setLogSink([this](const std::string& line) { m_lines.push_back(line); });
}

LogCapture::~LogCapture() { eng::setLogSink(nullptr); }

int LogCapture::count(const std::string& text) const
{
    int n = 0;
    for (const auto& l : m_lines)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace testsupport
