// Music and sound effects by sound id, on the engine's audio engine.
#pragma once

#include <cstdint>
#include <string>

namespace eng {
class AudioEngine;
}

namespace TARN {

enum SoundId {
    SND_NONE = 0,
    SND_OK = 1,
    SND_CANCEL = 2,
    SND_BKG_01 = 3,
    SND_BKG_02,
    SND_BKG_03,
    SND_BKG_04,
    SND_BKG_05,
    SND_BKG_06,
    SND_BKG_07,
    SND_BKG_08,
    SND_BKG_09,
    SND_BKG_10,
    SND_BKG_11,
    SND_BKG_12 = 14,
    SND_UI = 15,
    SND_OK_16 = 16,
    SND_OK_17,
    SND_OK_18,
    SND_OK_19,
    SND_OK_20,
    SND_OK_21 = 21,
    SND_DIE_01 = 22,
    SND_DIE_02,
    SND_DIE_03,
    SND_DIE_04,
    SND_DIE_05 = 26,
    SND_HP = 27,
    SND_HP_LOW = 28,
    SND_FAILED = 29,
    SND_ITEM = 30,
    SND_INVINCIBLE = 31,
    SND_CLEAR_SCREEN = 32,
    SND_SHIELD = 33,
    SND_SPECIAL = 34,
    SND_CRYSTAL_1 = 35,
    SND_LASER = 36,
    SND_CRYSTAL_3 = 37,
    SND_CRYSTAL_4,
    SND_CRYSTAL_5 = 39,
    SND_WIN = 40,
    SND_BULLET_1 = 41,
    SND_BULLET_2,
    SND_BULLET_3 = 43,
    SND_WARNING = 44,
    SND_BOSS_1 = 45,
    SND_BOSS_2,
    SND_BOSS_3,
    SND_BOSS_4 = 48,
};

class SoundPlayer {
public:
    static constexpr int kSoundCount = 49;

    struct SoundEntry {
        int32_t id;
        char name[128];
    };

    static SoundPlayer* getInstance();

    // Null for an id without a file (0, or outside the table).
    const char* getSoundNameByID(int id) const;

    void loadBkMusic(int id);
    void playBkMusic(int id);
    void puaseBkMusic();
    void resumeBkMusic();
    void rewindBkMusic();
    void stopBkMusic(bool releaseData);
    bool willPlayBkMusic() const;
    bool isBkMusicPlaying() const;
    float getBkMusicVolume() const;
    void setBkmusicVolume(float v);
    float getEffSoundVolume() const;
    void setEffSoundVolume(float v);

    void loadEffSound(int id);
    // 0 when nothing played; the last handle is then kept.
    unsigned playEffSound(int id);
    void stopEffSound();
    void puaseEffSound();
    void resumeEffSound();
    void stopAllEffSound();
    void puaseAllEffSound();
    void release();

    const std::string& lastPath() const { return m_path; }
    unsigned lastEffectHandle() const { return m_lastEffect; }

    static SoundPlayer* instance;

private:
    SoundPlayer();
    ~SoundPlayer() = default;
    // Builds "music/" + name into m_path; false for an id without a file.
    bool buildPath(int id);
    eng::AudioEngine& audio() const;

    std::string m_path;
    SoundEntry m_sounds[kSoundCount];
    unsigned m_lastEffect = 0;
};

}  // namespace TARN
