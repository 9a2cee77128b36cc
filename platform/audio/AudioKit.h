#pragma once
// Start-up and kit-wide control of the audio kit, and the process-wide kit behind them.
// Every call is safe in any order: before CkInit, volumes and suspension are remembered and
// sounds can be made but play() is skipped. Mixing runs on the output's thread.

#include <jni.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/CkSound.h"

struct CkConfig {
    CkConfig(JNIEnv* env = nullptr, jobject activity = nullptr);

    JNIEnv* env;
    jobject activity;
    int sampleRate = 44100;
    // Null: the default output set below, else a silent output paced in real time.
    std::shared_ptr<platform::AudioOutput> output;

    // The output later configurations take (the desktop host sets its device here).
    static void setDefaultOutput(std::shared_ptr<platform::AudioOutput> output);
};

// Opens the output and starts mixing; false when the kit already runs or the device failed.
bool CkInit(const CkConfig* config);
// Closes the output and destroys every sound; the master volume returns to 1.
void CkShutdown();
// Once a frame on the frame loop: releases bank sounds that have played to their end.
void CkUpdate();
void CkSuspend();
void CkResume();

namespace platform {

class AudioKit {
public:
    static AudioKit& instance();

    AudioMixer& mixer() { return mixer_; }
    bool running() const;

    bool init(const CkConfig& config);
    void shutdown();
    void update();
    void setSuspended(bool suspended);

    CkSound* adopt(CkSound* sound);
    void destroy(CkSound* sound);
    size_t soundCount() const;

private:
    AudioKit() = default;

    mutable std::mutex mutex_;
    AudioMixer mixer_;
    std::shared_ptr<AudioOutput> output_;
    std::vector<std::unique_ptr<CkSound>> sounds_;
    bool running_ = false;
    bool suspended_ = false;
};

namespace testing {

struct VoiceInfo {
    std::string name;
    float volume;
};

// Sounds alive (made and not yet released or destroyed).
size_t liveSoundCount();
// The voices being mixed now, by clip name (stream sounds carry their path).
std::vector<VoiceInfo> playingVoices();

}  // namespace testing
}  // namespace platform
