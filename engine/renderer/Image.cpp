/*
 * Decodes PNG and JPEG bytes or packed pixels into tightly packed 8-bit RGBA, and converts,
 * shrinks and writes such images. The first bytes select the decoder; each decoder reads the
 * header, checks the size against the limits and then lets its pixel buffer grow as rows arrive.
 * Both C libraries report errors by longjmp, so the entry points own the buffers and library
 * state, and thin setjmp wrappers turn a jump into false. Whether colours are premultiplied
 * travels with the image, and through PNG files as a text chunk.
 */
#include "engine/renderer/Image.h"

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// A JPEG opens with the start marker ff d8; the third byte begins the marker that follows it.
constexpr uint8_t kJpegSignature[] = {0xff, 0xd8, 0xff};

bool startsWith(std::span<const uint8_t> bytes, std::span<const uint8_t> prefix) {
    // The length test comes first because std::equal would read past the end of input shorter than
    // the prefix.
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

bool validSize(int width, int height) {
    return width > 0 && height > 0 && width <= Image::kMaxSide && height <= Image::kMaxSide;
}

// Computed in 64 bits: 65535 x 65535 is 4294836225, more than a 32-bit int holds.
bool withinDecodedPixels(int64_t width, int64_t height) { return width * height <= Image::kMaxDecodedPixels; }

// Atomic, so it can be changed while another thread decodes. In the decoders here fitJpegScale
// reads it; PNGs come out at their stored size.
std::atomic<int> g_maxDecodedSide{Image::kMaxSide};

// --- PNG ------------------------------------------------------------------------------
// libpng reports errors by longjmp. The functions it can jump out of (the callbacks and
// readPngBody) hold no objects with destructors; everything they fill lives in the caller.

struct PngSource {
    // A view of the caller's bytes, which must outlive the decode.
    std::span<const uint8_t> bytes;
    // Never larger than bytes.size(), which the subtraction in pngRead relies on.
    size_t offset = 0;
    // A plain array, so the error callback can fill it just before jumping. It stays empty when no
    // libpng error was reported.
    char error[128] = {};
};

void pngRead(png_structp png, png_bytep out, size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // Compared with what is left, not as offset + length, which could wrap around. png_error does
    // not return, so the copy below is always within the data.
    if (length > source->bytes.size() - source->offset) png_error(png, "unexpected end of data");
    std::memcpy(out, source->bytes.data() + source->offset, length);
    source->offset += length;
}

// libpng requires that this callback does not return. It keeps the message, cut to 127 characters
// if longer, and jumps to the setjmp in readPng or readPngSize.
void pngError(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(source->error, sizeof source->error, "%s", message);
    png_longjmp(png, 1);
}

// Warnings do not stop a decode and are not logged.
void pngWarning(png_structp, png_const_charp) {}

// libpng's own allocations (row buffers, the inflate state, an ancillary chunk's data) stay far
// below this; a larger request comes from a length in the file (a text chunk claiming a
// gigabyte) and is refused: the chunk is skipped, or the decode fails.
constexpr png_alloc_size_t kMaxLibpngAllocation = png_alloc_size_t{4} << 20;

// Limits what libpng takes for itself; the decoded pixels are in PngOutput's vector and do not
// count.
png_voidp pngMalloc(png_structp, png_alloc_size_t size) {
    return size <= kMaxLibpngAllocation ? std::malloc(size) : nullptr;
}

void pngFree(png_structp, png_voidp pointer) { std::free(pointer); }

// Owns libpng's read state outside the functions that can be jumped out of, so its destructor runs
// after a failed decode too. Creation can fail without an exception, so valid() has to be checked
// before use.
class PngReadStruct {
public:
    explicit PngReadStruct(PngSource& source) {
        // The source is passed here as the error pointer and below as the read pointer, so both
        // callbacks reach the same object. It must outlive this reader.
        png_ = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &source, pngError, pngWarning, nullptr, pngMalloc,
                                        pngFree);
        if (png_) info_ = png_create_info_struct(png_);
        if (png_) png_set_read_fn(png_, &source, pngRead);
    }
    ~PngReadStruct() { png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr); }
    PngReadStruct(const PngReadStruct&) = delete;
    PngReadStruct& operator=(const PngReadStruct&) = delete;

    bool valid() const { return png_ && info_; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

// Lives in the caller of readPng, so its vectors survive a longjmp and are freed normally. After a
// failure it may hold part of an image.
struct PngOutput {
    std::vector<uint8_t> pixels;
    // Pointers into pixels, filled only for interlaced images.
    std::vector<png_bytep> rows;
    int width = 0;
    int height = 0;
    bool premultiplied = false;
};

// Sees the text chunks that come before the image data, because png_read_info stops there.
// insertTextChunk therefore puts the mark right behind the header.
bool marksPremultiplied(png_structp png, png_infop info) {
    png_textp texts = nullptr;
    int count = 0;
    png_get_text(png, info, &texts, &count);
    for (int i = 0; i < count; ++i) {
        if (texts[i].key && texts[i].text && std::strcmp(texts[i].key, Image::kPremultipliedKey) == 0 &&
            std::strcmp(texts[i].text, Image::kPremultipliedValue) == 0)
            return true;
    }
    return false;
}

// Asks libpng for 8-bit RGBA whatever the colour type: palette and low-depth grey
// expanded, tRNS turned into alpha, 16-bit stripped, opaque images given alpha 255.
// Answers the number of interlace passes.
int requestRgba8(png_structp png, png_infop info) {
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (hasTrns) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Added only when neither an alpha channel nor tRNS supplies the fourth byte.
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTrns) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    // Has to be asked for before png_read_update_info: 7 passes for an interlaced file, 1 for any
    // other.
    const int passes = png_set_interlace_handling(png);
    // Applies the requests to info, so that png_get_rowbytes afterwards tells the size of the
    // converted rows.
    png_read_update_info(png, info);
    return passes;
}

