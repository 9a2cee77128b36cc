/*
 * Mixes the playing voices into one stereo buffer under the mixer's lock, then drops those that
 * finished in that pass and clips the sum.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>

namespace platform {

void AudioMixer::addPlaying(std::shared_ptr<AudioVoice> voice) {
    // A voice listed twice would be mixed twice per buffer and run through its source too fast.
    if (std::find(playing_.begin(), playing_.end(), voice) == playing_.end()) playing_.push_back(std::move(voice));
}

void AudioMixer::remove(const AudioVoice* voice) {
    std::erase_if(playing_, [voice](const auto& v) { return v.get() == voice; });
}

void AudioMixer::render(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    if (suspended_) return;
    std::lock_guard guard(mutex_);
    const float master = master_;
    const int rate = outputRate_;
    for (const auto& voice : playing_) voice->mixInto(out, frames, rate, master);
    std::erase_if(playing_, [](const auto& v) { return !v->playing(); });
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace platform
