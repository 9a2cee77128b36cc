/*
 * Encodes small PNG and JPEG files in memory, damages some or rewrites their headers, and checks
 * what Image decodes from them or refuses. PNG cases go from a PngLayout through writePng, and
 * JPEG cases go through writeJpeg; both return plain bytes, which the withClaimed helpers can
 * patch before Image::fromEncoded reads them. Refusals are checked twice, by the empty result and
 * by a log line captured during the call. The remaining tests work on pixels directly: packed
 * 16-bit formats, scaling down and premultiplied alpha. The decode size limit is static state of
 * Image, so the test that lowers it puts it back.
 */
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

#include "AllocationProbe.h"
#include "RenderTestSupport.h"
#include "engine/renderer/Image.h"
#include "platform/log/AndroidLog.h"

namespace rendertest {
namespace {

using engine::Image;
using engine::PixelFormat;
using Bytes = std::vector<uint8_t>;

// What writePng encodes. The defaults describe a 1 x 1 RGBA image of 8 bits a channel, but rows
// starts empty and has to be filled to match the size, colour type and bit depth.
struct PngLayout {
    int width = 1, height = 1;
    int colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    int bitDepth = 8;
    Bytes rows;  // raw rows, concatenated
    std::vector<png_color> palette;
    // Alpha by palette index; it may be shorter than the palette, and the entries past its end are
    // opaque.
    Bytes paletteAlpha;
    bool colorKey = false;
    // Read only when colorKey is set; pixels of exactly this colour are then marked transparent
    // through tRNS.
    png_color_16 key{};
    bool interlaced = false;
};

// libpng's write callback. It runs many times for one file, so it appends; the io pointer is the
// Bytes that writePngBody handed to png_set_write_fn.
void appendBytes(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The steps libpng can jump out of; they own nothing with a destructor.
bool writePngBody(png_structp png, png_infop info, const PngLayout& layout, Bytes& out, png_bytep* rows) {
    // A libpng error in a later step jumps back here with a non-zero value, so the function
    // returns false and writePng still gets to destroy its structs.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, layout.width, layout.height, layout.bitDepth, layout.colorType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The palette and transparency have to be set before png_write_info, which writes those chunks
    // ahead of the pixel data.
    if (!layout.palette.empty()) png_set_PLTE(png, info, layout.palette.data(), int(layout.palette.size()));
    if (!layout.paletteAlpha.empty())
        png_set_tRNS(png, info, layout.paletteAlpha.data(), int(layout.paletteAlpha.size()), nullptr);
    if (layout.colorKey) png_set_tRNS(png, info, nullptr, 0, &layout.key);
    png_write_info(png, info);
    // Takes whole, non-interlaced rows even for an Adam7 file: png_write_image makes the seven
    // passes over them itself.
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

// Writes a PNG of any colour type with libpng itself, so the decoder meets real files.
Bytes writePng(const PngLayout& layout) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows(layout.height);
    // The row length comes from the data, not from the colour type, so packed depths need no
    // special case: two 1-bit pixels in one row are 1 byte. The height must not be zero, and rows
    // must hold the same number of bytes for each line.
    const size_t stride = layout.rows.size() / layout.height;
    for (int y = 0; y < layout.height; ++y) rows[y] = const_cast<png_bytep>(layout.rows.data() + y * stride);
    // Bytes written before an error are dropped, so an empty result is the one sign of failure a
    // caller has to check.
    if (!writePngBody(png, info, layout, out, rows.data())) out.clear();
    png_destroy_write_struct(&png, &info);
    return out;
}

// Fills in what every PNG needs; a palette, colour key or interlacing is set on the returned
// layout afterwards.
PngLayout pngLayout(int width, int height, int colorType, int bitDepth, Bytes rows) {
    PngLayout layout;
    layout.width = width;
    layout.height = height;
    layout.colorType = colorType;
    layout.bitDepth = bitDepth;
    layout.rows = std::move(rows);
    return layout;
}

enum class JpegFrame { Baseline, Progressive, Extended, Arithmetic };

// Encodes tightly packed samples, one byte per component, so samples must hold width * height *
// components bytes. Quality has no effect on an Extended frame, which fixes its own.
Bytes writeJpeg(int width, int height, int components, const Bytes& samples, int quality = 95,
                JpegFrame frame = JpegFrame::Baseline) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    // The error manager must be in place before jpeg_create_compress, which can already report
    // errors through it.
    cinfo.err = jpeg_std_error(&errors);
    errors.emit_message = [](j_common_ptr, int) {};  // the extended frame's caution
    jpeg_create_compress(&cinfo);
    // Starting from null and 0 makes jpeg_mem_dest allocate the buffer with malloc and grow it as
    // needed, which is why it is released with free below.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = components;
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // Picks its defaults from in_color_space, so that comes first; it also resets the quality and
    // coding choices, so those come after.
    jpeg_set_defaults(&cinfo);
    // Quality 1 without the baseline clamp needs quantisers above 255: an extended (SOF1) frame.
    if (frame == JpegFrame::Extended) jpeg_set_quality(&cinfo, 1, FALSE);
    else jpeg_set_quality(&cinfo, quality, TRUE);
    if (frame == JpegFrame::Progressive) jpeg_simple_progression(&cinfo);
    if (frame == JpegFrame::Arithmetic) cinfo.arith_code = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + cinfo.next_scanline * width * components);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    // Flushes the last bytes and sets the final buffer and size; copying them earlier would give a
    // cut file.
    jpeg_finish_compress(&cinfo);
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    free(buffer);
    return out;
}

// The offset of the first start-of-frame marker's segment (0xff 0xcN), or 0.
size_t jpegFrameAt(const Bytes& jpeg) {
    // Starts past the two-byte start-of-image marker. Only baseline (0xc0) and progressive (0xc2)
    // frames match, so an extended or arithmetic-coded file gives 0.
    for (size_t i = 2; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xff && (jpeg[i + 1] == 0xc0 || jpeg[i + 1] == 0xc2)) return i;
    return 0;
}

// A JPEG whose frame header claims another size; its scan data stays that of the real image.
Bytes withClaimedJpegSize(Bytes jpeg, uint16_t width, uint16_t height) {
    // The file must have a frame that jpegFrameAt finds, since the result is used unchecked. Sizes
    // are stored high byte first: 16384 is 0x4000 and becomes 0x40, 0x00.
    const size_t frame = jpegFrameAt(jpeg);
    // Marker, length (2), precision (1), height (2), width (2).
    jpeg[frame + 5] = uint8_t(height >> 8), jpeg[frame + 6] = uint8_t(height);
    jpeg[frame + 7] = uint8_t(width >> 8), jpeg[frame + 8] = uint8_t(width);
    return jpeg;
}

uint32_t crc32(const uint8_t* data, size_t length) {
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        // 0u - (crc & 1u) is a mask without a branch: all ones when the low bit is set, so the
        // polynomial is mixed in, and zero otherwise.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A valid PNG whose header claims another size, with its checksum made right again.
Bytes withClaimedSize(Bytes png, uint32_t width, uint32_t height) {
    const size_t ihdr = 8 + 4;  // signature, chunk length; then "IHDR" and the data
    for (int i = 0; i < 4; ++i) png[ihdr + 4 + i] = uint8_t(width >> (24 - 8 * i));
    for (int i = 0; i < 4; ++i) png[ihdr + 8 + i] = uint8_t(height >> (24 - 8 * i));
    // A PNG chunk's checksum covers its type and data but not its length: 4 bytes of "IHDR" and 13
    // of data, from offset 12 to 28. The checksum itself follows at 29, and left stale it would
    // get the file refused before its size mattered.
    const uint32_t crc = crc32(&png[ihdr], 4 + 13);
    for (int i = 0; i < 4; ++i) png[ihdr + 4 + 13 + i] = uint8_t(crc >> (24 - 8 * i));
    return png;
}

// Reads the height back from bytes 20 to 23 of the header, so that only the width changes.
Bytes withClaimedWidth(Bytes png, uint32_t width) {
    const size_t heightAt = 8 + 4 + 4 + 4;
    const uint32_t height = uint32_t(png[heightAt]) << 24 | uint32_t(png[heightAt + 1]) << 16 |
                            uint32_t(png[heightAt + 2]) << 8 | png[heightAt + 3];
    return withClaimedSize(std::move(png), width, height);
}

// A fixed seed gives the same bytes on each run. The top byte of the generator is taken because
// its low bits repeat after short periods; the first sample is 0x41. Noise compresses badly, which
// keeps the scan data of a JPEG large.
Bytes noiseSamples(size_t count) {
    Bytes noise(count);
    uint32_t seed = 1;
    for (uint8_t& sample : noise) sample = uint8_t((seed = seed * 1103515245u + 12345u) >> 24);
    return noise;
}

// Row by row from pixel (0, 0), the order in which the expected lists are written.
std::vector<Color4B> pixelsOf(const Image& image) {
    std::vector<Color4B> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) out.push_back(image.pixelAt(x, y));
    return out;
}

TEST(ImageTest, PngOfEveryColourTypeDecodesToRgba8) {
    PngLayout rgb = pngLayout(2, 1, PNG_COLOR_TYPE_RGB, 8, {10, 20, 30, 40, 50, 60});
    PngLayout gray = pngLayout(2, 1, PNG_COLOR_TYPE_GRAY, 8, {77, 200});
    PngLayout grayAlpha = pngLayout(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {77, 100});
    PngLayout palette = pngLayout(2, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1});
    palette.palette = {{255, 0, 0}, {0, 0, 255}};
    // One alpha for two colours: index 0 gets 50, and index 1 has to come out opaque.
    palette.paletteAlpha = {50};
    // The top two bits are the pixels, 1 then 0, so white comes before black.
    PngLayout gray1Bit = pngLayout(2, 1, PNG_COLOR_TYPE_GRAY, 1, {0x80});
    // Samples of 16 bits are stored high byte first, and the expected result is that high byte:
    // 0xabcd becomes 0xab.
    PngLayout rgba16 = pngLayout(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, {0xab, 0xcd, 0x12, 0x34, 0x56, 0x78, 0x80, 0x00});
    PngLayout rgbKey = pngLayout(2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 9, 9, 9});
    rgbKey.colorKey = true;
    rgbKey.key.red = 1, rgbKey.key.green = 2, rgbKey.key.blue = 3;
    PngLayout interlaced = pngLayout(3, 3, PNG_COLOR_TYPE_RGB_ALPHA, 8, {});
    // Each pixel has its own red, 0 to 160 in steps of 20, so a pixel put in the wrong place by an
    // interlace pass shows up.
    for (int i = 0; i < 9; ++i) interlaced.rows.insert(interlaced.rows.end(), {uint8_t(i * 20), 0, 0, 255});
    interlaced.interlaced = true;

    const struct {
        const char* name;
        PngLayout layout;
        std::vector<Color4B> expected;
    } cases[] = {
        {"rgb", rgb, {{10, 20, 30, 255}, {40, 50, 60, 255}}},
        {"gray", gray, {{77, 77, 77, 255}, {200, 200, 200, 255}}},
        {"gray with alpha", grayAlpha, {{77, 77, 77, 100}}},
        {"palette with tRNS", palette, {{255, 0, 0, 50}, {0, 0, 255, 255}}},
        {"1-bit gray", gray1Bit, {{255, 255, 255, 255}, {0, 0, 0, 255}}},
        {"16-bit rgba", rgba16, {{0xab, 0x12, 0x56, 0x80}}},
        {"rgb with colour key", rgbKey, {{1, 2, 3, 0}, {9, 9, 9, 255}}},
        {"interlaced", interlaced,
         {{0, 0, 0, 255}, {20, 0, 0, 255}, {40, 0, 0, 255}, {60, 0, 0, 255}, {80, 0, 0, 255},
          {100, 0, 0, 255}, {120, 0, 0, 255}, {140, 0, 0, 255}, {160, 0, 0, 255}}},
    };
    for (const auto& c : cases) {
        const Bytes file = writePng(c.layout);
        ASSERT_FALSE(file.empty()) << c.name;
        const std::optional<Image> image = Image::fromEncoded(file, c.name);
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->width(), c.layout.width) << c.name;
        EXPECT_EQ(pixelsOf(*image), c.expected) << c.name;
    }
}

