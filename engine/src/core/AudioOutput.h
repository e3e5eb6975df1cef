// Where the audio engine's sound goes: the SDL_mixer device (sdl/SdlAudio.cpp) or nowhere
// (null/NullAudio.cpp). The audio engine keeps what it was asked for and calls an output only
// while the output is open.
#pragma once

#include <memory>
#include <string>

namespace eng {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Starts the device at the given volumes (0..1); false, with a log line, when there is none.
    virtual bool open(float musicVolume, float effectsVolume) = 0;
    // Frees every track and effect and stops the device.
    virtual void close() = 0;

    virtual void preloadMusic(const std::string& path) = 0;
    // False when the track cannot be played.
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    // Stops the track last played and frees its data.
    virtual void releaseMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void rewindMusic() = 0;
    // Playing and not paused.
    virtual bool musicPlaying() const = 0;
    virtual void setMusicVolume(float v) = 0;

    virtual void preloadEffect(const std::string& path) = 0;
    // A handle of the playing effect; 0 when nothing plays.
    virtual unsigned playEffect(const std::string& path) = 0;
    virtual void stopEffect(unsigned handle) = 0;
    virtual void pauseEffect(unsigned handle) = 0;
    virtual void resumeEffect(unsigned handle) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float v) = 0;
};

std::unique_ptr<AudioOutput> makeSdlAudio();
std::unique_ptr<AudioOutput> makeNullAudio();

}  // namespace eng
