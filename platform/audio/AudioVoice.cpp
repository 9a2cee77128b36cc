/*
 * Plays one sound source by pulling it through a small chunk buffer and interpolating between two
 * neighbouring frames. mixInto() drives nextFrame(), which calls refill() at the end of a chunk,
 * where looping happens. Running out of frames leads to finish(), which unlike stop() sets ended_.
 */
#include "platform/audio/AudioVoice.h"

namespace platform {

AudioVoice::AudioVoice(std::string name, std::unique_ptr<SoundSource> source)
    : name_(std::move(name)), source_(std::move(source)) {}

void AudioVoice::start() {
    if (playing_) return;
    resetPosition();
    loopsLeft_ = loopCount_;
    playing_ = true;
    ended_ = false;
}

void AudioVoice::stop() {
    playing_ = false;
    resetPosition();
}

void AudioVoice::setLoopCount(int loops) {
    loopCount_ = loops < -1 ? -1 : loops;
    loopsLeft_ = loopCount_;
}

void AudioVoice::resetPosition() {
    source_->rewind();
    chunkSize_ = chunkPos_ = 0;
    primed_ = haveNext_ = false;
    phase_ = 0.0;
}

void AudioVoice::finish() {
    playing_ = false;
    ended_ = true;
    resetPosition();
}

bool AudioVoice::refill() {
    chunkPos_ = 0;
    chunkSize_ = source_->read(chunk_.data(), kChunkFrames);
    if (chunkSize_ > 0) return true;
    // With loopCount_ 2, loopsLeft_ goes 2, 1, 0 over two rewinds and the third end stops the
    // voice; -1 is never counted down. A source that is still empty after the rewind ends even an
    // endless loop.
    if (loopsLeft_ == 0 || !source_->rewind()) return false;
    if (loopsLeft_ > 0) --loopsLeft_;
    chunkSize_ = source_->read(chunk_.data(), kChunkFrames);
    return chunkSize_ > 0;
}

bool AudioVoice::nextFrame(Frame& frame) {
    if (chunkPos_ == chunkSize_ && !refill()) return false;
    frame = {chunk_[2 * chunkPos_], chunk_[2 * chunkPos_ + 1]};
    ++chunkPos_;
    return true;
}

void AudioVoice::mixInto(float* out, int frames, int outputRate, float gain) {
    if (!playing_) return;
    const int sourceRate = source_->sampleRate();
    if (sourceRate <= 0 || outputRate <= 0) return finish();
    if (!primed_) {
        if (!nextFrame(current_)) return finish();
        haveNext_ = nextFrame(next_);
        primed_ = true;
    }
    // Source frames per output frame: 22050 Hz into 44100 Hz gives 0.5, so every second output
    // frame lies halfway between two source frames.
    const double step = static_cast<double>(sourceRate) / outputRate;
    const float g = gain * volume_;
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(phase_);
        for (int c = 0; c < 2; ++c) {
            const float v = haveNext_ ? current_[c] + (next_[c] - current_[c]) * t : current_[c];
            out[2 * i + c] += v * g;
        }
        phase_ += step;
        while (phase_ >= 1.0) {
            phase_ -= 1.0;
            // The last frame has been held for its full length; the rest of out keeps what other
            // voices added.
            if (!haveNext_) return finish();
            current_ = next_;
            haveNext_ = nextFrame(next_);
        }
    }
}

}  // namespace platform
