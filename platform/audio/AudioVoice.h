#pragma once
// One playing instance of a sound: reads its source, resamples it linearly to the output
// rate, applies its volume and loops. All members are used under the mixer's lock.

#include <array>
#include <memory>
#include <string>

#include "platform/audio/SoundSource.h"

namespace platform {

class AudioVoice {
public:
    AudioVoice(std::string name, std::unique_ptr<SoundSource> source);

    const std::string& name() const { return name_; }

    // Starts from the first frame unless already playing; the loop count is taken now.
    void start();
    // Stops and rewinds; a later start plays from the beginning.
    void stop();
    bool playing() const { return playing_; }
    // True once the voice has played to its end by itself (not by stop()).
    bool ended() const { return ended_; }

    void setVolume(float volume) { volume_ = volume; }
    float volume() const { return volume_; }
    // -1 loops forever, 0 plays once, n plays n + 1 times.
    void setLoopCount(int loops);
    int loopCount() const { return loopCount_; }

    // Adds frames of this voice, scaled by gain, into out (interleaved stereo).
    void mixInto(float* out, int frames, int outputRate, float gain);

private:
    using Frame = std::array<float, 2>;

    bool nextFrame(Frame& frame);
    bool refill();
    void finish();
    void resetPosition();

    std::string name_;
    std::unique_ptr<SoundSource> source_;
    bool playing_ = false;
    bool ended_ = false;
    float volume_ = 1.0f;
    int loopCount_ = 0;
    int loopsLeft_ = 0;

    static constexpr int kChunkFrames = 256;
    std::array<float, 2 * kChunkFrames> chunk_{};
    int chunkSize_ = 0;
    int chunkPos_ = 0;
    bool primed_ = false;
    bool haveNext_ = false;
    Frame current_{};
    Frame next_{};
    double phase_ = 0.0;
};

}  // namespace platform
