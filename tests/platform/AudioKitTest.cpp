/*
 * Plays effects and music through the started kit and compares the mixed samples with values
 * worked out by hand. Time passes only when a test pulls frames, so a sound's start, end and
 * overlap can be checked to the exact frame. Constant clips make this simple: a sample's level
 * tells how many of them sound at that moment. The last part leaves the silent output aside and
 * lets SDL call a counting source from its own audio callback.
 */
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <numeric>

#include "platform/audio/SdlAudioOutput.h"
#include "tests/platform/AudioFixture.h"

namespace {

using audiotest::AudioTest;
using audiotest::constantClip;
using audiotest::level;

const std::string kTone = (std::filesystem::path(FREECELL_TEST_SOURCE_DIR) / "platform" / "AudioTestTone.ogg").string();

float sum(const std::vector<float>& v) { return std::accumulate(v.begin(), v.end(), 0.0f); }

// The largest distance from zero, whichever sign. Exactly 0 means complete silence.
float peak(const std::vector<float>& v) {
    float p = 0;
    for (float x : v) p = std::max(p, std::fabs(x));
    return p;
}

TEST_F(AudioTest, EffectAskedForWhileTheBankLoadsIsSkippedAndPlaysOnceLoaded) {
    startKit();
    platform::testing::holdBankLoading(true);
    CkBank* bank = loadBank(audiotest::encodeBank({constantClip("Button", 1000, 64)}));
    EXPECT_EQ(CkSound::newBankSound(bank, "Button"), nullptr);
    EXPECT_EQ(peak(pullLeft(64)), 0.0f);

    platform::testing::holdBankLoading(false);
    waitSettled(bank);
    CkSound* sound = CkSound::newBankSound(bank, "Button");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(CkSound::newBankSound(bank, "NotInTheBank"), nullptr);
    sound->play();
    EXPECT_TRUE(sound->isPlaying());
    const auto mixed = pullLeft(100);
    EXPECT_FLOAT_EQ(mixed[0], level(1000));
    EXPECT_FLOAT_EQ(mixed[63], level(1000));
    EXPECT_EQ(mixed[64], 0.0f);  // a 64-frame clip plays exactly 64 frames
    EXPECT_FALSE(sound->isPlaying());
}

TEST_F(AudioTest, TwentyOverlappingEffectsMixAndAreReleasedOnlyOnceFinished) {
    startKit();
    // Effect i starts at frame 10 * i, so the last starts at 190 while the first runs until 400.
    // Once 200 frames are pulled all twenty are sounding, and the 400 pulled afterwards reach past
    // the last one's end at 590.
    constexpr int kLength = 400, kStagger = 10, kCount = 20;
    constexpr int16_t kValue = 1000;
    CkBank* bank = loadedBank({constantClip("takeCard", kValue, kLength)});
    std::vector<float> mixed;
    for (int i = 0; i < kCount; ++i) {
        CkSound::newBankSound(bank, "takeCard")->play();
        const auto part = pullLeft(kStagger);
        mixed.insert(mixed.end(), part.begin(), part.end());
        CkUpdate();  // must not cut any of them short
        EXPECT_EQ(platform::testing::liveSoundCount(), static_cast<size_t>(i + 1));
    }
    ASSERT_EQ(platform::testing::playingVoices().size(), static_cast<size_t>(kCount));
    const auto rest = pullLeft(kLength);
    mixed.insert(mixed.end(), rest.begin(), rest.end());

    EXPECT_FLOAT_EQ(mixed[5], level(kValue));                   // one effect
    // Frame 199 is the last one pulled in the loop. Twenty times 1000 is 20000, below full scale,
    // so clipping can't distort this sum.
    EXPECT_NEAR(mixed[kCount * kStagger - 1], kCount * level(kValue), 1e-5);  // all twenty overlap
    EXPECT_NEAR(sum(mixed), kCount * kLength * level(kValue), 1e-2);          // each played in full
    EXPECT_EQ(platform::testing::playingVoices().size(), 0u);
    CkUpdate();
    EXPECT_EQ(platform::testing::liveSoundCount(), 0u);
}

TEST_F(AudioTest, MixClipsAtFullScale) {
    startKit();
    CkBank* bank = loadedBank({constantClip("Won1", 24000, 32), constantClip("Won2", -24000, 32)});
    for (int i = 0; i < 2; ++i) CkSound::newBankSound(bank, "Won1")->play();
    for (int i = 0; i < 2; ++i) CkSound::newBankSound(bank, "Won2")->play();
    // Two clips of 24000 reach 1.46 of full scale and the two negative ones cancel them exactly.
    // Clipping after each addition would hold the first pair at 1 and end near -0.46.
    EXPECT_FLOAT_EQ(pullLeft(1)[0], 0.0f);  // summed before clipping
    CkBank* loud = loadedBank({constantClip("Won3", 24000, 32)});
    for (int i = 0; i < 3; ++i) CkSound::newBankSound(loud, "Won3")->play();
    // The four earlier clips still sound but cancel out, so the three new ones alone add up to
    // 72000, about 2.2 times full scale, and are held at 1.
    EXPECT_EQ(pullLeft(1)[0], 1.0f);
}

TEST_F(AudioTest, MasterVolumeScalesEffectsAndMusicAlike) {
    startKit();
    CkBank* bank = loadedBank({constantClip("Button", 8000, 256)});
    CkSound* music = CkSound::newStreamSound(kTone.c_str(), CkPathType::FileSystem);
    ASSERT_NE(music, nullptr);
    // Renders one effect and then the opening of the tone at the given volumes. The effect's 256
    // frames are pulled to the end, so nothing of it leaks into the music.
    auto render = [&](float master, float effectVolume) {
        CkMixer::getMaster()->setVolume(master);
        CkSound* effect = CkSound::newBankSound(bank, "Button");
        effect->setVolume(effectVolume);
        effect->play();
        const auto effectOnly = pullLeft(256);
        // Restarting makes each pass render the same stretch of the tone, which the sample by
        // sample comparison below relies on.
        music->stop();
        music->play();
        const auto musicOnly = pullLeft(2048);
        music->stop();
        return std::pair(effectOnly, musicOnly);
    };
    const auto [effectFull, musicFull] = render(1.0f, 1.0f);
    const auto [effectLow, musicLow] = render(0.7f, 0.5f);
    const auto [effectMuted, musicMuted] = render(0.0f, 1.0f);

    EXPECT_FLOAT_EQ(effectFull[10], level(8000));
    EXPECT_FLOAT_EQ(effectLow[10], 0.7f * 0.5f * level(8000));
    // Without this a silent tone would pass the comparison, since 0.7 times nothing is still
    // nothing.
    ASSERT_GT(peak(musicFull), 0.1f);
    for (size_t i = 0; i < musicFull.size(); ++i) ASSERT_NEAR(musicLow[i], 0.7f * musicFull[i], 1e-6) << i;
    EXPECT_EQ(peak(effectMuted), 0.0f);
    EXPECT_EQ(peak(musicMuted), 0.0f);
}

TEST_F(AudioTest, MusicLoopsForeverAndStopsWhenAsked) {
    startKit();
    CkSound* music = CkSound::newStreamSound(kTone.c_str(), CkPathType::FileSystem);
    ASSERT_NE(music, nullptr);
    // -1 repeats without end, while the 0 set further down plays the tone a single time.
    music->setLoopCount(-1);
    music->play();
    // The tone lasts a quarter of a second at 22050 Hz; a full second at 44100 Hz loops it.
    const auto second = pullLeft(audiotest::kRate);
    EXPECT_TRUE(music->isPlaying());
    // The last 1000 frames lie in the fourth pass of the tone, so sound there proves that it
    // looped.
    EXPECT_GT(peak(std::vector<float>(second.end() - 1000, second.end())), 0.1f);
    music->stop();
    EXPECT_EQ(peak(pullLeft(512)), 0.0f);
    CkUpdate();
    EXPECT_EQ(platform::testing::liveSoundCount(), 1u);  // streams stay until destroyed

    music->setLoopCount(0);
    music->play();
    const auto once = pullLeft(audiotest::kRate);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(peak(std::vector<float>(once.end() - 1000, once.end())), 0.0f);
    music->destroy();
    EXPECT_EQ(platform::testing::liveSoundCount(), 0u);
    EXPECT_EQ(CkSound::newStreamSound("no/such.ogg"), nullptr);
}

TEST_F(AudioTest, SuspendFreezesSoundsAndResumeCarriesOn) {
    startKit();
    CkBank* bank = loadedBank({constantClip("pushDeck", 1000, 300)});
    CkSound::newBankSound(bank, "pushDeck")->play();
    // 100 of the 300 frames are played before the suspension. The 500 pulled after resuming hold
    // the other 200 and then silence, so the total must equal one whole clip.
    float played = sum(pullLeft(100));
    CkSuspend();
    EXPECT_TRUE(output_->paused());
    EXPECT_EQ(peak(pullLeft(500)), 0.0f);
    CkUpdate();
    // A suspended effect is not a finished one, so the update must not release it.
    EXPECT_EQ(platform::testing::liveSoundCount(), 1u);
    CkResume();
    EXPECT_FALSE(output_->paused());
    played += sum(pullLeft(500));
    EXPECT_NEAR(played, 300 * level(1000), 1e-3);  // the rest of the clip, not cut and not repeated
}

TEST_F(AudioTest, CallsBeforeStartUpAreRememberedOrSkipped) {
    CkUpdate();
    CkMixer::getMaster()->setVolume(0.5f);
    CkSuspend();
    CkBank* bank = loadedBank({constantClip("beep", 1000, 100)});
    CkSound* early = CkSound::newBankSound(bank, "beep");
    ASSERT_NE(early, nullptr);
    early->play();  // skipped: no output yet
    EXPECT_FALSE(early->isPlaying());

    startKit();
    EXPECT_TRUE(output_->paused());  // the suspension was remembered
    CkResume();
    CkSound::newBankSound(bank, "beep")->play();
    EXPECT_FLOAT_EQ(pullLeft(1)[0], 0.5f * level(1000));  // so was the volume
    // The skipped play() isn't made up for once the kit starts.
    EXPECT_FALSE(early->isPlaying());
}

TEST_F(AudioTest, ClipsAtAnotherRateAreResampledLinearly) {
    startKit();
    // At half the output rate each sample spans two output frames, the second halfway to the next:
    // between 0 and 2000 lies 1000. The last sample has no successor and is held, so 6000 comes
    // twice and silence follows after 8 frames.
    platform::SoundClip ramp{"noMove", audiotest::kRate / 2, 1, {0, 2000, 4000, 6000}};
    CkBank* bank = loadedBank({ramp});
    CkSound::newBankSound(bank, "noMove")->play();
    const auto mixed = pullLeft(10);
    const float expected[] = {0, 1000, 2000, 3000, 4000, 5000, 6000, 6000, 0, 0};
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(mixed[i], expected[i] / 32768.0f, 1e-6) << i;
}

}  // namespace

