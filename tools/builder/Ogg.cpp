/*
 * Synthesises a row of notes as a WAV file in memory and has the external oggenc program turn it
 * into Ogg Vorbis. encodeToneOgg passes the data through a temporary folder, since oggenc is run
 * on files, and returns an empty vector on failure.
 */
#include "builder/Ogg.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "builder/ByteWriter.h"

namespace pack {

namespace {
const int kRate = 22050;

// Runs a program without a shell; true when it exits 0.
bool run(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    // The pointers refer to argv's own strings, which must live until execvp; the null added after
    // them ends the list.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // Returns only on failure. _exit then leaves the child without flushing stdio buffers
        // copied from the parent, and 127 makes run return false.
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

std::vector<unsigned char> toneWav(const Tone& tone)
{
    const int perNote = std::max(1, int(tone.noteSeconds * kRate));
    // Each note ramps up from and down to silence to avoid clicks. A half-second note has 11025
    // samples and a fade of 220, about 10 ms; very short notes use a quarter of their length.
    const int fade = std::min(perNote / 4, kRate / 100);
    std::vector<int16_t> s;
    for (float f : tone.notes) {
        for (int i = 0; i < perNote; ++i) {
            float env = 1;
            if (fade > 0) env = std::min({1.0f, float(i) / float(fade), float(perNote - 1 - i) / float(fade)});
            // A frequency of 0 or less is a rest of the same length.
            float v = f > 0 ? std::sin(2.0f * 3.14159265f * f * float(i) / float(kRate)) : 0.0f;
            s.push_back(int16_t(std::lround(v * env * tone.volume * 32767.0f)));
        }
    }
    ByteWriter w(false);  // RIFF is little-endian
    uint32_t dataBytes = uint32_t(s.size() * 2);
    w.raw("RIFF");
    // The 36 bytes are "WAVE" (4), the format chunk (24) and the data chunk's header (8).
    w.u32(36 + dataBytes);
    w.raw("WAVEfmt ");
    w.u32(16);
    w.u16(1);  // PCM
    w.u16(1);  // mono
    w.u32(kRate);
    w.u32(kRate * 2);
    w.u16(2);
    w.u16(16);
    w.raw("data");
    w.u32(dataBytes);
    for (int16_t v : s) w.i16(v);
    return w.data();
}

std::vector<unsigned char> encodeToneOgg(const Tone& tone)
{
    std::error_code ec;
    std::string folder = (std::filesystem::temp_directory_path(ec) / "vornpack-ogg-XXXXXX").string();
    // mkdtemp replaces the X's in place, so folder holds the real name afterwards.
    if (ec || !mkdtemp(folder.data())) {
        std::fprintf(stderr, "vornpack: no temporary folder for oggenc\n");
        return {};
    }
    const std::string wav = folder + "/tone.wav", ogg = folder + "/tone.ogg";
    std::vector<unsigned char> bytes;
    // A given serial replaces oggenc's random one, so it does not vary the output between runs.
    if (writeFile(wav, toneWav(tone)) &&
        run({"oggenc", "-Q", "-q", "0", "--serial", std::to_string(tone.serial), "-o", ogg, wav})) {
        std::ifstream in(ogg, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::remove_all(folder, ec);
    if (bytes.empty()) std::fprintf(stderr, "vornpack: oggenc failed (is vorbis-tools installed?)\n");
    return bytes;
}

}  // namespace pack
