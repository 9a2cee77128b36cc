/*
 * Parses the bytes of a sound bank into clips with 16-bit samples. A ByteReader walks the data
 * once and checks each read against what is left, so a truncated file ends in an error instead of
 * a read past the buffer. parseSoundBank checks the header, then calls readClip for each clip in
 * turn; the first failure discards the clips read so far.
 */
#include "platform/audio/SoundClip.h"

namespace platform {
namespace {

constexpr uint32_t kBankVersion = 1;
constexpr uint32_t kMaxSampleRate = 384000;

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t remaining() const { return bytes_.size() - pos_; }

    bool read(uint16_t& v) { return readLittleEndian(v); }
    bool read(uint32_t& v) { return readLittleEndian(v); }

    bool readBytes(size_t n, const uint8_t*& out) {
        // Comparing with remaining() avoids pos_ + n, which could overflow. A refused read leaves
        // the position and out unchanged.
        if (n > remaining()) return false;
        out = bytes_.data() + pos_;
        pos_ += n;
        return true;
    }

private:
    // Builds the value byte by byte, so the result does not depend on the machine's byte order: 01
    // 02 reads as 0x0201, or 513.
    template <typename T>
    bool readLittleEndian(T& v) {
        if (sizeof(T) > remaining()) return false;
        v = 0;
        for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<T>(static_cast<T>(bytes_[pos_ + i]) << (8 * i));
        pos_ += sizeof(T);
        return true;
    }

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

// On failure the clip may be partly filled, so the caller must drop it. The index only serves the
// error text.
bool readClip(ByteReader& in, uint32_t index, SoundClip& clip, std::string& error) {
    const std::string where = "clip " + std::to_string(index) + ": ";
    uint16_t nameLength = 0;
    const uint8_t* name = nullptr;
    if (!in.read(nameLength) || !in.readBytes(nameLength, name)) {
        error = where + "name runs past the end of the file";
        return false;
    }
    clip.name.assign(reinterpret_cast<const char*>(name), nameLength);
    uint32_t rate = 0;
    uint16_t channels = 0;
    uint32_t frames = 0;
    if (!in.read(rate) || !in.read(channels) || !in.read(frames)) {
        error = where + "header runs past the end of the file";
        return false;
    }
    if (rate == 0 || rate > kMaxSampleRate) {
        error = where + "sample rate " + std::to_string(rate) + " out of range";
        return false;
    }
    if (channels != 1 && channels != 2) {
        error = where + std::to_string(channels) + " channels";
        return false;
    }
    // Computed in 64 bits because frames can reach 4294967295, which with two channels makes about
    // 17 billion bytes. The size is tested before the cast to size_t and before the samples are
    // allocated, so a false frame count cannot cause a huge allocation.
    const uint64_t sampleBytes = uint64_t{frames} * channels * 2;
    const uint8_t* data = nullptr;
    if (sampleBytes > in.remaining() || !in.readBytes(static_cast<size_t>(sampleBytes), data)) {
        error = where + "samples run past the end of the file";
        return false;
    }
    clip.sampleRate = static_cast<int>(rate);
    clip.channels = channels;
    clip.samples.resize(static_cast<size_t>(frames) * channels);
    for (size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = static_cast<int16_t>(static_cast<uint16_t>(data[2 * i] | (data[2 * i + 1] << 8)));
    return true;
}

}  // namespace
std::optional<std::vector<SoundClip>> parseSoundBank(std::span<const uint8_t> bytes, std::string& error) {
    ByteReader in(bytes);
    const uint8_t* magic = nullptr;
    if (!in.readBytes(4, magic) || std::string_view(reinterpret_cast<const char*>(magic), 4) != "FCKB") {
        error = "not a sound bank";
        return std::nullopt;
    }
    uint32_t version = 0;
    uint32_t count = 0;
    if (!in.read(version) || !in.read(count)) {
        error = "header runs past the end of the file";
        return std::nullopt;
    }
    if (version != kBankVersion) {
        error = "unsupported version " + std::to_string(version);
        return std::nullopt;
    }
    std::vector<SoundClip> clips;
    // The count is not used to reserve memory; if it is too large, the loop ends at the first clip
    // that finds no bytes left.
    for (uint32_t i = 0; i < count; ++i) {
        SoundClip clip;
        if (!readClip(in, i, clip, error)) return std::nullopt;
        clips.push_back(std::move(clip));
    }
    if (in.remaining() != 0) {
        error = std::to_string(in.remaining()) + " stray bytes after the last clip";
        return std::nullopt;
    }
    return clips;
}

}  // namespace platform
