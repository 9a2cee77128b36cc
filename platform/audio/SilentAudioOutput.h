#pragma once
// An output without a device. Manual pacing (tests): nothing is mixed until pull() is called,
// which mixes on the caller's thread and returns the frames. Real-time pacing: a thread of its
// own mixes and discards a buffer every buffer period, so sounds advance and finish.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace platform {

class SilentAudioOutput final : public AudioOutput {
public:
    enum class Pacing { Manual, RealTime };

    explicit SilentAudioOutput(Pacing pacing = Pacing::Manual, int framesPerBuffer = 512);
    ~SilentAudioOutput() override;
    SilentAudioOutput(const SilentAudioOutput&) = delete;
    SilentAudioOutput& operator=(const SilentAudioOutput&) = delete;

    int open(AudioRenderSource& source, int requestedRate) override;
    void close() override;
    void setPaused(bool paused) override;

    // Mixes frames now and returns them, interleaved stereo; silence while closed or paused.
    std::vector<float> pull(int frames);
    bool paused() const { return paused_; }
    int sampleRate() const { return rate_; }

private:
    void runPaced();

    const Pacing pacing_;
    const int framesPerBuffer_;
    std::mutex mutex_;
    std::condition_variable wake_;
    AudioRenderSource* source_ = nullptr;
    bool stopping_ = false;
    std::atomic<bool> paused_{false};
    std::atomic<int> rate_{0};
    std::thread thread_;
};

}  // namespace platform
