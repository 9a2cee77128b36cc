#pragma once
// Sums the playing voices into the output buffer, scaled by the master volume, and clips.
// The output's thread calls render(); the frame loop changes voices under lock().

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioVoice.h"

namespace platform {

class AudioMixer final : public AudioRenderSource {
public:
    void render(float* out, int frames) override;

    // Held while a voice is read or changed.
    std::unique_lock<std::mutex> lock() { return std::unique_lock(mutex_); }
    // Both need lock(): a started voice is mixed until it ends or is removed.
    void addPlaying(std::shared_ptr<AudioVoice> voice);
    void remove(const AudioVoice* voice);
    size_t playingCount() const { return playing_.size(); }
    const std::vector<std::shared_ptr<AudioVoice>>& playing() const { return playing_; }

    void setOutputRate(int rate) { outputRate_ = rate; }
    void setMasterVolume(float volume) { master_ = volume; }
    float masterVolume() const { return master_; }
    // While suspended, render yields silence and no voice advances.
    void setSuspended(bool suspended) { suspended_ = suspended; }
    bool suspended() const { return suspended_; }

private:
    std::mutex mutex_;
    std::vector<std::shared_ptr<AudioVoice>> playing_;
    std::atomic<int> outputRate_{44100};
    std::atomic<float> master_{1.0f};
    std::atomic<bool> suspended_{false};
};

}  // namespace platform