// Pixels a PNG may claim per byte of its file and still get their buffer at once: real images
// compress far less (the generated sheets 10-16 times); a file claiming more grows its buffer
// row by row as the rows arrive.
constexpr size_t kReservedPixelBytesPerFileByte = 64;

// An interlaced image needs every row for each pass; otherwise each row is stored as it
// arrives, so a file that ends early has cost only the rows it held, or no more than
// kReservedPixelBytesPerFileByte times its size.
void readPngRows(png_structp png, int passes, size_t stride, PngOutput& out) {
    const auto height = static_cast<size_t>(out.height);
    const size_t fileBytes = static_cast<const PngSource*>(png_get_io_ptr(png))->bytes.size();
    // For example, 1000 x 1000 pixels need 4000000 bytes; divided by 64 that is 62500, so a file
    // of at least 62500 bytes gets its buffer at once. Reserving only avoids copies while growing;
    // the size still follows the rows.
    if (stride * height / kReservedPixelBytesPerFileByte <= fileBytes) out.pixels.reserve(stride * height);
    if (passes > 1) {
        out.pixels.resize(stride * height);
        out.rows.resize(height);
        // Taken after the resize, since growing the vector later would leave these pointers
        // dangling.
        for (size_t y = 0; y < height; ++y) out.rows[y] = out.pixels.data() + y * stride;
        png_read_image(png, out.rows.data());
        return;
    }
    for (size_t y = 0; y < height; ++y) {
        out.pixels.resize(stride * (y + 1));
        // The row address is worked out anew each time, because the resize may have moved the
        // buffer.
        png_read_row(png, out.pixels.data() + y * stride, nullptr);
    }
}

void readPngHeader(png_structp png, png_infop info, PngOutput& out);

void readPngBody(png_structp png, png_infop info, PngOutput& out) {
    readPngHeader(png, info, out);
    const int passes = requestRgba8(png, info);
    const size_t stride = static_cast<size_t>(out.width) * 4;
    // libpng writes this many bytes per row, so any other size would not fit the rows laid out in
    // pixels.
    if (png_get_rowbytes(png, info) != stride) png_error(png, "unexpected row layout");
    readPngRows(png, passes, stride, out);
    // Reads on to the end chunk, so a file cut off after its last row is refused as well.
    png_read_end(png, nullptr);
}

