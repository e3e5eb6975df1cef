/*
 * Maps numeric sound ids to file names and plays them through the shared audio engine as
 * background music or effects. The constructor fills the table m_sounds; each load or play call
 * then has buildPath turn an id into a path in m_path, and does nothing more with an id that has
 * no name. Only the handle of the latest effect is kept, in m_lastEffect, so the calls for a
 * single effect reach that one alone.
 */
#include "SoundPlayer.h"

#include <cstdio>
#include <cstring>

#include "engine/Audio.h"

namespace TARN {

// Made when the library is loaded, before anything else of the game runs. The audio engine
// itself is only reached on first use, so loading the library opens no device.
SoundPlayer* SoundPlayer::instance = new SoundPlayer();

namespace {

// Passing the name through "%s" keeps any percent sign in it literal, and snprintf cuts a name
// that is too long and still terminates it.
void setName(SoundPlayer::SoundEntry& e, const char* name) { std::snprintf(e.name, sizeof e.name, "%s", name); }

}  // namespace

SoundPlayer::SoundPlayer()
{
    // Clearing first leaves an empty name in any entry not named below, which getSoundNameByID
    // reports as null.
    std::memset(m_sounds, 0, sizeof m_sounds);
    for (int i = 0; i < kSoundCount; ++i) m_sounds[i].id = i;
    char buf[32];
    setName(m_sounds[SND_OK], "zq_ok.ogg");
    setName(m_sounds[SND_CANCEL], "zq_canel.ogg");
    // The file number is computed from the id, here and in the loops below. Renumbering the SND_
    // constants therefore changes which files are looked for, unless the subtracted offsets change
    // with them.
    for (int id = SND_BKG_01; id <= SND_BKG_12; ++id) {
        std::snprintf(buf, sizeof buf, "zq_bkg_%02d.ogg", id - 2);
        setName(m_sounds[id], buf);
    }
    setName(m_sounds[SND_UI], "zq_ui.ogg");
    for (int id = SND_OK_16; id <= SND_OK_21; ++id) setName(m_sounds[id], "zq_ok.ogg");
    for (int id = SND_DIE_01; id <= SND_DIE_05; ++id) {
        std::snprintf(buf, sizeof buf, "zq_die_%02d.ogg", id - 21);
        setName(m_sounds[id], buf);
    }
    setName(m_sounds[SND_HP], "zq_hp.ogg");
    setName(m_sounds[SND_HP_LOW], "zq_hplow.ogg");
    setName(m_sounds[SND_FAILED], "zq_faild.ogg");
    setName(m_sounds[SND_ITEM], "zq_daoju.ogg");
    setName(m_sounds[SND_INVINCIBLE], "zq_wudi.ogg");
    setName(m_sounds[SND_CLEAR_SCREEN], "zq_qingping.ogg");
    setName(m_sounds[SND_SHIELD], "zq_hudun.ogg");
    setName(m_sounds[SND_SPECIAL], "zq_bisha.ogg");
    setName(m_sounds[SND_CRYSTAL_1], "zq_jingshi1.ogg");
    setName(m_sounds[SND_LASER], "zq_jiguang.ogg");
    for (int id = SND_CRYSTAL_3; id <= SND_CRYSTAL_5; ++id) {
        std::snprintf(buf, sizeof buf, "zq_jingshi%d.ogg", id - 34);
        setName(m_sounds[id], buf);
    }
    setName(m_sounds[SND_WIN], "win.ogg");
    for (int id = SND_BULLET_1; id <= SND_BULLET_3; ++id) {
        std::snprintf(buf, sizeof buf, "zq_zidan%d.ogg", id - 40);
        setName(m_sounds[id], buf);
    }
    setName(m_sounds[SND_WARNING], "zq_warning.ogg");
    for (int id = SND_BOSS_1; id <= SND_BOSS_4; ++id) setName(m_sounds[id], "zq_boss1.ogg");
}

SoundPlayer* SoundPlayer::getInstance() { return instance; }

eng::AudioEngine& SoundPlayer::audio() const { return eng::AudioEngine::shared(); }

// Returns null both for an unknown id and for a name of 3 characters or fewer, so callers need a
// single test. The pointer leads into m_sounds and must not be freed.
const char* SoundPlayer::getSoundNameByID(int id) const
{
    for (const SoundEntry& e : m_sounds) {
        if (e.id != id) continue;
        return std::strlen(e.name) > 3 ? e.name : nullptr;
    }
    return nullptr;
}

// On failure m_path still holds the path of an earlier sound, so callers must test the result
// before using it.
bool SoundPlayer::buildPath(int id)
{
    const char* name = getSoundNameByID(id);
    if (!name) return false;
    m_path = std::string("music/") + name;
    return true;
}

void SoundPlayer::loadBkMusic(int id)
{
    if (buildPath(id)) audio().preloadBackgroundMusic(m_path);
}

// The current music stops before the id is looked up, so an id without a name leaves silence. The
// music loops, as the second argument of playBackgroundMusic asks.
void SoundPlayer::playBkMusic(int id)
{
    if (audio().isBackgroundMusicPlaying()) audio().stopBackgroundMusic();
    if (buildPath(id)) audio().playBackgroundMusic(m_path, true);
}

void SoundPlayer::puaseBkMusic() { audio().pauseBackgroundMusic(); }
void SoundPlayer::resumeBkMusic() { audio().resumeBackgroundMusic(); }
void SoundPlayer::rewindBkMusic() { audio().rewindBackgroundMusic(); }

void SoundPlayer::stopBkMusic(bool releaseData) { audio().stopBackgroundMusic(releaseData); }

bool SoundPlayer::willPlayBkMusic() const { return audio().isBackgroundMusicPlaying(); }
bool SoundPlayer::isBkMusicPlaying() const { return audio().isBackgroundMusicPlaying(); }
float SoundPlayer::getBkMusicVolume() const { return audio().getBackgroundMusicVolume(); }
void SoundPlayer::setBkmusicVolume(float v) { audio().setBackgroundMusicVolume(v); }
float SoundPlayer::getEffSoundVolume() const { return audio().getEffectsVolume(); }
void SoundPlayer::setEffSoundVolume(float v) { audio().setEffectsVolume(v); }

void SoundPlayer::loadEffSound(int id)
{
    if (buildPath(id)) audio().preloadEffect(m_path);
}

// Returns 0 for an id without a name and leaves m_lastEffect as it was, so stopEffSound still
// refers to the effect started before.
unsigned SoundPlayer::playEffSound(int id)
{
    if (!buildPath(id)) return 0;
    m_lastEffect = audio().playEffect(m_path);
    return m_lastEffect;
}

void SoundPlayer::stopEffSound() { audio().stopEffect(m_lastEffect); }
void SoundPlayer::puaseEffSound() { audio().stopEffect(m_lastEffect); }
void SoundPlayer::resumeEffSound() { audio().resumeEffect(m_lastEffect); }
void SoundPlayer::stopAllEffSound() { audio().stopAllEffects(); }
void SoundPlayer::puaseAllEffSound() { audio().stopAllEffects(); }

// Stops the music with releaseData set to true, then all effects. The table stays filled, so
// sounds can be played again afterwards.
void SoundPlayer::release()
{
    stopBkMusic(true);
    stopAllEffSound();
}

}  // namespace TARN