TEST(ImageTest, EncodedPngDecodesToTheSamePixels) {
    Bytes pixels;
    // The first pixel is (0, 255, 7, 0): colour under zero alpha has to survive the round trip
    // too.
    for (int i = 0; i < 5 * 3; ++i) pixels.insert(pixels.end(), {uint8_t(i * 17), uint8_t(255 - i), 7, uint8_t(i * 9)});
    const Image original(5, 3, pixels);
    const std::optional<Image> decoded = Image::decodePng(original.encodePng());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 5);
    EXPECT_EQ(decoded->height(), 3);
    EXPECT_EQ(decoded->pixels(), pixels);
}

TEST(ImageTest, JpegDecodesToOpaqueRgba8) {
    const Bytes rgb = [] {
        Bytes s;
        for (int i = 0; i < 16 * 8; ++i) s.insert(s.end(), {200, 100, 50});
        return s;
    }();
    const std::optional<Image> colour = Image::fromEncoded(writeJpeg(16, 8, 3, rgb));
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->width(), 16);
    EXPECT_EQ(colour->height(), 8);
    // JPEG is lossy, so even a flat colour is compared with a tolerance.
    EXPECT_TRUE(colorNear(colour->pixelAt(9, 5), {200, 100, 50, 255}, 4));

    const std::optional<Image> gray = Image::fromEncoded(writeJpeg(8, 8, 1, Bytes(64, 128)));
    ASSERT_TRUE(gray);
    EXPECT_TRUE(colorNear(gray->pixelAt(3, 3), {128, 128, 128, 255}, 2));
}