void readPngHeader(png_structp png, png_infop info, PngOutput& out) {
    // Set before the header is read, so libpng itself refuses a side above the limit.
    png_set_user_limits(png, Image::kMaxSide, Image::kMaxSide);
    png_read_info(png, info);
    out.width = static_cast<int>(png_get_image_width(png, info));
    out.height = static_cast<int>(png_get_image_height(png, info));
    // Two sides that are each allowed can still multiply to too many pixels.
    if (!withinDecodedPixels(out.width, out.height)) png_error(png, "image larger than the decode limit");
    out.premultiplied = marksPremultiplied(png, info);
}

bool readPngSize(const PngReadStruct& reader, PngOutput& out) {
    // The setjmp has to be in a function that is still running when libpng jumps, so it sits here
    // and not in a helper that has returned.
    if (setjmp(png_jmpbuf(reader.png()))) return false;
    readPngHeader(reader.png(), reader.info(), out);
    return true;
}

bool readPng(const PngReadStruct& reader, PngOutput& out) {
    if (setjmp(png_jmpbuf(reader.png()))) return false;
    readPngBody(reader.png(), reader.info(), out);
    return true;
}

// --- JPEG -----------------------------------------------------------------------------
// libjpeg calls error_exit for fatal errors and emit_message for corrupt-data warnings (a
// truncated file among them); both jump back to readJpeg, so a damaged file stops at its
// first fault instead of decoding the remaining rows.

