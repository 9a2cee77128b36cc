#pragma once
// Readers for the generated asset files as the game reads them: sprite-sheet frame tables,
// PNG sizes, the sound bank and the bitmap font. Each returns nothing on a malformed file.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace assets_test {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Frame {
    Rect frame;            // in the texture, the stored image's unrotated size
    bool rotated = false;  // stored turned 90 degrees clockwise
    Rect sourceColorRect;  // the trimmed part within the original
    int sourceW = 0, sourceH = 0;
};

struct Sheet {
    std::string textureFileName;
    int width = 0, height = 0;  // metadata "size"
    bool premultipliedAlpha = true;
    std::map<std::string, Frame> frames;
};

struct Clip {
    uint32_t sampleRate = 0;
    uint16_t channels = 0;
    std::vector<int16_t> samples;
};

struct Glyph {
    int x = 0, y = 0, w = 0, h = 0, xadvance = 0;
};

struct BitmapFont {
    int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0, pages = 0, declaredCount = -1;
    std::string pageFile;
    std::map<uint32_t, Glyph> glyphs;
};

std::string assetRoot();

// An image as 8-bit RGBA rows, top row first.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};
std::optional<Pixels> readPng(const std::string& path);
std::optional<Sheet> readSheet(const std::string& plistPath);
// Width and height of a PNG file.
std::optional<std::pair<int, int>> pngSize(const std::string& path);
// "FCKB" bank: every clip by name.
std::optional<std::map<std::string, Clip>> readBank(const std::string& path);
std::optional<BitmapFont> readBitmapFont(const std::string& path);
// Code points of a UTF-8 text.
std::vector<uint32_t> codePoints(const std::string& utf8);

}  // namespace assets_test
