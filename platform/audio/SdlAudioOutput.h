#pragma once
// The desktop host's output: an SDL2 audio device whose callback mixes. The host keeps SDL's
// audio subsystem alive (and calls CkShutdown) until this output is closed.

#include <cstdint>

#include "platform/audio/AudioOutput.h"

namespace platform {

class SdlAudioOutput final : public AudioOutput {
public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    int open(AudioRenderSource& source, int requestedRate) override;
    void close() override;
    void setPaused(bool paused) override;

private:
    static void callback(void* self, uint8_t* stream, int length);

    AudioRenderSource* source_ = nullptr;
    uint32_t device_ = 0;
    bool initialisedSubsystem_ = false;
};

}  // namespace platform
