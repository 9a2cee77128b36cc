#pragma once
// A bitmap font in the text .fnt format: line height, base line, page size, the page image
// and the glyphs (rectangle on the page, offsets and advance, in page pixels) with their
// kerning pairs. Parsing is forgiving: an unknown or malformed line is skipped with a log
// line, as is a glyph whose rectangle leaves the page. Only page 0 is used.
//
// Parsed fonts are cached by full path; labels share them.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

struct BMFontGlyph {
    Rect rect;  // on the page, pixels, y down from the page's top
    float xOffset = 0.f;
    float yOffset = 0.f;  // from the line's top down to the rectangle's top
    float xAdvance = 0.f;
};

class BMFontConfiguration : public Ref {
public:
    // The cached font of the file (a name is resolved through FileUtils), parsing it on
    // first use; null with a log line when the file is missing or has no page image.
    static BMFontConfiguration* cached(const std::string& fntFile);
    static void purgeCache();

    // Parses .fnt text; `fntPath` names the file in log lines and locates the page image
    // beside it. Null (with a log line) without a page. Autoreleased.
    static BMFontConfiguration* parse(std::string_view text, const std::string& fntPath);

    const std::string& getFntPath() const { return fntPath_; }
    // The page image's full path; it may not exist.
    const std::string& getAtlasPath() const { return atlasPath_; }
    float getLineHeight() const { return lineHeight_; }
    float getBase() const { return base_; }
    Size getPageSize() const { return pageSize_; }
    int getFontSize() const { return fontSize_; }

    const BMFontGlyph* glyph(char32_t codePoint) const;
    size_t glyphCount() const { return glyphs_.size(); }
    // The kerning amount of the pair, pixels; 0 when the font has none.
    float kerning(char32_t first, char32_t second) const;

private:
    BMFontConfiguration() = default;

    using Fields = std::map<std::string, std::string, std::less<>>;

    // False when the line is malformed; the caller logs it.
    bool parseLine(std::string_view tag, const Fields& fields);
    bool parseInfo(const Fields& fields);
    bool parseCommon(const Fields& fields);
    bool parsePage(const Fields& fields);
    bool parseChar(const Fields& fields);
    bool parseKerning(const Fields& fields);
    // Fills in what the text left out; false when the font cannot be used.
    bool finish();

    std::string fntPath_;
    std::string atlasPath_;
    float lineHeight_ = 0.f;
    float base_ = 0.f;
    Size pageSize_;
    int fontSize_ = 0;
    std::unordered_map<char32_t, BMFontGlyph> glyphs_;
    std::unordered_map<uint64_t, float> kerning_;
};

}  // namespace engine
