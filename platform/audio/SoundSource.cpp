/*
 * Converts a clip's 16-bit samples to stereo floats, going on from where the last read stopped.
 */
#include "platform/audio/SoundSource.h"

#include <algorithm>

namespace platform {

int ClipSource::read(float* out, int maxFrames) {
    const int n = std::min(maxFrames, clip_->frameCount() - frame_);
    const int channels = clip_->channels;
    const int16_t* in = clip_->samples.data() + static_cast<size_t>(frame_) * channels;
    // Maps -32768 to -1.0 and 32767 to just under 1.0.
    constexpr float kScale = 1.0f / 32768.0f;
    for (int i = 0; i < n; ++i) {
        out[2 * i] = in[i * channels] * kScale;
        // For mono the offset is 0, so both sides get the same sample.
        out[2 * i + 1] = in[i * channels + channels - 1] * kScale;
    }
    frame_ += n;
    return n;
}

}  // namespace platform
