// Collects engine log lines while it lives; the log goes back to stderr afterwards.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    // Lines that contain the text.
    int count(const std::string& text) const;
    bool contains(const std::string& text) const { return count(text) > 0; }
    void clear() { m_lines.clear(); }

private:
    std::vector<std::string> m_lines;
};

}  // namespace testsupport