struct JpegErrors {
    // Must stay the first member: libjpeg only knows the jpeg_error_mgr, and jpegFail casts that
    // pointer back to JpegErrors.
    jpeg_error_mgr manager;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Working memory libjpeg may take beyond the output rows (a progressive file's coefficients).
constexpr long kJpegWorkingMemory = 128L << 20;

// A null message means the error is libjpeg's own, and its text is formatted from the code stored
// in cinfo. The jump lands in readJpeg or readJpegSize.
[[noreturn]] void jpegFail(j_common_ptr cinfo, const char* message) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    if (message) std::snprintf(errors->message, JMSG_LENGTH_MAX, "%s", message);
    else (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

void jpegErrorExit(j_common_ptr cinfo) { jpegFail(cinfo, nullptr); }

void jpegEmitMessage(j_common_ptr cinfo, int level) {
    // Negative levels are warnings about damaged data; levels from 0 up are trace messages and are
    // ignored.
    if (level < 0) jpegFail(cinfo, nullptr);
}

// The start-of-frame marker of the file (0xc0-0xcf except 0xc4, 0xc8, 0xcc), found by walking
// the marker segments before the first scan; 0 when there is none.
int jpegFrameMarker(std::span<const uint8_t> bytes) {
    // Skips the two-byte start marker.
    size_t at = 2;
    while (at + 4 <= bytes.size() && bytes[at] == 0xff) {
        const uint8_t marker = bytes[at + 1];
        // A marker may be preceded by extra ff fill bytes, stepped over one at a time.
        if (marker == 0xff) {
            ++at;
            continue;
        }
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc) return marker;
        // A scan or the end of the image has begun without a frame header before it.
        if (marker == 0xda || marker == 0xd9) return 0;
        // The segment length is big-endian and includes its own two bytes but not the marker: 00
        // 10 means 16, so the walk moves on by 18. A length reaching past the data simply ends the
        // loop.
        at += 2 + (size_t{bytes[at + 2]} << 8 | bytes[at + 3]);
    }
    return 0;
}

// Only the frame types the game's files use: baseline and progressive, Huffman-coded.
bool supportedJpegFrame(int marker) { return marker == 0xc0 || marker == 0xc2; }

// Scales the output by n/8 with the largest n that fits the decode limits.
void fitJpegScale(jpeg_decompress_struct& cinfo) {
    // Read once, so every n is tested against the same limit even if the setting changes
    // meanwhile.
    const int64_t maxSide = Image::maxDecodedSide();
    const auto fits = [&](int64_t n) {
        // Rounds up as libjpeg does. With a limit of 2048, a 5000 x 3000 image would be 2500 wide
        // at n = 4, so n = 3 is taken, giving 1875 x 1125.
        const int64_t w = (int64_t{cinfo.image_width} * n + 7) / 8;
        const int64_t h = (int64_t{cinfo.image_height} * n + 7) / 8;
        return w <= maxSide && h <= maxSide && withinDecodedPixels(w, h);
    };
    // Stops at 1 whether or not that fits, as this only ever scales down to an eighth;
    // readJpegBody checks the pixel total again.
    int n = 8;
    while (n > 1 && !fits(n)) --n;
    cinfo.scale_num = static_cast<unsigned>(n);
    cinfo.scale_denom = 8;
}

// Kept by the caller for the same reason as PngOutput: a jump must not skip the vector's
// destructor.
struct JpegOutput {
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
};

// Reads the header and fixes the output size; jumps back on a refused file.
void readJpegHeader(jpeg_decompress_struct& cinfo, std::span<const uint8_t> bytes) {
    const auto common = reinterpret_cast<j_common_ptr>(&cinfo);
    if (!supportedJpegFrame(jpegFrameMarker(bytes)))
        jpegFail(common, "not a baseline or progressive Huffman-coded frame (arithmetic coding and other frame types are refused)");
    // cinfo.mem exists only once jpeg_create_decompress has run.
    cinfo.mem->max_memory_to_use = kJpegWorkingMemory;
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Checks the stored size, before scaling, so an image over kMaxSide is refused even if an
    // eighth of it would fit.
    if (!validSize(static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height)))
        jpegFail(common, "unsupported size");
    // A libjpeg-turbo colour space that writes four bytes per pixel with alpha 255, so no later
    // expansion is needed.
    cinfo.out_color_space = JCS_EXT_RGBA;
    fitJpegScale(cinfo);
}

void readJpegBody(jpeg_decompress_struct& cinfo, std::span<const uint8_t> bytes, JpegOutput& out) {
    const auto common = reinterpret_cast<j_common_ptr>(&cinfo);
    readJpegHeader(cinfo, bytes);
    jpeg_start_decompress(&cinfo);
    out.width = static_cast<int>(cinfo.output_width);
    out.height = static_cast<int>(cinfo.output_height);
    if (!withinDecodedPixels(out.width, out.height)) jpegFail(common, "image larger than the decode limit");
    const size_t stride = static_cast<size_t>(out.width) * 4;
    while (cinfo.output_scanline < cinfo.output_height) {
        // Grown one row at a time, so a file that breaks off early costs only the rows reached.
        // The row pointer is taken afterwards because the buffer may move.
        out.pixels.resize(stride * (cinfo.output_scanline + 1));
        JSAMPROW row = out.pixels.data() + cinfo.output_scanline * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
}

// Runs the same header step as a full decode, so the size includes the scaling, but decompresses
// no rows.
bool readJpegSize(jpeg_decompress_struct& cinfo, JpegErrors& errors, std::span<const uint8_t> bytes, JpegOutput& out) {
    if (setjmp(errors.jump)) return false;
    jpeg_create_decompress(&cinfo);
    readJpegHeader(cinfo, bytes);
    jpeg_calc_output_dimensions(&cinfo);
    out.width = static_cast<int>(cinfo.output_width);
    out.height = static_cast<int>(cinfo.output_height);
    return true;
}

// Must come before jpeg_create_decompress, which can already report an error through cinfo.err.
void prepareJpegErrors(jpeg_decompress_struct& cinfo, JpegErrors& errors) {
    cinfo.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegErrorExit;
    errors.manager.emit_message = jpegEmitMessage;
}

bool readJpeg(jpeg_decompress_struct& cinfo, JpegErrors& errors, std::span<const uint8_t> bytes, JpegOutput& out) {
    // Set before the decompressor is created, so a failure there returns false too. The caller
    // destroys cinfo either way.
    if (setjmp(errors.jump)) return false;
    jpeg_create_decompress(&cinfo);
    readJpegBody(cinfo, bytes, out);
    return true;
}

// --- Pixel layouts --------------------------------------------------------------------

uint8_t expandBits(unsigned value, unsigned maxValue) {
    // Rounds to the nearest and maps the top value to 255 exactly: the 4-bit value 8 gives (2040 +
    // 7) / 15 = 136.
    return static_cast<uint8_t>((value * 255 + maxValue / 2) / maxValue);
}

// The rounded inverse of expandBits: 136 goes back to (136 * 15 + 127) / 255 = 8.
unsigned reduceBits(uint8_t value, unsigned maxValue) { return (value * maxValue + 127) / 255; }

void expandPacked(const uint16_t* in, size_t count, PixelFormat format, uint8_t* out) {
    for (size_t i = 0; i < count; ++i, out += 4) {
        const unsigned v = in[i];
        if (format == PixelFormat::RGBA4444) {
            out[0] = expandBits((v >> 12) & 0xf, 15);
            out[1] = expandBits((v >> 8) & 0xf, 15);
            out[2] = expandBits((v >> 4) & 0xf, 15);
            out[3] = expandBits(v & 0xf, 15);
        } else {
            // Any format other than RGBA4444 is read as 5-6-5 bits, which carry no alpha, so the
            // pixel is opaque.
            out[0] = expandBits((v >> 11) & 0x1f, 31);
            out[1] = expandBits((v >> 5) & 0x3f, 63);
            out[2] = expandBits(v & 0x1f, 31);
            out[3] = 255;
        }
    }
}

// Red takes the highest bits: opaque red becomes 0xf00f in RGBA4444 and 0xf800 in the 5-6-5
// layout, which drops alpha.
uint16_t packPixel(const uint8_t* p, PixelFormat format) {
    if (format == PixelFormat::RGBA4444)
        return static_cast<uint16_t>(reduceBits(p[0], 15) << 12 | reduceBits(p[1], 15) << 8 |
                                     reduceBits(p[2], 15) << 4 | reduceBits(p[3], 15));
    return static_cast<uint16_t>(reduceBits(p[0], 31) << 11 | reduceBits(p[1], 63) << 5 | reduceBits(p[2], 31));
}

// The PNG text chunk "key\0value", placed after the header chunk, which every PNG starts with.
void insertTextChunk(std::vector<uint8_t>& png, std::string_view key, std::string_view value) {
    // Signature, then the header chunk's length, type, 13 data bytes and checksum: 8 + 4 + 4 + 13
    // + 4 = 33.
    constexpr size_t kAfterHeader = sizeof kPngSignature + 4 + 4 + 13 + 4;
    if (png.size() < kAfterHeader) return;
    std::vector<uint8_t> chunk;
    // Counts the key, the zero byte and the value, but not the chunk type. PNG stores it with the
    // high byte first.
    const uint32_t length = static_cast<uint32_t>(key.size() + 1 + value.size());
    for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<uint8_t>(length >> shift));
    chunk.insert(chunk.end(), {'t', 'E', 'X', 't'});
    chunk.insert(chunk.end(), key.begin(), key.end());
    chunk.push_back(0);
    chunk.insert(chunk.end(), value.begin(), value.end());
    // The checksum covers the type and the data, not the length, hence the first 4 bytes are
    // skipped.
    const uint32_t crc = static_cast<uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4)));
    for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<uint8_t>(crc >> shift));
    png.insert(png.begin() + kAfterHeader, chunk.begin(), chunk.end());
}

}  // namespace

