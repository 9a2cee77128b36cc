/*
 * Forwards the master volume to the shared AudioKit's mixer; the object itself holds no state.
 */
#include "platform/audio/CkMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioKit.h"

CkMixer* CkMixer::getMaster() {
    static CkMixer master;
    return &master;
}

void CkMixer::setVolume(float volume) {
    // std::clamp would pass NaN on, since comparisons with it are false.
    if (std::isnan(volume)) return;
    platform::AudioKit::instance().mixer().setMasterVolume(std::clamp(volume, 0.0f, 1.0f));
}

float CkMixer::getVolume() const { return platform::AudioKit::instance().mixer().masterVolume(); }