namespace {

// Delivers silence and counts the frames asked for. render() runs in the audio callback while the
// test waits on its own thread, so the count is guarded by the mutex.
class CountingSource final : public platform::AudioRenderSource {
public:
    void render(float* out, int frames) override {
        std::fill(out, out + 2 * frames, 0.0f);
        std::lock_guard lock(mutex_);
        frames_ += frames;
        changed_.notify_all();
    }
    bool waitForFrames(long count) {
        std::unique_lock lock(mutex_);
        // Checks the running total, so frames rendered before the wait count as well. It returns
        // false if 20 seconds pass without enough of them.
        return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return frames_ >= count; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    long frames_ = 0;
};

TEST(AudioSdlOutput, MixesInTheDeviceCallbackUntilClosed) {
    // Must be set before the output opens, as SDL reads the driver name when it starts audio. The
    // dummy driver needs no sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Declared before the output so that it is destroyed after it, as the callback renders from
    // it.
    CountingSource source;
    platform::SdlAudioOutput output;
    const int rate = output.open(source, 44100);
    if (rate == 0) GTEST_SKIP() << "no SDL audio driver";
    EXPECT_GT(rate, 0);
    EXPECT_TRUE(source.waitForFrames(2048));
    output.close();  // returns only once the callback can no longer run
}

}  // namespace
