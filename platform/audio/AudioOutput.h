#pragma once
// The device side of the audio kit: an output pulls mixed stereo float frames from its
// source on its own thread (or, for the silent output in tests, on the caller's).

namespace platform {

class AudioRenderSource {
public:
    virtual ~AudioRenderSource() = default;
    // Fills frames of interleaved stereo floats in [-1, 1].
    virtual void render(float* out, int frames) = 0;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts pulling from source; returns the sample rate in use, or 0 when the device failed.
    virtual int open(AudioRenderSource& source, int requestedRate) = 0;
    // Stops pulling; once it returns, source is no longer called.
    virtual void close() = 0;
    virtual void setPaused(bool paused) = 0;
};

}  // namespace platform
