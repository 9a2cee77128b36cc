#pragma once
// One decoded clip of a sound bank, and the reader of the bank file format:
// little-endian; "FCKB", uint32 version (1), uint32 clip count; per clip uint16 name length,
// name bytes, uint32 sample rate, uint16 channels (1 or 2), uint32 frame count,
// then frame count x channels int16 samples. Nothing may follow the last clip.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct SoundClip {
    std::string name;
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples;  // interleaved

    int frameCount() const { return channels > 0 ? static_cast<int>(samples.size() / channels) : 0; }
};

// Parses a whole bank file; on malformed input returns nothing and sets error to the reason.
std::optional<std::vector<SoundClip>> parseSoundBank(std::span<const uint8_t> bytes, std::string& error);

}  // namespace platform
