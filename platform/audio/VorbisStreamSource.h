#pragma once
// An OGG Vorbis file decoded as it plays. The file is opened on the first read, on the
// thread that mixes, so creating the source never blocks its caller.

#include <memory>
#include <string>

#include "platform/audio/SoundSource.h"

namespace platform {

class VorbisStreamSource final : public SoundSource {
public:
    explicit VorbisStreamSource(std::string path);
    ~VorbisStreamSource() override;
    VorbisStreamSource(const VorbisStreamSource&) = delete;
    VorbisStreamSource& operator=(const VorbisStreamSource&) = delete;

    int sampleRate() override;
    int read(float* out, int maxFrames) override;
    bool rewind() override;

private:
    bool ensureOpen();

    struct Decoder;
    std::string path_;
    std::unique_ptr<Decoder> decoder_;
    bool openFailed_ = false;
};

}  // namespace platform
