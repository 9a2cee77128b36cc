#pragma once
// The kit's master mixer: its volume scales every sound, effects and music alike.
// Set before CkInit it is remembered.

class CkMixer {
public:
    static CkMixer* getMaster();
    // Clamped to [0, 1]; a value that is not a number is ignored.
    void setVolume(float volume);
    float getVolume() const;

private:
    CkMixer() = default;
};