int bytesPerPixel(PixelFormat format) { return format == PixelFormat::RGBA8888 ? 4 : 2; }

// Zero or a negative number removes the cap, and a number above kMaxSide is cut to it.
void Image::setMaxDecodedSide(int pixels) { g_maxDecodedSide = pixels > 0 ? std::min(pixels, kMaxSide) : kMaxSide; }

int Image::maxDecodedSide() { return g_maxDecodedSide; }

Image::Image(int width, int height, std::vector<uint8_t> rgba) {
    // A buffer whose length does not match the size is not taken, and no message is logged.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return;
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
}

std::optional<Image> Image::fromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        log("Image: cannot open \"%s\"", path.c_str());
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return fromEncoded(bytes, path);
}

// Goes by content, not by file extension; name is used for log lines only.
std::optional<Image> Image::fromEncoded(std::span<const uint8_t> bytes, std::string_view name) {
    if (startsWith(bytes, kPngSignature)) return decodePng(bytes, name);
    if (startsWith(bytes, kJpegSignature)) return decodeJpeg(bytes, name);
    log("Image: \"%.*s\" is neither PNG nor JPEG", static_cast<int>(name.size()), name.data());
    return std::nullopt;
}

std::optional<Image> Image::decodePng(std::span<const uint8_t> bytes, std::string_view name) {
    // Declared before the reader, which points to it, so it is also destroyed after it.
    PngSource source{bytes};
    PngReadStruct reader(source);
    PngOutput out;
    if (!reader.valid() || !readPng(reader, out)) {
        log("Image: PNG \"%.*s\" could not be decoded: %s", static_cast<int>(name.size()), name.data(),
            source.error[0] ? source.error : "out of memory");
        return std::nullopt;
    }
    Image image(out.width, out.height, std::move(out.pixels));
    image.premultiplied_ = out.premultiplied;
    return image;
}

