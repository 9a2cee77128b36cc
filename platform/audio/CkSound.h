#pragma once
// A sound of the kit: a clip of a bank, or a stream decoded while it plays (the music).
// Handles are used on the frame loop. A bank sound that has played to its end is released by
// the next CkUpdate, so fire-and-forget effects need no destroy(); its handle is then invalid.
// A stream sound, and a bank sound that was stopped, lives until destroy() or CkShutdown.
// Before CkInit (and after CkShutdown) play() is skipped and nothing plays.

#include <memory>

#include "platform/audio/AudioPath.h"

class CkBank;

namespace platform {
class AudioKit;
class AudioVoice;
}  // namespace platform

class CkSound {
public:
    // Null when the bank is null, not loaded, failed, or holds no clip of that name.
    static CkSound* newBankSound(CkBank* bank, const char* name);
    // Null when the file cannot be opened; an undecodable file plays nothing.
    static CkSound* newStreamSound(const char* path, CkPathType type = CkPathType::Asset);

    // Starts from the beginning; a sound already playing carries on.
    void play();
    // Stops and rewinds.
    void stop();
    bool isPlaying() const;
    // -1 loops forever, 0 plays once, n plays n + 1 times.
    void setLoopCount(int loops);
    int getLoopCount() const;
    // Clamped to [0, 1].
    void setVolume(float volume);
    float getVolume() const;
    void destroy();

    CkSound(const CkSound&) = delete;
    CkSound& operator=(const CkSound&) = delete;

private:
    friend class platform::AudioKit;
    friend struct std::default_delete<CkSound>;

    CkSound(std::shared_ptr<platform::AudioVoice> voice, bool releaseWhenEnded);
    ~CkSound();

    std::shared_ptr<platform::AudioVoice> voice_;
    const bool releaseWhenEnded_;
};
