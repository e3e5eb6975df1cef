// Sound that goes nowhere: headless runs never start an audio device or its thread.
#include "core/AudioOutput.h"

namespace eng {

namespace {
class NullAudio : public AudioOutput {
public:
    // Never open, so the audio engine only keeps what it was asked for.
    bool open(float, float) override { return false; }
    void close() override {}
    void preloadMusic(const std::string&) override {}
    bool playMusic(const std::string&, bool) override { return false; }
    void stopMusic() override {}
    void releaseMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void rewindMusic() override {}
    bool musicPlaying() const override { return false; }
    void setMusicVolume(float) override {}
    void preloadEffect(const std::string&) override {}
    unsigned playEffect(const std::string&) override { return 0; }
    void stopEffect(unsigned) override {}
    void pauseEffect(unsigned) override {}
    void resumeEffect(unsigned) override {}
    void stopAllEffects() override {}
    void setEffectsVolume(float) override {}
};
}  // namespace

std::unique_ptr<AudioOutput> makeNullAudio() { return std::make_unique<NullAudio>(); }

}  // namespace eng