std::optional<Image> Image::decodeJpeg(std::span<const uint8_t> bytes, std::string_view name) {
    // Zeroed, so that jpeg_destroy_decompress below is harmless even when creation failed early.
    jpeg_decompress_struct cinfo{};
    JpegErrors errors{};
    prepareJpegErrors(cinfo, errors);
    JpegOutput out;
    const bool ok = readJpeg(cinfo, errors, bytes, out);
    // Runs on success and failure alike, since a jump out of libjpeg frees nothing by itself.
    jpeg_destroy_decompress(&cinfo);
    if (!ok) {
        log("Image: JPEG \"%.*s\" could not be decoded: %s", static_cast<int>(name.size()), name.data(),
            errors.message);
        return std::nullopt;
    }
    // Every pixel is opaque, so the colours already are premultiplied.
    Image image(out.width, out.height, std::move(out.pixels));
    image.premultiplied_ = true;
    return image;
}

// Reads headers only and logs nothing, so an image damaged further on still gets a size here. For
// a JPEG the answer depends on maxDecodedSide() and matches a later decode only while that stays
// the same.
std::optional<std::pair<int, int>> Image::decodedSize(std::span<const uint8_t> bytes) {
    if (startsWith(bytes, kPngSignature)) {
        PngSource source{bytes};
        PngReadStruct reader(source);
        PngOutput out;
        if (!reader.valid() || !readPngSize(reader, out)) return std::nullopt;
        return std::pair{out.width, out.height};
    }
    if (!startsWith(bytes, kJpegSignature)) return std::nullopt;
    jpeg_decompress_struct cinfo{};
    JpegErrors errors{};
    prepareJpegErrors(cinfo, errors);
    JpegOutput out;
    const bool ok = readJpegSize(cinfo, errors, bytes, out);
    jpeg_destroy_decompress(&cinfo);
    if (!ok) return std::nullopt;
    return std::pair{out.width, out.height};
}

// The caller must supply width * height * bytesPerPixel(format) bytes without row padding; the
// length cannot be checked from a bare pointer.
std::optional<Image> Image::fromPixels(const void* pixels, PixelFormat format, int width, int height) {
    if (!pixels || !validSize(width, height)) {
        log("Image: refused a %dx%d pixel buffer", width, height);
        return std::nullopt;
    }
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint8_t> rgba(count * 4);
    if (format == PixelFormat::RGBA8888) {
        std::memcpy(rgba.data(), pixels, rgba.size());
    } else {
        std::vector<uint16_t> packed(count);
        // Copied first because the caller's buffer need not be aligned for 16-bit reads.
        std::memcpy(packed.data(), pixels, count * 2);
        expandPacked(packed.data(), count, format, rgba.data());
    }
    return Image(width, height, std::move(rgba));
}

std::vector<uint8_t> Image::encodePng() const {
    if (empty()) return {};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer given, this call only works out the size needed; the second call writes the
    // file. The row stride of 0 stands for tightly packed rows.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels_.data(), 0, nullptr)) {
        log("Image: PNG encoding failed: %s", image.message);
        png_image_free(&image);
        return {};
    }
    std::vector<uint8_t> bytes(size);
    const bool ok = png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels_.data(), 0, nullptr) != 0;
    png_image_free(&image);
    if (!ok) return {};
    // The second call sets size to the bytes actually written.
    bytes.resize(size);
    // Added afterwards, as libpng's simplified write call offers no way to pass text chunks.
    if (premultiplied_) insertTextChunk(bytes, kPremultipliedKey, kPremultipliedValue);
    return bytes;
}

