// The host's game in a benchmark: started the host's way in a process of its own (the game's
// singletons cannot be put back to their start), fed a replay's touches, stepped frame by frame.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "InputScript.h"
#include "engine/Backend.h"

namespace bench {

using Clock = std::chrono::steady_clock;

double microsSince(Clock::time_point t0);
double median(std::vector<double> v);

// Runs fn in a child process; fn fills the doubles the parent gets back. Empty on failure.
template <class Fn>
std::vector<double> inChild(Fn fn)
{
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid < 0) return {};
    if (pid == 0) {
        close(fds[0]);
        std::vector<double> out = fn();
        const char* p = reinterpret_cast<const char*>(out.data());
        size_t left = out.size() * sizeof(double);
        while (left > 0) {
            const ssize_t n = write(fds[1], p, left);
            if (n <= 0) break;
            p += n;
            left -= size_t(n);
        }
        _exit(0);  // the game's statics are never destroyed, as on the phone
    }
    close(fds[1]);
    std::vector<char> bytes;
    char buf[65536];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) bytes.insert(bytes.end(), buf, buf + n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    std::vector<double> out(bytes.size() / sizeof(double));
    std::copy(bytes.begin(), bytes.begin() + long(out.size() * sizeof(double)), reinterpret_cast<char*>(out.data()));
    return out;
}

// What one frame did.
struct FrameInfo {
    double micros = 0;
    int screen = 0;
    bool screenBuilt = false;  // a screen was made in this frame (pictures decoded)
    bool newText = false;      // a text not drawn in any earlier frame (only while recording)
};

struct RunOptions {
    int level = 0;              // the loading screen of this level; -1 for the first screen
    std::string script;         // an input script of the host's form, or none
    std::vector<uint8_t> save;  // the saved progress to start with, or none
};

// The player of the end-to-end level runs: past the tutorial, level 0 open.
std::vector<uint8_t> playerSave();

class GameRun {
public:
    explicit GameRun(const RunOptions& o);

    bool ok() const { return backend != nullptr && (m_wantScript.empty() || !m_script.empty()); }
    int frame() const { return m_frame; }

    // One frame as the host runs it; the returned time covers the frame's drawing only (the
    // game's logic and paint). With texts, a label never drawn before marks the frame.
    FrameInfo step(bool rasterize);
    // Remembers the labels of the recorded frames that follow, to mark frames of new texts.
    void watchTexts(bool on);

    std::unique_ptr<eng::Backend> backend;

private:
    void deliver(const host::InputEvent& e);

    std::string m_saveDir;
    std::string m_wantScript;
    std::vector<host::InputEvent> m_script;
    size_t m_next = 0;
    int m_frame = 0;
    bool m_watchTexts = false;
    std::map<std::string, int> m_texts;
    std::map<int, std::pair<float, float>> m_last;
};

}  // namespace bench
