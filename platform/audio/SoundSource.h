#pragma once
// Where a voice reads its frames: a clip held in memory, or a decoded stream.
// Frames are stereo floats in [-1, 1] at the source's own rate. Used under the mixer's lock.

#include <memory>

#include "platform/audio/SoundClip.h"

namespace platform {

class SoundSource {
public:
    virtual ~SoundSource() = default;
    // The source's rate, or 0 when it cannot be read.
    virtual int sampleRate() = 0;
    // Reads up to maxFrames stereo frames into out; fewer (or 0) at the end.
    virtual int read(float* out, int maxFrames) = 0;
    // Back to the first frame; false when the source cannot be rewound.
    virtual bool rewind() = 0;
};

class ClipSource final : public SoundSource {
public:
    explicit ClipSource(std::shared_ptr<const SoundClip> clip) : clip_(std::move(clip)) {}

    int sampleRate() override { return clip_->sampleRate; }
    int read(float* out, int maxFrames) override;
    bool rewind() override {
        frame_ = 0;
        return true;
    }

private:
    std::shared_ptr<const SoundClip> clip_;
    int frame_ = 0;
};

}  // namespace platform
