/*
 * Drives a render source without a device, either from pull or from a paced thread. Both render
 * under the mutex, so once close has cleared source_ there, neither can reach the old source.
 */
#include "platform/audio/SilentAudioOutput.h"

#include <chrono>

namespace platform {

SilentAudioOutput::SilentAudioOutput(Pacing pacing, int framesPerBuffer)
    : pacing_(pacing), framesPerBuffer_(framesPerBuffer > 0 ? framesPerBuffer : 512) {}

SilentAudioOutput::~SilentAudioOutput() { close(); }

int SilentAudioOutput::open(AudioRenderSource& source, int requestedRate) {
    close();
    const int rate = requestedRate > 0 ? requestedRate : 44100;
    {
        std::lock_guard lock(mutex_);
        source_ = &source;
        stopping_ = false;
    }
    // Set before the thread starts, since runPaced divides by it.
    rate_ = rate;
    if (pacing_ == Pacing::RealTime) thread_ = std::thread([this] { runPaced(); });
    return rate;
}

void SilentAudioOutput::close() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        source_ = nullptr;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void SilentAudioOutput::setPaused(bool paused) { paused_ = paused; }

std::vector<float> SilentAudioOutput::pull(int frames) {
    std::vector<float> buffer(2 * static_cast<size_t>(frames > 0 ? frames : 0), 0.0f);
    std::lock_guard lock(mutex_);
    if (source_ && !paused_ && frames > 0) source_->render(buffer.data(), frames);
    return buffer;
}

void SilentAudioOutput::runPaced() {
    std::vector<float> buffer(2 * static_cast<size_t>(framesPerBuffer_));
    // 512 frames at 44100 Hz give 11609 microseconds, rounded down.
    const auto period = std::chrono::microseconds(1'000'000LL * framesPerBuffer_ / rate_);
    auto due = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (source_ && !paused_) source_->render(buffer.data(), framesPerBuffer_);
        // Advancing the deadline by a fixed period, not from the current time, keeps mixing time
        // from adding to the interval. The wait releases the mutex, letting close and pull in.
        due += period;
        wake_.wait_until(lock, due, [this] { return stopping_; });
    }
}

}  // namespace platform
