// Sound on SDL2_mixer: 16 effect channels, one music track at a time.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "core/AudioOutput.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace eng {

namespace {

// Maps 0 to 1 onto the mixer's 0 to 128, rounded to nearest: 0.3 gives 38.
int mixVolume(float v) { return int(std::lround(v * MIX_MAX_VOLUME)); }

// Loads tracks and effects on first use and keeps them by path until they are released or the
// device closes. Callers get a handle for each effect played, not its channel, because channels
// are reused: if handle 5 played on channel 3 and handle 9 has since taken that channel, stopping
// 5 finds nothing and leaves 9 playing.
class SdlAudio : public AudioOutput {
public:
    bool open(float musicVolume, float effectsVolume) override
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            logFailure("no audio device (%s): sound is off", SDL_GetError());
            return false;
        }
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            logFailure("no audio device (%s): sound is off", Mix_GetError());
            // Undoes the init above, so that a failed open leaves the audio subsystem as it found
            // it.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(16);
        // One slot per mixer channel; the size must match the number allocated.
        m_channelHandle.assign(16, 0);
        m_device = true;
        Mix_VolumeMusic(mixVolume(musicVolume));
        // Channel -1 stands for all channels that exist, so this follows the allocation.
        Mix_Volume(-1, mixVolume(effectsVolume));
        return true;
    }

    void close() override
    {
        // Makes a close without an open device, or a second close, do nothing.
        if (!m_device) return;
        // Playback stops before the sounds are freed, and they are freed while the device is still
        // open.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& kv : m_music) Mix_FreeMusic(kv.second);
        m_music.clear();
        m_current.clear();
        for (auto& kv : m_effects) Mix_FreeChunk(kv.second);
        m_effects.clear();
        m_channelHandle.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_device = false;
    }

    void preloadMusic(const std::string& path) override { track(path); }

    bool playMusic(const std::string& path, bool loop) override
    {
        Mix_Music* m = track(path);
        if (!m) return false;
        // Set before playing, so that releaseMusic can free the track even if it would not start.
        m_current = path;
        // For music the number counts plays, so 1 is once through and -1 is without end.
        if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) {
            log("cannot play music \"%s\": %s", path.c_str(), Mix_GetError());
            return false;
        }
        return true;
    }

    void stopMusic() override { Mix_HaltMusic(); }

    void releaseMusic() override
    {
        // Frees only the track last played; others that were preloaded stay. A second call finds
        // no entry and returns.
        auto it = m_music.find(m_current);
        if (it == m_music.end()) return;
        Mix_HaltMusic();
        Mix_FreeMusic(it->second);
        m_music.erase(it);
    }

    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }

    void rewindMusic() override
    {
        if (Mix_PlayingMusic()) Mix_RewindMusic();
    }

    // The mixer still reports paused music as playing, hence the second test.
    bool musicPlaying() const override { return Mix_PlayingMusic() && !Mix_PausedMusic(); }
    void setMusicVolume(float v) override { Mix_VolumeMusic(mixVolume(v)); }

    void preloadEffect(const std::string& path) override { chunk(path); }

    unsigned playEffect(const std::string& path) override
    {
        Mix_Chunk* c = chunk(path);
        if (!c) return 0;
        // Here the number counts repeats, so 0 plays the effect once, on the first free channel.
        int ch = Mix_PlayChannel(-1, c, 0);
        if (ch < 0 || size_t(ch) >= m_channelHandle.size()) return 0;  // every channel busy
        unsigned h = m_nextHandle++;
        // When the counter wraps round it skips 0, which means "not played" to callers and "no
        // handle" in the channel table.
        if (m_nextHandle == 0) m_nextHandle = 1;
        m_channelHandle[size_t(ch)] = h;
        return h;
    }

    void stopEffect(unsigned handle) override
    {
        int ch = channelOf(handle);
        if (ch < 0) return;
        Mix_HaltChannel(ch);
        // Forgetting the handle makes later calls with it do nothing.
        m_channelHandle[size_t(ch)] = 0;
    }

    void pauseEffect(unsigned handle) override
    {
        int ch = channelOf(handle);
        if (ch >= 0) Mix_Pause(ch);
    }

    void resumeEffect(unsigned handle) override
    {
        int ch = channelOf(handle);
        if (ch >= 0) Mix_Resume(ch);
    }

    void stopAllEffects() override
    {
        Mix_HaltChannel(-1);
        std::fill(m_channelHandle.begin(), m_channelHandle.end(), 0u);
    }

    void setEffectsVolume(float v) override { Mix_Volume(-1, mixVolume(v)); }

private:
    Mix_Chunk* chunk(const std::string& path)
    {
        // Each file is loaded once. A failure is not stored, so the next request tries the file
        // again and logs again.
        auto it = m_effects.find(path);
        if (it != m_effects.end()) return it->second;
        Mix_Chunk* c = Mix_LoadWAV(Files::shared().fullPath(path).c_str());
        if (!c) {
            log("cannot load effect \"%s\": %s", path.c_str(), Mix_GetError());
            return nullptr;
        }
        m_effects[path] = c;
        return c;
    }

    Mix_Music* track(const std::string& path)
    {
        auto it = m_music.find(path);
        if (it != m_music.end()) return it->second;
        Mix_Music* m = Mix_LoadMUS(Files::shared().fullPath(path).c_str());
        if (!m) {
            log("cannot load music \"%s\": %s", path.c_str(), Mix_GetError());
            return nullptr;
        }
        m_music[path] = m;
        return m;
    }

    int channelOf(unsigned h) const
    {
        // Handle 0 would match the first unused channel, so it is turned away before the search.
        // Callers must test for -1, which the mixer would take to mean every channel.
        if (h == 0) return -1;
        for (size_t i = 0; i < m_channelHandle.size(); ++i)
            if (m_channelHandle[i] == h) return int(i);
        return -1;
    }

    bool m_device = false;
    std::map<std::string, Mix_Music*> m_music;  // preloaded or played tracks by path
    std::string m_current;                      // the track last played
    std::map<std::string, Mix_Chunk*> m_effects;
    // An effect that ends by itself leaves its handle here until the channel is used again or all
    // effects are stopped.
    std::vector<unsigned> m_channelHandle;  // handle playing on each channel, 0 when none
    unsigned m_nextHandle = 1;
};

}  // namespace

std::unique_ptr<AudioOutput> makeSdlAudio() { return std::make_unique<SdlAudio>(); }

}  // namespace eng
