/*
 * Decodes an Ogg Vorbis file into stereo floats on demand. sampleRate and read both go through
 * ensureOpen, which opens the file once and remembers either the decoder or the failure. A source
 * that failed reports rate 0 and no frames from then on.
 */
#include "platform/audio/VorbisStreamSource.h"

#include <vorbis/vorbisfile.h>

#include "platform/log/AndroidLog.h"

namespace platform {

struct VorbisStreamSource::Decoder {
    Decoder() = default;
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    ~Decoder() { ov_clear(&file); }  // safe on a file that failed to open

    OggVorbis_File file{};
    int rate = 0;
};

VorbisStreamSource::VorbisStreamSource(std::string path) : path_(std::move(path)) {}

VorbisStreamSource::~VorbisStreamSource() = default;

bool VorbisStreamSource::ensureOpen() {
    if (decoder_) return true;
    // Without this flag a bad file would be opened and logged again at every call.
    if (openFailed_) return false;
    // Kept local until the rate is checked, so a non-null decoder_ means an open file with a
    // positive rate.
    auto decoder = std::make_unique<Decoder>();
    if (ov_fopen(path_.c_str(), &decoder->file) != 0) {
        openFailed_ = true;
        logPrint(LogPriority::Error, "Audio", "cannot decode stream %s", path_.c_str());
        return false;
    }
    const vorbis_info* info = ov_info(&decoder->file, -1);
    decoder->rate = info && info->channels > 0 ? static_cast<int>(info->rate) : 0;
    if (decoder->rate <= 0) {
        openFailed_ = true;
        logPrint(LogPriority::Error, "Audio", "stream %s has no usable audio", path_.c_str());
        return false;
    }
    decoder_ = std::move(decoder);
    return true;
}

int VorbisStreamSource::sampleRate() { return ensureOpen() ? decoder_->rate : 0; }

int VorbisStreamSource::read(float* out, int maxFrames) {
    if (!ensureOpen()) return 0;
    int done = 0;
    while (done < maxFrames) {
        float** pcm = nullptr;
        int section = 0;
        // One call may return fewer frames than asked, hence the loop. The samples come as one
        // array per channel.
        const long n = ov_read_float(&decoder_->file, &pcm, maxFrames - done, &section);
        // A hole is a gap in the data that decoding can continue after; 0 is the end, and other
        // negative values also end the read.
        if (n == OV_HOLE) continue;
        if (n <= 0) break;
        // A chained stream may change its layout; the rate of the first link is kept.
        const vorbis_info* info = ov_info(&decoder_->file, -1);
        const int channels = info ? info->channels : 1;
        for (long i = 0; i < n; ++i) {
            out[2 * (done + i)] = pcm[0][i];
            // Mono is doubled; beyond two channels, only the first two are heard.
            out[2 * (done + i) + 1] = pcm[channels > 1 ? 1 : 0][i];
        }
        done += static_cast<int>(n);
    }
    return done;
}

bool VorbisStreamSource::rewind() {
    // A file not opened yet is already at its start.
    if (!decoder_) return !openFailed_;
    return ov_pcm_seek(&decoder_->file, 0) == 0;
}

}  // namespace platform
