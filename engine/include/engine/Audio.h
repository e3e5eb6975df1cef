// Background music and sound effects. The backend picks where they go: a window plays them on
// the audio device (SDL2_mixer), headless runs have null audio. With null audio or no device
// every call only keeps what it was asked (one log line when the device is missing).
#pragma once

#include <memory>
#include <string>

namespace eng {

class AudioOutput;

class AudioEngine {
public:
    static AudioEngine& shared();

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop);
    void stopBackgroundMusic();
    void stopBackgroundMusic(bool releaseData);  // true also frees the track's data
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    float getBackgroundMusicVolume() const;
    void setBackgroundMusicVolume(float v);  // 0..1

    void preloadEffect(const std::string& path);
    unsigned playEffect(const std::string& path);  // 0 when nothing played
    void stopEffect(unsigned handle);
    void pauseEffect(unsigned handle);
    void resumeEffect(unsigned handle);
    void stopAllEffects();
    float getEffectsVolume() const;
    void setEffectsVolume(float v);

    // Frees everything; later calls do nothing until the engine is opened again.
    void end();
    // Opens the output on first use (every call does this); false with null audio or no device.
    bool open();
    // end(), then tries the output again (tests switch SDL_AUDIODRIVER in between).
    void reopen();

    // What the engine was last asked to do, for tests (works without a device).
    const std::string& currentMusic() const { return m_music; }
    const std::string& lastEffect() const { return m_lastEffect; }
    int effectsPlayed() const { return m_effectsPlayed; }
    bool hasDevice() const;

private:
    AudioEngine();
    ~AudioEngine();
    friend void useAudioDevice(bool device);

    std::unique_ptr<AudioOutput> m_output;  // null audio until a backend picks the device
    bool m_onDevice = false;
    bool m_tried = false;   // open() was asked since the output was last picked or reopened
    bool m_device = false;  // the output is open
    std::string m_music, m_lastEffect;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    float m_musicVolume = 1, m_effectsVolume = 1;
    int m_effectsPlayed = 0;
};

}  // namespace eng
