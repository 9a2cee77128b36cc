/*
 * Plays a render source through an SDL audio device. open starts the audio subsystem, opens the
 * device and unpauses it, after which SDL calls back on its own thread for each buffer. close
 * undoes these steps in reverse and also cleans up after a failed open.
 */
#include "platform/audio/SdlAudioOutput.h"

#include <SDL.h>

#include "platform/log/AndroidLog.h"

namespace platform {

SdlAudioOutput::~SdlAudioOutput() { close(); }

int SdlAudioOutput::open(AudioRenderSource& source, int requestedRate) {
    close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logPrint(LogPriority::Error, "Audio", "no audio device: %s", SDL_GetError());
        return 0;
    }
    initialisedSubsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = requestedRate > 0 ? requestedRate : 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &SdlAudioOutput::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Set before the device runs, because the callback uses source_ without a null check.
    source_ = &source;
    // Only the rate may differ from the request; SDL converts format and channels. The caller must
    // therefore mix at the returned rate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        logPrint(LogPriority::Error, "Audio", "cannot open audio device: %s", SDL_GetError());
        close();
        return 0;
    }
    SDL_PauseAudioDevice(device_, 0);
    return have.freq;
}

void SdlAudioOutput::close() {
    // The device goes first, so no callback can still be using source_ when it is cleared.
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a callback in progress
    device_ = 0;
    source_ = nullptr;
    if (initialisedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initialisedSubsystem_ = false;
}

void SdlAudioOutput::setPaused(bool paused) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioOutput::callback(void* self, uint8_t* stream, int length) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    // A stereo float frame takes 8 bytes, so 4096 bytes make 512 frames.
    const int frames = length / static_cast<int>(2 * sizeof(float));
    output->source_->render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace platform
