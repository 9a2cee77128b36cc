/*
 * Loads font files through FreeType and draws text into an RGBA raster whose alpha holds the glyph
 * coverage. forName() finds a file or a default font, and load() shares one face per path through
 * a registry that also owns the FreeType library. rasterize() sets the size, breaks the text into
 * lines measured with advance(), sizes the raster, and has drawLine() place the glyphs. The pixel
 * size and the loaded glyph live inside the shared face, so each rasterize() sets the size anew
 * and a glyph is used before the next one is loaded.
 */
#include "engine/nodes/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/renderer/Image.h"

namespace engine {

namespace {

constexpr float kMinPixelSize = 1.f;
constexpr float kMaxPixelSize = 1024.f;

// The library and the faces made with it; faces die before the library.
struct FontRegistry {
    // Null when FreeType failed to start; load() then returns null for a path that is not already
    // cached.
    FT_Library library = nullptr;
    std::map<std::string, std::shared_ptr<FontFace>, std::less<>> faces;

    FontRegistry() {
        if (FT_Init_FreeType(&library) != 0) {
            log("FontFace: FreeType cannot be initialised");
            library = nullptr;
        }
    }
    ~FontRegistry() {
        // Members are destroyed after this body, so without the clear the map would release its
        // faces after the library had gone.
        faces.clear();
        if (library) FT_Done_FreeType(library);
    }
};

FontRegistry& registry() {
    static FontRegistry instance;
    return instance;
}

// FreeType counts in 1/64 pixel: 96 is 1.5 pixels.
float fromSubpixels(FT_Pos value) { return float(value) / 64.f; }

// The file of a font name: the name, then the name with ".ttf"; empty when neither exists.
std::string resolveFontFile(const std::string& name) {
    if (name.empty()) return {};
    std::string path = FileUtils::shared().fullPathForFilename(name);
    // "Title" is tried as it is and then as "Title.ttf"; a name that contains a dot is tried once.
    if (path.empty() && name.find('.') == std::string::npos)
        path = FileUtils::shared().fullPathForFilename(name + ".ttf");
    return path;
}

uint8_t coverageAt(const FT_Bitmap& bitmap, unsigned x, unsigned y) {
    // The pitch is signed and can be negative, hence the signed arithmetic.
    const unsigned char* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
    // Monochrome rows hold eight pixels per byte, the leftmost in the highest bit: x = 10 is byte
    // 1, mask 0x20.
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
    return row[x];
}

// Adds the glyph's coverage to the raster's alpha, its top-left pixel at (left, top).
void blitCoverage(const FT_Bitmap& bitmap, int left, int top, TextRaster& raster) {
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return;
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        const int py = top + int(y);
        // Glyphs may reach beyond the raster, for instance when the text is larger than its box;
        // pixels outside are clipped here.
        if (py < 0 || py >= raster.height) continue;
        for (unsigned x = 0; x < bitmap.width; ++x) {
            const int px = left + int(x);
            if (px < 0 || px >= raster.width) continue;
            uint8_t& alpha = raster.rgba[(size_t(py) * size_t(raster.width) + size_t(px)) * 4 + 3];
            // The larger value wins, so where neighbouring glyphs overlap, an empty corner does
            // not erase what is there: 180 and then 0 stays 180.
            alpha = std::max(alpha, coverageAt(bitmap, x, y));
        }
    }
}

// Whole pixels for a measured length, with room for a glyph's fractional edge; anything
// beyond the largest image side counts as one pixel more than that.
int wholePixels(float length) {
    // Written as a negation so that NaN also gives 0.
    if (!(length > 0.f)) return 0;
    // The small subtraction absorbs rounding noise: 120.0004 stays 120, while 120.4 becomes 121.
    // The cap is applied before the cast, because converting a float too large for an int is
    // undefined.
    return int(std::min(std::ceil(length - 1e-3f), float(Image::kMaxSide + 1)));
}

}  // namespace

// --- faces ------------------------------------------------------------------------------

const std::vector<std::string>& FontFace::defaultFontPaths() {
    static const std::vector<std::string> paths = {
        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    return paths;
}

std::shared_ptr<FontFace> FontFace::forName(const std::string& fontName) {
    const std::string path = resolveFontFile(fontName);
    if (!path.empty()) {
        // A file that exists but does not load as a font falls through to the defaults as well.
        if (std::shared_ptr<FontFace> face = load(path)) return face;
    }
    for (const std::string& fallback : defaultFontPaths()) {
        if (std::shared_ptr<FontFace> face = load(fallback)) {
            // The fallback is cached under its own path, not the requested name, so this is logged
            // again on each such request.
            log("FontFace: font \"%s\" not available; using %s", fontName.c_str(), fallback.c_str());
            return face;
        }
    }
    log("FontFace: font \"%s\" not available and no default font loads", fontName.c_str());
    return nullptr;
}

void FontFace::purgeCache() { registry().faces.clear(); }

std::shared_ptr<FontFace> FontFace::load(const std::string& path) {
    FontRegistry& fonts = registry();
    if (const auto it = fonts.faces.find(path); it != fonts.faces.end()) return it->second;
    if (!fonts.library) return nullptr;
    std::optional<std::vector<uint8_t>> bytes = FileUtils::shared().readData(path);
    if (!bytes || bytes->empty()) return nullptr;

    std::shared_ptr<FontFace> face(new FontFace(path, std::move(*bytes)));
    // The constructor cannot return an error; a null face_ is how it reports one. Such a face is
    // not cached, so a later request reads the file again.
    if (!face->face_) {
        log("FontFace: \"%s\" is not a readable font", path.c_str());
        return nullptr;
    }
    fonts.faces.emplace(path, face);
    return face;
}

FontFace::FontFace(std::string path, std::vector<uint8_t> bytes) : path_(std::move(path)), bytes_(std::move(bytes)) {
    FT_Face face = nullptr;
    // FreeType reads from this buffer and does not copy it, so bytes_ must stay unchanged for as
    // long as the face is open. The member is used because the parameter has been moved from.
    if (FT_New_Memory_Face(registry().library, bytes_.data(), FT_Long(bytes_.size()), 0, &face) == 0) face_ = face;
}

FontFace::~FontFace() {
    // Runs before the members are destroyed, so the buffer is still there when the face closes.
    if (face_) FT_Done_Face(face_);
}

// --- layout and drawing -----------------------------------------------------------------

bool FontFace::setPixelSize(float pixelSize) {
    // 0 becomes 1 and 5000 becomes 1024; NaN and infinity become 12.
    const float size = std::isfinite(pixelSize) ? std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize) : 12.f;
    // At 72 dpi one point is one pixel, so 20.5 pixels is passed as 1312 sixty-fourths.
    return FT_Set_Char_Size(face_, 0, FT_F26Dot6(std::lround(size * 64.f)), 72, 72) == 0;
}

