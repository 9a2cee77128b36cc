#pragma once
// A FreeType face read from a font file, and the text rasteriser of TrueType labels. Faces
// are cached by path and shared; a font that cannot be found or read is replaced by the
// first default font that loads (Liberation Sans, then DejaVu Sans), with a log line.
//
// Text is laid out in pixels: lines of the face's line height, broken at "\n" and at the
// box width (see TextLayout), aligned in the box horizontally and vertically, and drawn as
// white with the glyph coverage as alpha (straight alpha), rows top-down.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/nodes/TextLayout.h"

struct FT_FaceRec_;

namespace engine {

struct TextStyle {
    float pixelSize = 12.f;
    // Pixels; a width of 0 wraps nothing and fits the text, a height of 0 fits the text.
    Size box;
    TextAlignment horizontal = TextAlignment::Left;
    VerticalTextAlignment vertical = VerticalTextAlignment::Top;
};

struct TextRaster {
    int width = 0;   // the box in whole pixels, also when no pixels were drawn
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes; empty for an empty text or box
};

class FontFace {
public:
    // Paths of the default fonts, in the order they are tried.
    static const std::vector<std::string>& defaultFontPaths();

    // The face of a font file or name ("arial.ttf", "Arial"), resolved through FileUtils
    // (the name, then the name with ".ttf"); the default font when that fails, with a log
    // line; null when no font loads at all.
    static std::shared_ptr<FontFace> forName(const std::string& fontName);
    static void purgeCache();

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& getPath() const { return path_; }

    // Lays the text out and draws it. Sizes outside 1 .. 1024 pixels are clamped.
    TextRaster rasterize(const std::vector<char32_t>& text, const TextStyle& style);

private:
    FontFace(std::string path, std::vector<uint8_t> bytes);
    static std::shared_ptr<FontFace> load(const std::string& path);

    bool setPixelSize(float pixelSize);
    float advance(char32_t previous, char32_t current);
    float kerning(char32_t previous, char32_t current) const;
    void drawLine(const std::vector<char32_t>& text, const TextLine& line, float left, float baseline,
                  TextRaster& raster);

    std::string path_;
    std::vector<uint8_t> bytes_;  // FreeType reads the face from here while it lives
    FT_FaceRec_* face_ = nullptr;
};

}  // namespace engine
