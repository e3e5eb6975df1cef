// Start-up as a player meets it: the host program started in a window (SDL's dummy video
// driver unless SDL_VIDEODRIVER names another) on the logo and the main menu, a returning
// player's progress saved, timed from outside.
//
//   BM_StartToFirstFrame  from starting the program to the end of its first frame (the host's
//                         trace line of frame 1), loading of the program and its library included
//   BM_MenuOnlyPeakMemory the program's peak resident memory (MB) over the logo and 30 frames
//                         of the main menu; reported as a counter, the time is the run's
//
// The frame that saves the progress belongs here too, once it is measured.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "GameRun.h"

namespace {

struct HostStart {
    bool ok = false;
    double firstFrameMs = 0;  // from fork to the trace line of frame 1
    double peakMb = 0;
};

HostStart startHost(int frames)
{
    HostStart r;
    char dir[] = "/tmp/vornhold-start-XXXXXX";
    if (!mkdtemp(dir)) return r;
    const std::vector<uint8_t> save = bench::playerSave();
    if (FILE* f = std::fopen((std::string(dir) + "/vornhold").c_str(), "wb")) {
        std::fwrite(save.data(), 1, save.size(), f);
        std::fclose(f);
    }
    int fds[2];
    if (pipe(fds) != 0) return r;
    const std::string count = std::to_string(frames);
    const bench::Clock::time_point t0 = bench::Clock::now();
    const pid_t pid = fork();
    if (pid < 0) return r;
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], 1);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 2);
        setenv("SDL_VIDEODRIVER", getenv("SDL_VIDEODRIVER") ? getenv("SDL_VIDEODRIVER") : "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(VORNHOLD_HOST, VORNHOLD_HOST, "--data", VORNHOLD_PACK_DIR, "--save-dir", dir, "--switches", "10000000000",
              "--trace", "--frames", count.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
        out.append(buf, size_t(n));
        if (r.firstFrameMs == 0 && out.find("frame 1 screen") != std::string::npos)
            r.firstFrameMs = bench::microsSince(t0) / 1000;
    }
    close(fds[0]);
    int status = 0;
    struct rusage use {};
    wait4(pid, &status, 0, &use);
    r.peakMb = double(use.ru_maxrss) / 1024;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && r.firstFrameMs > 0;
    std::remove((std::string(dir) + "/vornhold").c_str());
    rmdir(dir);
    return r;
}

void BM_StartToFirstFrame(benchmark::State& state)
{
    std::vector<double> peak;
    for (auto _ : state) {
        const HostStart r = startHost(1);
        if (!r.ok) {
            state.SkipWithError("the program did not start");
            return;
        }
        peak.push_back(r.peakMb);
        state.SetIterationTime(r.firstFrameMs / 1000);
    }
    state.counters["peak_mb"] = bench::median(peak);
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

void BM_MenuOnlyPeakMemory(benchmark::State& state)
{
    std::vector<double> peak;
    for (auto _ : state) {
        const bench::Clock::time_point t0 = bench::Clock::now();
        const HostStart r = startHost(152);  // the logo's 121 frames, then the menu
        if (!r.ok) {
            state.SkipWithError("the program did not start");
            return;
        }
        peak.push_back(r.peakMb);
        state.SetIterationTime(bench::microsSince(t0) / 1e6);
    }
    state.counters["peak_mb"] = bench::median(peak);
    state.counters["peak_mb_max"] = *std::max_element(peak.begin(), peak.end());
}
BENCHMARK(BM_MenuOnlyPeakMemory)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