bool Image::savePng(const std::string& path) const {
    const std::vector<uint8_t> bytes = encodePng();
    // Returns before the file is opened, so a failed encode does not truncate an existing file.
    if (bytes.empty()) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the stream, so the test below catches a failed open, write or flush
    // together.
    file.close();
    if (!file) log("Image: cannot write \"%s\"", path.c_str());
    return static_cast<bool>(file);
}

std::vector<uint8_t> Image::convertedTo(PixelFormat format) const {
    if (format == PixelFormat::RGBA8888) return pixels_;
    const size_t count = pixels_.size() / 4;
    std::vector<uint16_t> packed(count);
    for (size_t i = 0; i < count; ++i) packed[i] = packPixel(&pixels_[i * 4], format);
    std::vector<uint8_t> bytes(count * 2);
    // The 16-bit values keep the machine's byte order, and rows have no padding: three pixels take
    // 6 bytes, so an upload must not assume 4-byte row alignment.
    std::memcpy(bytes.data(), packed.data(), bytes.size());
    return bytes;
}

Image Image::scaledToFit(int maxSide) const {
    const int longest = std::max(width_, height_);
    // Never enlarges; a limit of zero or less means no limit. In both cases the result is a plain
    // copy.
    if (maxSide <= 0 || longest <= maxSide) return *this;
    const double factor = static_cast<double>(maxSide) / longest;
    // Scales both sides by the same factor: 4000 x 1000 with a limit of 2048 becomes 2048 x 512.
    // The lower bound keeps a very thin image at least one pixel wide or high.
    const int w = std::clamp(static_cast<int>(width_ * factor + 0.5), 1, maxSide);
    const int h = std::clamp(static_cast<int>(height_ * factor + 0.5), 1, maxSide);
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // Neighbouring spans meet without gaps or overlap: 5 source rows shrunk to 2 are split
        // into rows 0-1 and 2-4. At least one row is taken, so count is never zero below.
        const int y0 = y * height_ / h, y1 = std::max(y0 + 1, (y + 1) * height_ / h);
        for (int x = 0; x < w; ++x) {
            const int x0 = x * width_ / w, x1 = std::max(x0 + 1, (x + 1) * width_ / w);
            // Colour weighted by alpha so transparent pixels do not darken edges of
            // straight-alpha images; premultiplied pixels average plainly.
            uint64_t sum[4] = {};
            uint64_t count = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx, ++count) {
                    const uint8_t* p = &pixels_[(static_cast<size_t>(sy) * width_ + sx) * 4];
                    const unsigned weight = premultiplied_ ? 1 : p[3];
                    for (int c = 0; c < 3; ++c) sum[c] += uint64_t{p[c]} * weight;
                    sum[3] += p[3];
                }
            uint8_t* q = &out[(static_cast<size_t>(y) * w + x) * 4];
            // For straight alpha the weights add up to sum[3]. Opaque red next to a clear pixel
            // gives 65025 / 255 = 255 for red, while alpha averages to 128. A wholly transparent
            // block has divisor 0 and gets colour 0.
            const uint64_t divisor = premultiplied_ ? count : sum[3];
            for (int c = 0; c < 3; ++c) q[c] = divisor ? static_cast<uint8_t>((sum[c] + divisor / 2) / divisor) : 0;
            q[3] = static_cast<uint8_t>((sum[3] + count / 2) / count);
        }
    }
    Image scaled(w, h, std::move(out));
    // The constructor does not take this flag, so it is carried over by hand.
    scaled.premultiplied_ = premultiplied_;
    return scaled;
}

void Image::premultiplyAlpha() {
    // A second pass would darken the colours again. The step cannot be undone exactly, as rounding
    // loses detail and alpha 0 wipes the colour.
    if (premultiplied_) return;
    for (size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        const unsigned a = pixels_[i + 3];
        // Rounded division: 200 at alpha 128 becomes (25600 + 127) / 255 = 100, and alpha 255
        // leaves the colour as it is.
        for (size_t c = 0; c < 3; ++c) pixels_[i + c] = static_cast<uint8_t>((pixels_[i + c] * a + 127) / 255);
    }
    premultiplied_ = true;
}

// Gives the stored bytes, so colours are already multiplied by alpha in a premultiplied image.
// Outside the image the answer is transparent black.
Color4B Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace engine
