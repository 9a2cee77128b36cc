#pragma once
// A decoded bitmap: RGBA, 8 bits a channel, rows top-down, straight alpha unless
// premultiplyAlpha() was called. Decodes PNG (every colour type, with tRNS) and JPEG,
// encodes PNG. A JPEG is opaque, so it decodes premultiplied. A PNG whose text entry
// kPremultipliedKey reads kPremultipliedValue holds premultiplied colours (the asset
// generator writes its textures so, and encodePng marks a premultiplied image so): it decodes
// premultiplied, and premultiplyAlpha() leaves it as it is. A malformed or truncated file yields no image and a log line. Decoding never
// allocates for pixels a file does not deliver beyond 64 bytes per byte of the file: rows are
// stored as they arrive (in a buffer made at once when the file's size allows), a JPEG stops at
// its first corrupt-data warning, and no image above the decode limits is allocated (a larger
// JPEG is decoded scaled down by the library's own scaling, a larger PNG is refused).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// Pixel layouts of texture data: 32-bit RGBA (bytes R, G, B, A) or 16-bit packed
// (one native-endian uint16 a pixel, red in the high bits).
enum class PixelFormat : uint8_t { RGBA8888, RGBA4444, RGB565 };

int bytesPerPixel(PixelFormat format);

class Image {
public:
    // Largest width or height accepted from a file or a pixel buffer.
    static constexpr int kMaxSide = 16384;
    // Most pixels a decoded file may have (64 MiB of RGBA).
    static constexpr int64_t kMaxDecodedPixels = int64_t{4096} * 4096;
    static constexpr const char* kPremultipliedKey = "Alpha";
    static constexpr const char* kPremultipliedValue = "premultiplied";

    // Longest side a decoded file is given: the renderer sets its largest texture size here,
    // since it scales anything larger down anyway. At most kMaxSide; kMaxSide at start.
    static void setMaxDecodedSide(int pixels);
    static int maxDecodedSide();

    Image() = default;
    // rgba holds width * height * 4 bytes; a mismatched buffer gives an empty image.
    Image(int width, int height, std::vector<uint8_t> rgba);

    // Reads and decodes a PNG or JPEG file, recognised by its first bytes.
    static std::optional<Image> fromFile(const std::string& path);
    // Decodes PNG or JPEG bytes; name only labels log lines.
    static std::optional<Image> fromEncoded(std::span<const uint8_t> bytes, std::string_view name = "image");
    static std::optional<Image> decodePng(std::span<const uint8_t> bytes, std::string_view name = "image");
    static std::optional<Image> decodeJpeg(std::span<const uint8_t> bytes, std::string_view name = "image");
    // The width and height the file's bytes decode to (decode limits and JPEG scaling applied),
    // read from the header alone; nothing when the header is unreadable or refused.
    static std::optional<std::pair<int, int>> decodedSize(std::span<const uint8_t> bytes);
    // Copies a buffer of width * height pixels in the given format, expanding it to RGBA.
    static std::optional<Image> fromPixels(const void* pixels, PixelFormat format, int width, int height);

    std::vector<uint8_t> encodePng() const;
    bool savePng(const std::string& path) const;

    // The pixels in the given layout, rows top-down, tightly packed.
    std::vector<uint8_t> convertedTo(PixelFormat format) const;
    // A copy no larger than maxSide on either side, same aspect, area-averaged.
    Image scaledToFit(int maxSide) const;
    // Multiplies colour by alpha once; later calls change nothing.
    void premultiplyAlpha();
    bool isPremultiplied() const { return premultiplied_; }

    bool empty() const { return width_ == 0 || height_ == 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // (0, 0) is the top-left pixel.
    Color4B pixelAt(int x, int y) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    bool premultiplied_ = false;
};

}  // namespace engine
