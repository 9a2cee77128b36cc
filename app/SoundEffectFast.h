#pragma once
// One sound effect of the application's sound bank, by name, fire and forget. The effect
// object lives until the end of the frame; its sound plays to its end regardless, and the
// audio kit releases it then. Effects always play: the sound setting switches only music.

#include "engine/base/Ref.h"

class CkSound;

namespace app {

class SoundEffectFast : public engine::Ref {
public:
    // Starts the effect; the object (autoreleased) or null when it did not start.
    static SoundEffectFast* createSoundEffect(const char* name, int index);

    // Refuses, in this order: an empty name, index 0, no sound bank, a bank still loading,
    // a bank that failed to load. Otherwise starts the effect and answers true.
    virtual bool init(const char* name, int index);
    // A new sound of the bank for the stored name, started.
    void play();

    // The master mixer's volume, for effects and music alike.
    static void setMasterVolume(float volume);
    static void pauseAll();
    static void resumeAll();

    static SoundEffectFast* sharedInstance() { return nullptr; }
    void setVolume(float) {}
    void stop() {}
    void pause() {}
    void resume() {}
    void loop() {}

protected:
    SoundEffectFast() = default;
    ~SoundEffectFast() override = default;

private:
    const char* name_ = nullptr;  // the caller's text, not copied
    int index_ = 0;
    CkSound* sound_ = nullptr;
};

}  // namespace app
