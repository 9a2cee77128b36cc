/*
 * Starts a named sound from the application's bank: creation checks that the bank is usable, keeps
 * the name and plays at once. The volume, pause and resume calls are static and act on the whole
 * mixer or audio kit.
 */
#include "app/SoundEffectFast.h"

#include "app/CardGameApp.h"
#include "platform/audio/AudioKit.h"
#include "platform/audio/CkBank.h"
#include "platform/audio/CkMixer.h"
#include "platform/audio/CkSound.h"

namespace app {
namespace {

CkBank* soundBank() {
    CardGameApp* application = CardGameApp::sharedInstance();
    return application ? application->soundBank : nullptr;
}

}  // namespace

SoundEffectFast* SoundEffectFast::createSoundEffect(const char* name, int index) {
    return engine::initAutoreleased(new SoundEffectFast(), &SoundEffectFast::init, name, index);
}

bool SoundEffectFast::init(const char* name, int index) {
    if (!name || !*name) return false;
    if (index == 0) return false;
    CkBank* bank = soundBank();
    if (!bank) return false;
    if (!bank->isLoaded()) return false;
    if (bank->isFailed()) return false;
    // The index only has to be non-zero; play() picks the sound by name alone.
    index_ = index;
    name_ = name;
    play();
    return true;
}

void SoundEffectFast::play() {
    sound_ = CkSound::newBankSound(soundBank(), name_);
    if (sound_) sound_->play();
}

void SoundEffectFast::setMasterVolume(float volume) { CkMixer::getMaster()->setVolume(volume); }

void SoundEffectFast::pauseAll() { CkSuspend(); }

void SoundEffectFast::resumeAll() { CkResume(); }

}  // namespace app
