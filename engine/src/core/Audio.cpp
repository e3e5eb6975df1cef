#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"

namespace eng {

struct AudioEngine::Impl {
    bool tried = false;
    bool device = false;
    std::map<std::string, Mix_Music*> music;  // preloaded or played tracks by path
    std::string current;                       // the track last played
    std::map<std::string, Mix_Chunk*> effects;
    std::vector<unsigned> channelHandle;  // handle playing on each channel, 0 when none
    unsigned nextHandle = 1;

    void freeAll()
    {
        if (!device) return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& kv : music) Mix_FreeMusic(kv.second);
        music.clear();
        current.clear();
        for (auto& kv : effects) Mix_FreeChunk(kv.second);
        effects.clear();
        channelHandle.clear();
    }

    Mix_Chunk* chunk(const std::string& path)
    {
        auto it = effects.find(path);
        if (it != effects.end()) return it->second;
        Mix_Chunk* c = Mix_LoadWAV(Files::shared().fullPath(path).c_str());
        if (!c) {
            log("cannot load effect \"%s\": %s", path.c_str(), Mix_GetError());
            return nullptr;
        }
        effects[path] = c;
        return c;
    }

    Mix_Music* track(const std::string& path)
    {
        auto it = music.find(path);
        if (it != music.end()) return it->second;
        Mix_Music* m = Mix_LoadMUS(Files::shared().fullPath(path).c_str());
        if (!m) {
            log("cannot load music \"%s\": %s", path.c_str(), Mix_GetError());
            return nullptr;
        }
        music[path] = m;
        return m;
    }

    void releaseCurrent()
    {
        auto it = music.find(current);
        if (it == music.end()) return;
        Mix_HaltMusic();
        Mix_FreeMusic(it->second);
        music.erase(it);
    }
};

AudioEngine& AudioEngine::shared()
{
    static AudioEngine a;
    return a;
}

AudioEngine::AudioEngine() : m_impl(new Impl) {}

bool AudioEngine::open()
{
    Impl& d = *m_impl;
    if (d.tried) return d.device;
    d.tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logFailure("no audio device (%s): sound is off", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        logFailure("no audio device (%s): sound is off", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(16);
    d.channelHandle.assign(16, 0);
    d.device = true;
    Mix_VolumeMusic(int(std::lround(m_musicVolume * MIX_MAX_VOLUME)));
    Mix_Volume(-1, int(std::lround(m_effectsVolume * MIX_MAX_VOLUME)));
    return true;
}

bool AudioEngine::hasDevice() const
{
    return m_impl->device;
}

void AudioEngine::end()
{
    Impl& d = *m_impl;
    if (d.device) {
        d.freeAll();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    d.device = false;
    d.tried = true;  // stays closed until open() is asked for again
    m_musicPlaying = m_musicPaused = false;
}

void AudioEngine::reopen()
{
    end();
    m_impl->tried = false;
    open();
}

void AudioEngine::preloadBackgroundMusic(const std::string& path)
{
    if (!open()) return;
    m_impl->track(path);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    m_music = path;
    m_musicPlaying = true;
    m_musicPaused = false;
    if (!open()) return;
    Mix_Music* m = m_impl->track(path);
    if (!m) {
        m_musicPlaying = false;
        return;
    }
    m_impl->current = path;
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) {
        log("cannot play music \"%s\": %s", path.c_str(), Mix_GetError());
        m_musicPlaying = false;
    }
}

void AudioEngine::stopBackgroundMusic()
{
    m_musicPlaying = m_musicPaused = false;
    if (!open()) return;
    Mix_HaltMusic();
}

void AudioEngine::stopBackgroundMusic(bool releaseData)
{
    stopBackgroundMusic();
    if (releaseData && m_impl->device) m_impl->releaseCurrent();
}

void AudioEngine::pauseBackgroundMusic()
{
    if (m_musicPlaying) m_musicPaused = true;
    if (!open()) return;
    Mix_PauseMusic();
}

void AudioEngine::resumeBackgroundMusic()
{
    m_musicPaused = false;
    if (!open()) return;
    Mix_ResumeMusic();
}

void AudioEngine::rewindBackgroundMusic()
{
    if (!open()) return;
    if (Mix_PlayingMusic()) Mix_RewindMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    if (m_impl->device) return Mix_PlayingMusic() && !Mix_PausedMusic();
    return m_musicPlaying && !m_musicPaused;
}

float AudioEngine::getBackgroundMusicVolume() const
{
    return m_musicVolume;
}

void AudioEngine::setBackgroundMusicVolume(float v)
{
    m_musicVolume = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    if (!open()) return;
    Mix_VolumeMusic(int(std::lround(m_musicVolume * MIX_MAX_VOLUME)));
}

void AudioEngine::preloadEffect(const std::string& path)
{
    if (!open()) return;
    m_impl->chunk(path);
}

unsigned AudioEngine::playEffect(const std::string& path)
{
    m_lastEffect = path;
    ++m_effectsPlayed;
    if (!open()) return 0;
    Impl& d = *m_impl;
    Mix_Chunk* c = d.chunk(path);
    if (!c) return 0;
    int ch = Mix_PlayChannel(-1, c, 0);
    if (ch < 0 || size_t(ch) >= d.channelHandle.size()) return 0;  // every channel busy
    unsigned h = d.nextHandle++;
    if (d.nextHandle == 0) d.nextHandle = 1;
    d.channelHandle[size_t(ch)] = h;
    return h;
}

namespace {
int channelOf(const std::vector<unsigned>& handles, unsigned h)
{
    if (h == 0) return -1;
    for (size_t i = 0; i < handles.size(); ++i)
        if (handles[i] == h) return int(i);
    return -1;
}
}  // namespace

void AudioEngine::stopEffect(unsigned handle)
{
    if (!open()) return;
    int ch = channelOf(m_impl->channelHandle, handle);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    m_impl->channelHandle[size_t(ch)] = 0;
}

void AudioEngine::pauseEffect(unsigned handle)
{
    if (!open()) return;
    int ch = channelOf(m_impl->channelHandle, handle);
    if (ch >= 0) Mix_Pause(ch);
}

void AudioEngine::resumeEffect(unsigned handle)
{
    if (!open()) return;
    int ch = channelOf(m_impl->channelHandle, handle);
    if (ch >= 0) Mix_Resume(ch);
}

void AudioEngine::stopAllEffects()
{
    if (!open()) return;
    Mix_HaltChannel(-1);
    std::fill(m_impl->channelHandle.begin(), m_impl->channelHandle.end(), 0u);
}

float AudioEngine::getEffectsVolume() const
{
    return m_effectsVolume;
}

void AudioEngine::setEffectsVolume(float v)
{
    m_effectsVolume = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    if (!open()) return;
    Mix_Volume(-1, int(std::lround(m_effectsVolume * MIX_MAX_VOLUME)));
}

}  // namespace eng
