// Answers of the desktop host where the phone's platform layer would answer.
#pragma once

namespace eng {

struct HostPlatform {
    static HostPlatform& shared();
    bool musicEnabled = true;  // false with --mute
    int lastOpenedUrl = -1;    // page number of the last open-url call
    int openUrlCalls = 0;
};

}  // namespace eng
