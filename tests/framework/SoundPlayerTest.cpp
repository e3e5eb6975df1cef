/*
 * Checks how sound ids and music types turn into file names and into calls on the shared audio
 * engine. The first two tests use the sound player directly, for its id table and for playback
 * with good and bad ids. The last goes through the game's Play_Sound_BG, with music switched on
 * and then off. Player and engine are shared objects that keep their state, so effect counts are
 * compared with a value read beforehand.
 */
#include "FrameworkFixture.h"
#include "SoundPlayer.h"
#include "engine/Audio.h"

using namespace TARN;

namespace {

// The position is the sound id. Id 0 has no sound, background track n sits at id n + 2, and
// several ids share a file: 16 to 21 repeat the file of id 1, and 45 to 48 are all "zq_boss1.ogg".
const char* const kSoundNames[SoundPlayer::kSoundCount] = {
    nullptr,          "zq_ok.ogg",       "zq_canel.ogg",    "zq_bkg_01.ogg",   "zq_bkg_02.ogg", "zq_bkg_03.ogg",
    "zq_bkg_04.ogg",  "zq_bkg_05.ogg",   "zq_bkg_06.ogg",   "zq_bkg_07.ogg",   "zq_bkg_08.ogg", "zq_bkg_09.ogg",
    "zq_bkg_10.ogg",  "zq_bkg_11.ogg",   "zq_bkg_12.ogg",   "zq_ui.ogg",       "zq_ok.ogg",     "zq_ok.ogg",
    "zq_ok.ogg",      "zq_ok.ogg",       "zq_ok.ogg",       "zq_ok.ogg",       "zq_die_01.ogg", "zq_die_02.ogg",
    "zq_die_03.ogg",  "zq_die_04.ogg",   "zq_die_05.ogg",   "zq_hp.ogg",       "zq_hplow.ogg",  "zq_faild.ogg",
    "zq_daoju.ogg",   "zq_wudi.ogg",     "zq_qingping.ogg", "zq_hudun.ogg",    "zq_bisha.ogg",  "zq_jingshi1.ogg",
    "zq_jiguang.ogg", "zq_jingshi3.ogg", "zq_jingshi4.ogg", "zq_jingshi5.ogg", "win.ogg",       "zq_zidan1.ogg",
    "zq_zidan2.ogg",  "zq_zidan3.ogg",   "zq_warning.ogg",  "zq_boss1.ogg",    "zq_boss1.ogg",  "zq_boss1.ogg",
    "zq_boss1.ogg",
};

}  // namespace

TEST(SoundPlayer, IdTable)
{
    const SoundPlayer* p = SoundPlayer::getInstance();
    ASSERT_NE(p, nullptr);  // made when the library was loaded
    for (int id = 0; id < SoundPlayer::kSoundCount; ++id) {
        SCOPED_TRACE(id);
        const char* got = p->getSoundNameByID(id);
        if (!kSoundNames[id]) {
            EXPECT_EQ(got, nullptr);
        } else {
            ASSERT_NE(got, nullptr);
            EXPECT_STREQ(got, kSoundNames[id]);
        }
    }
    // The values -1 and 49 lie just outside the two ends of the table.
    for (int bad : {-1, 49, 1000}) EXPECT_EQ(p->getSoundNameByID(bad), nullptr) << bad;
    // These constants must match positions in the table above; 44, for example, is
    // "zq_warning.ogg".
    EXPECT_EQ(SND_OK, 1);
    EXPECT_EQ(SND_BKG_01, 3);
    EXPECT_EQ(SND_SPECIAL, 34);
    EXPECT_EQ(SND_WIN, 40);
    EXPECT_EQ(SND_WARNING, 44);
    EXPECT_EQ(SND_BOSS_4, 48);
}

TEST(SoundPlayer, PlayingMusicReplacesTheTrackAndBadIdsPlayNothing)
{
    SoundPlayer* p = SoundPlayer::getInstance();
    eng::AudioEngine& audio = eng::AudioEngine::shared();
    p->playBkMusic(7);
    EXPECT_EQ(audio.currentMusic(), "music/zq_bkg_05.ogg");
    p->playBkMusic(3);
    EXPECT_EQ(audio.currentMusic(), "music/zq_bkg_01.ogg");
    EXPECT_EQ(p->lastPath(), "music/zq_bkg_01.ogg");

    // A valid effect comes first to give a handle, a count and a path that the bad ids must leave
    // unchanged.
    p->playEffSound(1);
    const unsigned handle = p->lastEffectHandle();
    const int played = audio.effectsPlayed();
    EXPECT_EQ(p->playEffSound(0), 0u);
    EXPECT_EQ(p->playEffSound(49), 0u);
    EXPECT_EQ(p->lastEffectHandle(), handle);
    EXPECT_EQ(audio.effectsPlayed(), played);
    EXPECT_EQ(p->lastPath(), "music/zq_ok.ogg");
}

namespace {

struct MusicTypeCase {
    int type;
    const char* music;   // background music afterwards
    const char* effect;  // effect played, or null
};

// Types 1 and 12 select the background tracks of the same number, and 14 and 17 the boss track.
// Type 13 keeps the current music and plays the warning as an effect, while 0, 18 and -3 play the
// warning as music.
const MusicTypeCase kMusicTypes[] = {
    {1, "music/zq_bkg_01.ogg", nullptr},
    {12, "music/zq_bkg_12.ogg", nullptr},
    {13, "music/zq_bkg_07.ogg", "music/zq_warning.ogg"},
    {14, "music/zq_boss1.ogg", nullptr},
    {17, "music/zq_boss1.ogg", nullptr},
    {0, "music/zq_warning.ogg", nullptr},
    {18, "music/zq_warning.ogg", nullptr},
    {-3, "music/zq_warning.ogg", nullptr},
};

}  // namespace

TEST_F(FrameworkTest, MusicByType)
{
    CGame* g = game();
    eng::AudioEngine& audio = eng::AudioEngine::shared();
    for (const MusicTypeCase& c : kMusicTypes) {
        SCOPED_TRACE(c.type);
        // A known starting track shows whether the call replaced the music; for type 13 it must
        // still be playing afterwards.
        SoundPlayer::getInstance()->playBkMusic(9);  // "zq_bkg_07.ogg"
        const int effects = audio.effectsPlayed();
        g->musicOn = true;
        g->effectsOn = false;  // the warning of type 13 ignores it
        g->Play_Sound_BG(c.type);
        EXPECT_EQ(audio.currentMusic(), c.music);
        EXPECT_EQ(audio.effectsPlayed(), effects + (c.effect ? 1 : 0));
        if (c.effect) {
            EXPECT_EQ(audio.lastEffect(), c.effect);
        }

        // The track is put back so that the second call, with music off, can be seen to leave it
        // alone.
        SoundPlayer::getInstance()->playBkMusic(9);
        g->musicOn = false;
        g->Play_Sound_BG(c.type);
        EXPECT_EQ(audio.currentMusic(), "music/zq_bkg_07.ogg");
        // The count was read before both calls, so an unchanged total means the second added no
        // effect, even for type 13.
        EXPECT_EQ(audio.effectsPlayed(), effects + (c.effect ? 1 : 0));
    }
}
