/*
 * Keeps what the game asked of audio (volumes, music flags, last effect) and passes it on to one
 * AudioOutput, which useAudioDevice() swaps between SDL and null. Requests go through open(),
 * which tries the output once and then answers from the remembered result, so the first request
 * can start the device. State is recorded before the output is asked, so queries still have an
 * answer when no device opened. After end(), requests are only recorded until reopen() or a change
 * of output clears m_tried.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <cmath>

#include "core/AudioOutput.h"
#include "engine/Backend.h"

namespace eng {

AudioEngine& AudioEngine::shared()
{
    static AudioEngine a;
    return a;
}

AudioEngine::AudioEngine() : m_output(makeNullAudio()) {}

AudioEngine::~AudioEngine() = default;

void useAudioDevice(bool device)
{
    AudioEngine& a = AudioEngine::shared();
    // Asking for the same kind again leaves the running output and its music alone.
    if (a.m_onDevice == device) return;
    // Closes the old output before the assignment destroys it. end() also sets m_tried, which is
    // cleared below so that the next open() tries the new output.
    a.end();
    a.m_output = device ? makeSdlAudio() : makeNullAudio();
    a.m_onDevice = device;
    a.m_tried = false;
}

bool AudioEngine::open()
{
    if (m_tried) return m_device;
    m_tried = true;
    m_device = m_output->open(m_musicVolume, m_effectsVolume);
    return m_device;
}

bool AudioEngine::hasDevice() const { return m_device; }

void AudioEngine::end()
{
    if (m_device) m_output->close();
    m_device = false;
    m_tried = true;  // stays closed until open() is asked for again
    m_musicPlaying = m_musicPaused = false;
}

void AudioEngine::reopen()
{
    end();
    m_tried = false;
    open();
}

void AudioEngine::preloadBackgroundMusic(const std::string& path)
{
    if (open()) m_output->preloadMusic(path);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    m_music = path;
    m_musicPlaying = true;
    m_musicPaused = false;
    // Without a device the music still counts as playing; only an open device that refuses the
    // track clears the flag.
    if (open() && !m_output->playMusic(path, loop)) m_musicPlaying = false;
}

void AudioEngine::stopBackgroundMusic()
{
    m_musicPlaying = m_musicPaused = false;
    if (open()) m_output->stopMusic();
}

void AudioEngine::stopBackgroundMusic(bool releaseData)
{
    stopBackgroundMusic();
    // m_device is enough here, since stopBackgroundMusic() has just gone through open().
    if (releaseData && m_device) m_output->releaseMusic();
}

void AudioEngine::pauseBackgroundMusic()
{
    if (m_musicPlaying) m_musicPaused = true;
    if (open()) m_output->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic()
{
    m_musicPaused = false;
    if (open()) m_output->resumeMusic();
}

void AudioEngine::rewindBackgroundMusic()
{
    if (open()) m_output->rewindMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    if (m_device) return m_output->musicPlaying();
    // Without a device a track that does not loop never ends by itself: it counts as playing until
    // it is stopped or paused.
    return m_musicPlaying && !m_musicPaused;
}

float AudioEngine::getBackgroundMusicVolume() const { return m_musicVolume; }

void AudioEngine::setBackgroundMusicVolume(float v)
{
    // clamp() alone would let a NaN through, so anything not finite becomes 0; 1.5 becomes 1.
    m_musicVolume = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    if (open()) m_output->setMusicVolume(m_musicVolume);
}

void AudioEngine::preloadEffect(const std::string& path)
{
    if (open()) m_output->preloadEffect(path);
}

unsigned AudioEngine::playEffect(const std::string& path)
{
    m_lastEffect = path;
    ++m_effectsPlayed;
    return open() ? m_output->playEffect(path) : 0;
}

void AudioEngine::stopEffect(unsigned handle)
{
    if (open()) m_output->stopEffect(handle);
}

void AudioEngine::pauseEffect(unsigned handle)
{
    if (open()) m_output->pauseEffect(handle);
}

void AudioEngine::resumeEffect(unsigned handle)
{
    if (open()) m_output->resumeEffect(handle);
}

void AudioEngine::stopAllEffects()
{
    if (open()) m_output->stopAllEffects();
}

float AudioEngine::getEffectsVolume() const { return m_effectsVolume; }

void AudioEngine::setEffectsVolume(float v)
{
    m_effectsVolume = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    if (open()) m_output->setEffectsVolume(m_effectsVolume);
}

}  // namespace eng
