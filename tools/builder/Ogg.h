// Ogg Vorbis files made from generated tones: a WAV is written to a folder of its own and handed
// to oggenc.
#pragma once

#include <string>
#include <vector>

namespace pack {

struct Tone {
    std::vector<float> notes;  // Hz, one after another; 0 is a rest
    float noteSeconds = 0.25f;
    float volume = 0.4f;  // 0..1
    int serial = 1;       // Ogg stream serial: fixed, so the pack repeats byte for byte
};

// 16-bit mono WAV bytes at 22050 Hz: sine notes with short fades so they do not click.
std::vector<unsigned char> toneWav(const Tone& tone);

// The Ogg file's bytes; empty, with a message, when oggenc is missing or fails.
std::vector<unsigned char> encodeToneOgg(const Tone& tone);

}  // namespace pack