TEST(ImageTest, MalformedFilesFailCleanlyWithALogLine) {
    const Bytes png = writePng(pngLayout(4, 4, PNG_COLOR_TYPE_RGB, 8, Bytes(4 * 4 * 3, 90)));
    const Bytes jpeg = writeJpeg(64, 64, 3, noiseSamples(64 * 64 * 3));  // mostly scan data, so a cut lands in it
    Bytes badHeaderCrc = png;
    // Byte 20 is the high byte of the height, so the header changes while its stored checksum does
    // not.
    badHeaderCrc[20] ^= 0x40;
    Bytes badPixelData = png;
    // The last 12 bytes are the IEND chunk and the 4 before them the checksum of IDAT, so this
    // byte is in the check value that ends the compressed data.
    badPixelData[png.size() - 20] ^= 0xff;
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"png signature only", Bytes(png.begin(), png.begin() + 8)},
        {"png cut in half", Bytes(png.begin(), png.begin() + long(png.size() / 2))},
        {"png header checksum wrong", badHeaderCrc},
        {"png pixel data damaged", badPixelData},
        {"png claiming 100000 pixels wide", withClaimedWidth(png, 100000)},
        {"jpeg start marker only", {0xff, 0xd8, 0xff}},
        {"jpeg cut in half", Bytes(jpeg.begin(), jpeg.begin() + long(jpeg.size() / 2))},
        {"jpeg without its header", [&] {
             Bytes b = jpeg;
             // Keeps 0xff 0xd8 0xff, enough to look like a JPEG, and continues straight into the
             // second half of the file.
             b.erase(b.begin() + 3, b.begin() + long(jpeg.size() / 2));
             return b;
         }()},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, so a line logged for an earlier one cannot satisfy the
        // check. The case name is passed to fromEncoded and has to appear in what it logs.
        platform::LogCapture log;
        EXPECT_FALSE(Image::fromEncoded(c.bytes, c.name)) << c.name;
        EXPECT_TRUE(log.contains(c.name)) << c.name;
    }
}

