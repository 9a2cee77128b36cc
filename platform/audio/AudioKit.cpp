/*
 * Keeps the sounds, the mixer and the output behind the Ck calls, which forward to one
 * process-wide AudioKit. mutex_ guards the kit's own state, while the mixer's lock guards the
 * voices that the output's thread reads. Where both are needed mutex_ is taken first, and new code
 * must keep that order to rule out a deadlock. After shutdown() the kit can be started again with
 * init().
 */
#include "platform/audio/AudioKit.h"

#include <algorithm>

#include "platform/audio/SilentAudioOutput.h"
#include "platform/log/AndroidLog.h"

namespace {

std::mutex& defaultOutputMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<platform::AudioOutput>& defaultOutput() {
    static std::shared_ptr<platform::AudioOutput> output;
    return output;
}

std::shared_ptr<platform::AudioOutput> chooseOutput(const CkConfig& config) {
    if (config.output) return config.output;
    std::lock_guard lock(defaultOutputMutex());
    if (defaultOutput()) return defaultOutput();
    return std::make_shared<platform::SilentAudioOutput>(platform::SilentAudioOutput::Pacing::RealTime);
}

}  // namespace

CkConfig::CkConfig(JNIEnv* e, jobject a) : env(e), activity(a) {}

void CkConfig::setDefaultOutput(std::shared_ptr<platform::AudioOutput> output) {
    std::lock_guard lock(defaultOutputMutex());
    defaultOutput() = std::move(output);
}

bool CkInit(const CkConfig* config) { return platform::AudioKit::instance().init(config ? *config : CkConfig()); }

void CkShutdown() { platform::AudioKit::instance().shutdown(); }

void CkUpdate() { platform::AudioKit::instance().update(); }

void CkSuspend() { platform::AudioKit::instance().setSuspended(true); }

void CkResume() { platform::AudioKit::instance().setSuspended(false); }

namespace platform {

AudioKit& AudioKit::instance() {
    // Never destroyed: an output thread may still mix while static objects are torn down.
    static AudioKit* kit = new AudioKit;
    return *kit;
}

bool AudioKit::running() const {
    std::lock_guard lock(mutex_);
    return running_;
}

bool AudioKit::init(const CkConfig& config) {
    std::lock_guard lock(mutex_);
    if (running_) {
        logPrint(LogPriority::Warn, "Audio", "audio kit already started");
        return false;
    }
    auto output = chooseOutput(config);
    const int rate = output->open(mixer_, config.sampleRate);
    if (rate <= 0) {
        logPrint(LogPriority::Error, "Audio", "audio output failed; sounds stay silent");
        return false;
    }
    // The device may have settled on another rate than the requested one; voices are resampled to
    // this one.
    mixer_.setOutputRate(rate);
    output->setPaused(suspended_);
    output_ = std::move(output);
    running_ = true;
    return true;
}

void AudioKit::shutdown() {
    std::lock_guard lock(mutex_);
    // Must come before the mixer's lock is taken: close() has to wait out a running render(), and
    // render() needs that lock to finish.
    if (output_) output_->close();
    output_.reset();
    running_ = false;
    suspended_ = false;
    mixer_.setSuspended(false);
    mixer_.setMasterVolume(1.0f);
    auto voices = mixer_.lock();
    // The mixer shares ownership of the voices, so destroying a sound would not by itself take its
    // voice out of the mix.
    for (const auto& sound : sounds_) mixer_.remove(sound->voice_.get());
    sounds_.clear();
}

void AudioKit::update() {
    std::lock_guard lock(mutex_);
    auto voices = mixer_.lock();
    // render() drops a voice from the playing list in the same locked pass that ends it, so an
    // ended voice needs no remove() here.
    std::erase_if(sounds_, [](const auto& s) { return s->releaseWhenEnded_ && s->voice_->ended(); });
}

void AudioKit::setSuspended(bool suspended) {
    std::lock_guard lock(mutex_);
    suspended_ = suspended;
    mixer_.setSuspended(suspended);
    if (output_) output_->setPaused(suspended);
}

CkSound* AudioKit::adopt(CkSound* sound) {
    std::lock_guard lock(mutex_);
    // The kit owns the sound from here on. The returned pointer is valid until destroy(),
    // shutdown() or, for a sound with releaseWhenEnded_, the first update() after its end.
    sounds_.emplace_back(sound);
    return sound;
}

void AudioKit::destroy(CkSound* sound) {
    std::lock_guard lock(mutex_);
    auto voices = mixer_.lock();
    mixer_.remove(sound->voice_.get());
    std::erase_if(sounds_, [sound](const auto& s) { return s.get() == sound; });
}

size_t AudioKit::soundCount() const {
    std::lock_guard lock(mutex_);
    return sounds_.size();
}

namespace testing {

size_t liveSoundCount() { return AudioKit::instance().soundCount(); }

std::vector<VoiceInfo> playingVoices() {
    AudioMixer& mixer = AudioKit::instance().mixer();
    auto lock = mixer.lock();
    std::vector<VoiceInfo> out;
    for (const auto& voice : mixer.playing()) out.push_back({voice->name(), voice->volume()});
    return out;
}

}  // namespace testing
}  // namespace platform