float FontFace::kerning(char32_t previous, char32_t current) const {
    // A `previous` of 0 marks the start of a line, which has nothing to kern against.
    if (!previous || !FT_HAS_KERNING(face_)) return 0.f;
    FT_Vector delta{};
    if (FT_Get_Kerning(face_, FT_Get_Char_Index(face_, previous), FT_Get_Char_Index(face_, current),
                       FT_KERNING_DEFAULT, &delta) != 0)
        return 0.f;
    return fromSubpixels(delta.x);
}

float FontFace::advance(char32_t previous, char32_t current) {
    if (FT_Load_Char(face_, current, FT_LOAD_DEFAULT) != 0) return 0.f;
    // Includes the kerning before the character, as drawLine() does, so measured and drawn widths
    // agree.
    return fromSubpixels(face_->glyph->advance.x) + kerning(previous, current);
}

TextRaster FontFace::rasterize(const std::vector<char32_t>& text, const TextStyle& style) {
    TextRaster raster;
    // Has to come before measuring: the advances and line metrics below depend on the size set in
    // the face.
    if (!face_ || !setPixelSize(style.pixelSize)) return raster;
    const std::vector<TextLine> lines = breakLines(
        text, [this](char32_t previous, char32_t current) { return advance(previous, current); }, style.box.width);

    const float lineHeight = fromSubpixels(face_->size->metrics.height);
    const float ascender = fromSubpixels(face_->size->metrics.ascender);
    const float textHeight = text.empty() ? 0.f : lineHeight * float(lines.size());
    // A box side of 0 or less takes the measured size of the text instead.
    const float boxWidth = style.box.width > 0.f ? style.box.width : float(wholePixels(widestLine(lines)));
    const float boxHeight = style.box.height > 0.f ? style.box.height : float(wholePixels(textHeight));
    raster.width = wholePixels(boxWidth);
    raster.height = wholePixels(boxHeight);
    // From here on, an early return still reports width and height but leaves rgba empty; callers
    // must check for that.
    if (text.empty() || raster.width == 0 || raster.height == 0) return raster;
    if (raster.width > Image::kMaxSide || raster.height > Image::kMaxSide) {
        log("FontFace: text of %d x %d pixels is too large to draw", raster.width, raster.height);
        return raster;
    }

    raster.rgba.assign(size_t(raster.width) * size_t(raster.height) * 4, 255);
    // The pixels are white and fully transparent; drawing changes nothing but the alpha bytes.
    for (size_t i = 3; i < raster.rgba.size(); i += 4) raster.rgba[i] = 0;
    float top = 0.f;
    // For a box of 100 and text of 60, Center starts at 20 and Bottom at 40. Text taller than the
    // box gives a negative top and is clipped while drawing.
    if (style.vertical == VerticalTextAlignment::Center) top = (boxHeight - textHeight) * 0.5f;
    if (style.vertical == VerticalTextAlignment::Bottom) top = boxHeight - textHeight;
    for (const TextLine& line : lines) {
        drawLine(text, line, alignedOffset(style.horizontal, boxWidth, line.width), top + ascender, raster);
        top += lineHeight;
    }
    return raster;
}

void FontFace::drawLine(const std::vector<char32_t>& text, const TextLine& line, float left, float baseline,
                        TextRaster& raster) {
    float pen = left;
    for (size_t i = line.begin; i < line.end; ++i) {
        // The pen stays fractional and is rounded just for placing a glyph, so rounding errors do
        // not add up along the line.
        pen += kerning(i > line.begin ? text[i - 1] : 0, text[i]);
        if (FT_Load_Char(face_, text[i], FT_LOAD_DEFAULT) != 0) continue;
        FT_GlyphSlot slot = face_->glyph;
        // bitmap_top counts upwards from the baseline while raster rows run downwards: baseline 30
        // with a top of 22 starts at row 8. If rendering fails, the pen still advances and leaves
        // a gap.
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0)
            blitCoverage(slot->bitmap, int(std::lround(pen)) + slot->bitmap_left,
                         int(std::lround(baseline)) - slot->bitmap_top, raster);
        pen += fromSubpixels(slot->advance.x);
    }
}

}  // namespace engine