// Files of a few hundred bytes whose headers claim huge images: each is refused, and nothing
// near the claimed size is ever allocated.
TEST(ImageTest, HostileHeadersAreRefusedWithoutALargeAllocation) {
    const Bytes png = writePng(pngLayout(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {1, 2, 3, 4}));
    const Bytes jpeg = writeJpeg(16, 16, 3, noiseSamples(16 * 16 * 3));
    const Bytes progressive = writeJpeg(16, 16, 3, noiseSamples(16 * 16 * 3), 95, JpegFrame::Progressive);
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"png claiming 16384 x 16384", withClaimedSize(png, 16384, 16384)},
        {"png claiming 4096 x 4096", withClaimedSize(png, 4096, 4096)},
        {"png claiming 16384 x 1", withClaimedSize(png, 16384, 1)},
        {"baseline jpeg claiming 16384 x 16384", withClaimedJpegSize(jpeg, 16384, 16384)},
        {"baseline jpeg claiming 4096 x 4096", withClaimedJpegSize(jpeg, 4096, 4096)},
        {"progressive jpeg claiming 16384 x 16384", withClaimedJpegSize(progressive, 16384, 16384)},
    };
    for (const auto& c : cases) {
        ASSERT_LT(c.bytes.size(), 1000u) << c.name;
        platform::LogCapture log;
        AllocationProbe probe;
        EXPECT_FALSE(Image::fromEncoded(c.bytes, c.name)) << c.name;
        // The limit is 1 MiB, while 4096 x 4096 in RGBA would take 64 MiB. The 16384 x 1 image
        // would need only 64 KiB, so for that case the refusal above is the real check.
        EXPECT_LT(probe.largest(), size_t{1} << 20) << c.name;
        EXPECT_TRUE(log.contains(c.name)) << c.name;
    }
}

