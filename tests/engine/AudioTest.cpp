// The audio engine on the dummy device, with no device at all, and with the null audio of
// headless backends.
#include <gtest/gtest.h>

#include <cstdlib>

#include "LogCapture.h"
#include "engine/Audio.h"
#include "engine/Backend.h"
#include "engine/Files.h"

namespace {

// Drives the one shared audio engine through three outputs: a driver name that does not exist,
// SDL's dummy driver, and the null audio that a headless backend selects. The tests set
// SDL_AUDIODRIVER first and then call reopen, which picks the driver up. Engine and environment
// outlive a test, so the fixture asks for device output before each one and goes back to the dummy
// driver name and null output afterwards.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Files::shared().setPackageRoot(VORNHOLD_PACK_DIR);
        eng::useAudioDevice(true);
    }
    void TearDown() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        eng::useAudioDevice(false);
    }
};

TEST_F(AudioTest, NoDeviceMeansEveryCallDoesNothing)
{
    eng::AudioEngine& a = eng::AudioEngine::shared();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Capturing has to start before reopen, or the one line about the missing device would be
    // lost.
    testsupport::LogCapture log;
    a.reopen();
    EXPECT_FALSE(a.hasDevice());
    EXPECT_EQ(log.lines().size(), 1u) << "one line when the device is missing";
    // Emptied so that the check at the end covers just the calls made without a device.
    log.clear();

    a.preloadBackgroundMusic("music/zq_bkg_01.ogg");
    a.playBackgroundMusic("music/zq_bkg_01.ogg", true);
    // Track name and playing state follow the calls made, not any sound, so game code that asks
    // gets the same answers as with a device.
    EXPECT_EQ(a.currentMusic(), "music/zq_bkg_01.ogg");
    EXPECT_TRUE(a.isBackgroundMusicPlaying());
    a.pauseBackgroundMusic();
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    a.resumeBackgroundMusic();
    a.rewindBackgroundMusic();
    a.setBackgroundMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(a.getBackgroundMusicVolume(), 0.25f);
    a.stopBackgroundMusic();
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    a.preloadEffect("music/zq_ok.ogg");
    // Handle 0 means that no sound was started; the effect's name is recorded all the same.
    EXPECT_EQ(a.playEffect("music/zq_ok.ogg"), 0u);
    EXPECT_EQ(a.lastEffect(), "music/zq_ok.ogg");
    a.stopEffect(1);
    a.pauseEffect(1);
    a.resumeEffect(1);
    a.stopAllEffects();
    a.setEffectsVolume(2.0f);
    EXPECT_FLOAT_EQ(a.getEffectsVolume(), 1.0f) << "volumes are clamped";
    a.end();
    // An effect asked for after end() must also pass without a log line.
    a.playEffect("music/zq_ok.ogg");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AudioTest, DummyDevicePlaysAndStopsByHandle)
{
    eng::AudioEngine& a = eng::AudioEngine::shared();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    a.reopen();
    ASSERT_TRUE(a.hasDevice());
    a.playBackgroundMusic("music/zq_bkg_01.ogg", true);
    EXPECT_TRUE(a.isBackgroundMusicPlaying());
    a.pauseBackgroundMusic();
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    a.resumeBackgroundMusic();
    EXPECT_TRUE(a.isBackgroundMusicPlaying());
    a.preloadBackgroundMusic("music/zq_ok.ogg");
    EXPECT_TRUE(a.isBackgroundMusicPlaying()) << "preloading another track leaves this one playing";
    a.stopBackgroundMusic(true);
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    a.playBackgroundMusic("music/zq_bkg_01.ogg", false);  // loads again after the release
    EXPECT_TRUE(a.isBackgroundMusicPlaying());
    a.stopBackgroundMusic();

    // Two plays of one file get different handles, neither of them 0, so one can be stopped while
    // the other goes on.
    unsigned h1 = a.playEffect("music/zq_ok.ogg");
    unsigned h2 = a.playEffect("music/zq_ok.ogg");
    EXPECT_NE(h1, 0u);
    EXPECT_NE(h2, 0u);
    EXPECT_NE(h1, h2);
    a.stopEffect(h2);
    a.stopEffect(h2);  // twice: nothing left to stop
    a.stopAllEffects();

    testsupport::LogCapture log;
    EXPECT_EQ(a.playEffect("music/none.ogg"), 0u);
    EXPECT_EQ(log.count("none.ogg"), 1);
}

TEST_F(AudioTest, HeadlessBackendsHaveNullAudioAndWindowsTheDevice)
{
    eng::AudioEngine& a = eng::AudioEngine::shared();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    a.reopen();
    a.playBackgroundMusic("music/zq_bkg_01.ogg", true);
    // Without an open device here, the check after the headless backend is made would prove
    // nothing.
    ASSERT_TRUE(a.hasDevice());

    testsupport::LogCapture log;
    eng::BackendOptions o;
    o.mode = eng::BackendMode::Headless;
    auto headless = eng::Backend::create(o);
    ASSERT_TRUE(headless);
    EXPECT_FALSE(a.hasDevice()) << "the device was closed";
    a.reopen();
    EXPECT_FALSE(a.hasDevice()) << "null audio never opens one";
    // The game's answers stay those of a device that plays.
    a.playBackgroundMusic("music/zq_bkg_01.ogg", true);
    EXPECT_EQ(a.currentMusic(), "music/zq_bkg_01.ogg");
    EXPECT_TRUE(a.isBackgroundMusicPlaying());
    a.pauseBackgroundMusic();
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    // The count runs on in the shared engine, so it is compared with its value just before the
    // call.
    const int played = a.effectsPlayed();
    EXPECT_EQ(a.playEffect("music/zq_ok.ogg"), 0u);
    EXPECT_EQ(a.effectsPlayed(), played + 1);
    EXPECT_EQ(a.lastEffect(), "music/zq_ok.ogg");
    EXPECT_TRUE(log.lines().empty()) << "null audio has nothing to complain about";
    headless.reset();

    // A window plays on the device (SDL's dummy video driver has windows too); without sound
    // it keeps null audio.
    for (const bool audio : {true, false}) {
        SCOPED_TRACE(audio);
        o.mode = eng::BackendMode::Window;
        o.audio = audio;
        auto window = eng::Backend::create(o);
        ASSERT_TRUE(window);
        EXPECT_EQ(a.hasDevice(), audio);
    }
    // The last pass of the loop left null audio in use, so this call really switches the output.
    // The second one asks for what is already set and must not close the device that reopen
    // opened.
    eng::useAudioDevice(true);
    a.reopen();
    eng::useAudioDevice(true);
    EXPECT_TRUE(a.hasDevice()) << "asking for the output in use keeps it open";
}

}  // namespace
