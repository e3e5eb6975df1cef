// Answers of the desktop host where the phone's platform layer would answer.
#pragma once

#include <string>

namespace eng {

struct HostPlatform {
    static HostPlatform& shared();
    bool musicEnabled = true;  // false with --mute
    int lastOpenedUrl = -1;    // page number of the last open-url call
    int openUrlCalls = 0;
    // Set by the game each time it builds a screen; the host's --trace prints them.
    int currentScreen = 0;
    unsigned screensBuilt = 0;
    // The text appended to the stored settings' signature input. A deployment sets its own
    // (the host reads VORNHOLD_RECORD_SEAL); this default keeps earlier records readable.
    std::string recordSeal = "Vh7q-tarn-2611";
};

}  // namespace eng
