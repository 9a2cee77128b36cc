/*
 * Creates sounds and controls their voices under the mixer's lock. Both factories wrap a source in
 * a voice and hand the new sound to the AudioKit, to which destroy also returns it. The voice is
 * shared between the sound and the mixer, so calls that read or change it hold the lock for their
 * whole length.
 */
#include "platform/audio/CkSound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/audio/AudioKit.h"
#include "platform/audio/CkBank.h"
#include "platform/audio/VorbisStreamSource.h"
#include "platform/log/AndroidLog.h"

namespace {

platform::AudioMixer& mixer() { return platform::AudioKit::instance().mixer(); }

// Opens and closes the file just to test it. The stream source opens its file only when first
// used, too late for newStreamSound to return null.
bool readable(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

}  // namespace

CkSound::CkSound(std::shared_ptr<platform::AudioVoice> voice, bool releaseWhenEnded)
    : voice_(std::move(voice)), releaseWhenEnded_(releaseWhenEnded) {}

CkSound::~CkSound() = default;

CkSound* CkSound::newBankSound(CkBank* bank, const char* name) {
    if (!bank || !name) return nullptr;
    auto clip = bank->findClip(name);
    if (!clip) return nullptr;
    // The source shares ownership of the clip, so the sound does not depend on the bank staying
    // alive.
    auto voice = std::make_shared<platform::AudioVoice>(name, std::make_unique<platform::ClipSource>(std::move(clip)));
    return platform::AudioKit::instance().adopt(new CkSound(std::move(voice), true));
}

CkSound* CkSound::newStreamSound(const char* path, CkPathType type) {
    if (!path || !*path) return nullptr;
    const std::string resolved = platform::resolveAudioPath(path, type);
    if (!readable(resolved)) {
        platform::logPrint(platform::LogPriority::Error, "Audio", "cannot open stream %s", resolved.c_str());
        return nullptr;
    }
    auto voice =
        std::make_shared<platform::AudioVoice>(path, std::make_unique<platform::VorbisStreamSource>(resolved));
    return platform::AudioKit::instance().adopt(new CkSound(std::move(voice), false));
}

void CkSound::play() {
    // Returning before the voice is started keeps a sound from counting as playing when no output
    // would advance it.
    if (!platform::AudioKit::instance().running()) return;
    // One lock covers both steps, so the mixer cannot run between starting the voice and adding it
    // to the playing list.
    auto lock = mixer().lock();
    voice_->start();
    mixer().addPlaying(voice_);
}

void CkSound::stop() {
    auto lock = mixer().lock();
    voice_->stop();
    mixer().remove(voice_.get());
}

bool CkSound::isPlaying() const {
    auto lock = mixer().lock();
    return voice_->playing();
}

void CkSound::setLoopCount(int loops) {
    auto lock = mixer().lock();
    voice_->setLoopCount(loops);
}

int CkSound::getLoopCount() const {
    auto lock = mixer().lock();
    return voice_->loopCount();
}

void CkSound::setVolume(float volume) {
    if (std::isnan(volume)) return;
    auto lock = mixer().lock();
    voice_->setVolume(std::clamp(volume, 0.0f, 1.0f));
}

float CkSound::getVolume() const {
    auto lock = mixer().lock();
    return voice_->volume();
}

void CkSound::destroy() { platform::AudioKit::instance().destroy(this); }
