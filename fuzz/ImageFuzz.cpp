// Fuzz target of the image decoder (PNG and JPEG, chosen by the input's first bytes). A decoded
// image must be whole and within the decode limits; a rejected input must only be rejected.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

#include "engine/renderer/Image.h"
#include "platform/log/AndroidLog.h"

namespace {

void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "image fuzz: %s\n", what);
    std::abort();
}

}  // namespace

// Every rejected input logs why; a silent sink keeps the run's output readable. The decode
// limit of a phone-sized renderer keeps each input's work small.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::setLogSink([](platform::LogPriority, std::string_view, std::string_view) {});
    engine::Image::setMaxDecodedSide(2048);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<engine::Image> image = engine::Image::fromEncoded(std::span<const std::uint8_t>(data, size));
    if (!image) return 0;
    check(!image->empty(), "an empty image was accepted");
    const auto pixels = static_cast<int64_t>(image->width()) * image->height();
    check(pixels <= engine::Image::kMaxDecodedPixels, "an image above the pixel limit was decoded");
    check(image->pixels().size() == static_cast<size_t>(pixels) * 4, "the pixels do not fill the image");
    return 0;
}