// Only the frame types the game ships decode; an arithmetic-coded or extended frame is refused
// with a log line, whole or cut.
TEST(ImageTest, JpegFramesOtherThanBaselineAndProgressiveHuffmanAreRefused) {
    const Bytes samples = noiseSamples(32 * 32 * 3);
    const struct {
        const char* name;
        JpegFrame frame;
        bool decodes;
    } cases[] = {
        {"baseline", JpegFrame::Baseline, true},
        {"progressive", JpegFrame::Progressive, true},
        {"extended sequential", JpegFrame::Extended, false},
        {"arithmetic-coded", JpegFrame::Arithmetic, false},
    };
    for (const auto& c : cases) {
        const Bytes file = writeJpeg(32, 32, 3, samples, 90, c.frame);
        // Shows that the encoder produced a file, so that a refusal below comes from the decoder.
        ASSERT_GT(file.size(), 100u) << c.name;
        platform::LogCapture log;
        const std::optional<Image> image = Image::fromEncoded(file, c.name);
        EXPECT_EQ(image.has_value(), c.decodes) << c.name;
        if (image) {
            EXPECT_EQ(image->width(), 32) << c.name;
        } else {
            EXPECT_TRUE(log.contains("arithmetic coding and other frame types are refused")) << c.name;
        }
        // Run for all four frame types: a baseline or progressive file that decodes whole must
        // still fail when a third of it is gone.
        const Bytes cut(file.begin(), file.begin() + long(file.size() * 2 / 3));
        EXPECT_FALSE(Image::fromEncoded(cut, c.name)) << c.name << " cut";
    }
}

// A JPEG larger than the renderer keeps is decoded at a smaller scale by libjpeg itself.
TEST(ImageTest, JpegLargerThanTheDecodeLimitIsDecodedScaledDown) {
    const Bytes file = writeJpeg(64, 32, 3, Bytes(64 * 32 * 3, 150));
    Image::setMaxDecodedSide(20);
    const std::optional<Image> image = Image::fromEncoded(file);
    // Restored before the first ASSERT, which returns from the test when it fails and would leave
    // the limit of 20 to the tests after it.
    Image::setMaxDecodedSide(Image::kMaxSide);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 16);  // 64 * 2/8, the largest eighth that fits 20
    EXPECT_EQ(image->height(), 8);
    EXPECT_TRUE(colorNear(image->pixelAt(5, 5), {150, 150, 150, 255}, 4));
}

TEST(ImageTest, MissingFileFailsWithALogLine) {
    platform::LogCapture log;
    EXPECT_FALSE(Image::fromFile("/nonexistent/dir/card.png"));
    EXPECT_TRUE(log.contains("cannot open \"/nonexistent/dir/card.png\""));
}

// Every 16-bit value, laid out as a 256x256 image: pixel (x, y) holds the value y * 256 + x.
TEST(ImageTest, PackedFormatsRoundTripThroughRgba8) {
    std::vector<uint16_t> all(65536);
    for (size_t i = 0; i < all.size(); ++i) all[i] = uint16_t(i);
    const struct {
        PixelFormat format;
        uint16_t value;
        Color4B expected;
    } cases[] = {
        {PixelFormat::RGBA4444, 0xf00f, {255, 0, 0, 255}},   {PixelFormat::RGBA4444, 0x0f80, {0, 255, 136, 0}},
        {PixelFormat::RGB565, 0xf800, {255, 0, 0, 255}},     {PixelFormat::RGB565, 0x07e0, {0, 255, 0, 255}},
        {PixelFormat::RGB565, 0x0010, {0, 0, 132, 255}},
    };
    for (const auto& c : cases) {
        const std::optional<Image> image = Image::fromPixels(all.data(), c.format, 256, 256);
        ASSERT_TRUE(image);
        // A value finds its own pixel: the low byte is x and the high byte y, so 0xf00f is at (15,
        // 240). Channels widen to the full range: blue 16 of 31 becomes 132, and a 4-bit 8 becomes
        // 136.
        EXPECT_EQ(image->pixelAt(c.value & 0xff, c.value >> 8), c.expected) << std::hex << c.value;
        const Bytes back = image->convertedTo(c.format);
        ASSERT_EQ(back.size(), all.size() * 2);
        // Covers all 65536 values, so widening to 8 bits and narrowing again must lose nothing for
        // any of them.
        EXPECT_EQ(std::memcmp(back.data(), all.data(), back.size()), 0) << int(c.format);
    }
}

TEST(ImageTest, ScalingDownAveragesWithoutDarkeningTransparentEdges) {
    // Opaque red beside transparent black: straight alpha keeps the red, premultiplied halves it.
    Image straight(2, 1, {255, 0, 0, 255, 0, 0, 0, 0});
    Image premultiplied = straight;
    premultiplied.premultiplyAlpha();
    // Alpha averages to 127.5, rounded to 128, in both images. Straight colour is weighted by
    // alpha, so the transparent pixel adds nothing and red stays 255; premultiplied red is
    // averaged as it is, to 128.
    EXPECT_EQ(straight.scaledToFit(1).pixelAt(0, 0), (Color4B{255, 0, 0, 128}));
    EXPECT_EQ(premultiplied.scaledToFit(1).pixelAt(0, 0), (Color4B{128, 0, 0, 128}));

    const Image wide(100, 10, Bytes(100 * 10 * 4, 200));
    const Image fitted = wide.scaledToFit(25);
    EXPECT_EQ(fitted.width(), 25);
    // 10 * 25 / 100 is 2.5, which has to round up to 3.
    EXPECT_EQ(fitted.height(), 3);
    EXPECT_EQ(wide.scaledToFit(100).width(), 100);
}

TEST(ImageTest, PremultiplyingTwiceChangesNothingMore) {
    Image image(1, 1, {200, 100, 50, 128});
    image.premultiplyAlpha();
    image.premultiplyAlpha();
    // 200 * 128 / 255 is about 100; multiplying a second time would bring red down to 50.
    EXPECT_EQ(image.pixelAt(0, 0), (Color4B{100, 50, 25, 128}));
}

// A PNG says whether its colours are premultiplied; a premultiplied one is never multiplied
// again after it decodes.
TEST(ImageTest, PngKeepsWhetherItsColoursArePremultiplied) {
    const struct {
        const char* name;
        bool premultiplyBeforeEncoding;
        Color4B decoded;
        Color4B afterPremultiplying;
    } cases[] = {
        {"straight", false, {200, 100, 50, 128}, {100, 50, 25, 128}},
        {"premultiplied", true, {100, 50, 25, 128}, {100, 50, 25, 128}},
    };
    for (const auto& c : cases) {
        Image image(1, 1, {200, 100, 50, 128});
        if (c.premultiplyBeforeEncoding) image.premultiplyAlpha();
        std::optional<Image> decoded = Image::decodePng(image.encodePng());
        ASSERT_TRUE(decoded) << c.name;
        EXPECT_EQ(decoded->isPremultiplied(), c.premultiplyBeforeEncoding) << c.name;
        EXPECT_EQ(decoded->pixelAt(0, 0), c.decoded) << c.name;
        // Both cases must end at the same colour: the straight image is multiplied here, while the
        // premultiplied one has to stay as decoded.
        decoded->premultiplyAlpha();
        EXPECT_EQ(decoded->pixelAt(0, 0), c.afterPremultiplying) << c.name;
    }
}

}  // namespace
}  // namespace rendertest
