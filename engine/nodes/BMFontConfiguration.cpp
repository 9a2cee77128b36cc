/*
 * Reads .fnt text line by line into glyph and kerning tables and keeps the finished fonts in a
 * process-wide cache. A lookup goes from cached() through the resolved path to parse(), which
 * splits a line into a tag and key=value fields and passes them to the parser for that tag.
 * finish() then decides whether the result is usable. Line order matters: the page size from
 * "common" has to be known before the "char" lines for their bounds check to work.
 */
#include "engine/nodes/BMFontConfiguration.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;
// Larger values in a font file are taken as malformed.
constexpr int kMaxMetric = 1 << 20;

// Keyed by full path, so two names that resolve to one file share a font. The RefPtr keeps a font
// alive until purgeCache().
std::map<std::string, RefPtr<BMFontConfiguration>, std::less<>>& cache() {
    static std::map<std::string, RefPtr<BMFontConfiguration>, std::less<>> fonts;
    return fonts;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

void skipBlanks(std::string_view line, size_t& i) {
    while (i < line.size() && isBlank(line[i])) ++i;
}

// Leaves i on the character that ended the word, a blank or `stop`, or at the line's end. The
// result is a view into the line, and is empty when i already stands on such a character.
std::string_view takeWord(std::string_view line, size_t& i, char stop = '\0') {
    const size_t begin = i;
    while (i < line.size() && !isBlank(line[i]) && line[i] != stop) ++i;
    return line.substr(begin, i - begin);
}

// "key=value" pairs after the tag; a value may be quoted to hold blanks. Null when a pair
// is malformed.
template <class Fields>
std::optional<Fields> splitFields(std::string_view line, size_t i) {
    Fields fields;
    // For `info face="My Font" size=32` with i after the tag, this yields face = My Font and size
    // = 32. No blanks may stand around '=': in `size = 32` the key is followed by a blank, and the
    // whole line is rejected.
    for (skipBlanks(line, i); i < line.size(); skipBlanks(line, i)) {
        const std::string_view key = takeWord(line, i, '=');
        if (key.empty() || i >= line.size() || line[i] != '=') return std::nullopt;
        ++i;
        std::string_view value;
        if (i < line.size() && line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            value = takeWord(line, i);
        }
        // A key given twice keeps its last value.
        fields.insert_or_assign(std::string(key), std::string(value));
    }
    return fields;
}

// The field as an integer within +-kMaxMetric; null when absent or malformed.
template <class Fields>
std::optional<int> intField(const Fields& fields, std::string_view key) {
    const auto it = fields.find(key);
    if (it == fields.end()) return std::nullopt;
    const std::string& text = it->second;
    int value = 0;
    // The whole text must be a number: "12" passes, while "12px", "+12" and an empty value fail.
    // Overflow is reported through `error`. The limit of 2^20 keeps later sums of two fields well
    // inside an int.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > kMaxMetric || value < -kMaxMetric)
        return std::nullopt;
    return value;
}

// A field that may be left out (0 then) but must be well-formed when present.
template <class Fields>
bool optionalIntField(const Fields& fields, std::string_view key, int& out) {
    // Asked separately because intField answers null both for an absent field and for a bad one.
    // On a bad one `out` is left as it was.
    if (!fields.contains(key)) {
        out = 0;
        return true;
    }
    const std::optional<int> value = intField(fields, key);
    if (value) out = *value;
    return value.has_value();
}

// The first character fills the upper 32 bits, so order counts: (65, 86) gives 65 * 2^32 + 86, a
// different key from (86, 65).
uint64_t pairKey(char32_t first, char32_t second) { return (uint64_t(first) << 32) | second; }

std::string pagePathBeside(const std::string& fntPath, const std::string& pageFile) {
    const std::filesystem::path dir = std::filesystem::path(fntPath).parent_path();
    // "fonts/a.fnt" with page "a.png" gives "fonts/a.png"; a .fnt path without a directory leaves
    // the page name unchanged.
    if (dir.empty()) return pageFile;
    return (dir / pageFile).string();
}

}  // namespace

// --- cache ------------------------------------------------------------------------------

BMFontConfiguration* BMFontConfiguration::cached(const std::string& fntFile) {
    const std::string path = FileUtils::shared().fullPathForFilename(fntFile);
    if (path.empty()) {
        log("BMFont: font file \"%s\" not found", fntFile.c_str());
        return nullptr;
    }
    // The returned pointer is borrowed from the cache. A caller that keeps it beyond a
    // purgeCache() has to retain it.
    if (const auto it = cache().find(path); it != cache().end()) return it->second.get();
    const std::optional<std::string> text = FileUtils::shared().readString(path);
    if (!text) {
        log("BMFont: font file \"%s\" cannot be read", path.c_str());
        return nullptr;
    }
    BMFontConfiguration* font = parse(*text, path);
    // Failures are not cached, so the next request reads the file again and logs again.
    if (font) cache().emplace(path, font);
    return font;
}

void BMFontConfiguration::purgeCache() { cache().clear(); }

// --- parsing ----------------------------------------------------------------------------

BMFontConfiguration* BMFontConfiguration::parse(std::string_view text, const std::string& fntPath) {
    RefPtr<BMFontConfiguration> font(new BMFontConfiguration());
    // The RefPtr holds its own reference, so the one from `new` is given back; an early return
    // then frees the font.
    font->release();
    font->fntPath_ = fntPath;
    size_t number = 0;
    for (size_t begin = 0; begin < text.size();) {
        size_t end = text.find('\n', begin);
        // A last line without a newline runs to the end of the text, and begin = end + 1 then ends
        // the loop. A '\r' before the newline counts as a blank, so CRLF files parse too.
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(begin, end - begin);
        begin = end + 1;
        // Counted before empty lines are skipped, so the number logged matches the line in the
        // file.
        ++number;

        size_t i = 0;
        skipBlanks(line, i);
        const std::string_view tag = takeWord(line, i);
        if (tag.empty()) continue;
        const std::optional<Fields> fields = splitFields<Fields>(line, i);
        if (!fields || !font->parseLine(tag, *fields))
            log("BMFont: %s line %zu malformed, skipped", fntPath.c_str(), number);
    }
    if (!font->finish()) return nullptr;
    // The extra reference outlives the local RefPtr and is handed to the autorelease mechanism, so
    // the caller gets a live object it does not own.
    font->retain();
    font->autorelease();
    return font.get();
}

bool BMFontConfiguration::parseLine(std::string_view tag, const Fields& fields) {
    if (tag == "info") return parseInfo(fields);
    if (tag == "common") return parseCommon(fields);
    if (tag == "page") return parsePage(fields);
    if (tag == "char") return parseChar(fields);
    if (tag == "kerning") return parseKerning(fields);
    // An unknown tag gives false and is logged by parse() like a malformed line.
    return tag == "chars" || tag == "kernings";  // counts only; the entries are what counts
}

bool BMFontConfiguration::parseInfo(const Fields& fields) {
    int size = 0;
    if (!optionalIntField(fields, "size", size)) return false;
    fontSize_ = std::abs(size);  // negative sizes mean "match the character height"
    return true;
}

bool BMFontConfiguration::parseCommon(const Fields& fields) {
    int lineHeight = 0, base = 0, width = 0, height = 0;
    // Everything is read into locals and checked first, so a malformed line leaves the font's
    // earlier values untouched.
    if (!optionalIntField(fields, "lineHeight", lineHeight) || !optionalIntField(fields, "base", base) ||
        !optionalIntField(fields, "scaleW", width) || !optionalIntField(fields, "scaleH", height))
        return false;
    if (lineHeight < 0 || width < 0 || height < 0) return false;
    lineHeight_ = float(lineHeight);
    base_ = float(base);
    pageSize_ = {float(width), float(height)};
    if (const std::optional<int> pages = intField(fields, "pages"); pages && *pages > 1)
        log("BMFont: %s has %d pages; only page 0 is used", fntPath_.c_str(), *pages);
    return true;
}

bool BMFontConfiguration::parsePage(const Fields& fields) {
    const std::optional<int> id = intField(fields, "id");
    const auto file = fields.find("file");
    if (!id || file == fields.end() || file->second.empty()) return false;
    // Other page ids are valid but ignored. If page 0 is missing, atlasPath_ stays empty and
    // finish() rejects the font.
    if (*id == 0) atlasPath_ = pagePathBeside(fntPath_, file->second);
    return true;
}

bool BMFontConfiguration::parseChar(const Fields& fields) {
    const std::optional<int> id = intField(fields, "id");
    const std::optional<int> x = intField(fields, "x"), y = intField(fields, "y");
    const std::optional<int> width = intField(fields, "width"), height = intField(fields, "height");
    int xOffset = 0, yOffset = 0, xAdvance = 0, page = 0;
    if (!id || !x || !y || !width || !height || !optionalIntField(fields, "xoffset", xOffset) ||
        !optionalIntField(fields, "yoffset", yOffset) || !optionalIntField(fields, "xadvance", xAdvance) ||
        !optionalIntField(fields, "page", page))
        return false;
    if (*id < 0 || char32_t(*id) > kMaxCodePoint || *x < 0 || *y < 0 || *width < 0 || *height < 0) return false;
    if (page != 0) return true;  // another page's glyph: not drawable here
    // A page width of 0 means the size is unknown and the check is off. With a 256-pixel page, a
    // glyph at x 250 of width 10 ends at 260 and is skipped. That returns true, because the line
    // itself was well-formed and has had its own log line.
    const bool insidePage = pageSize_.width <= 0.f ||
                            (*x + *width <= pageSize_.width && *y + *height <= pageSize_.height);
    if (!insidePage) {
        log("BMFont: %s glyph %d lies outside the page, skipped", fntPath_.c_str(), *id);
        return true;
    }
    // A repeated id replaces the earlier glyph.
    glyphs_[char32_t(*id)] = {Rect(float(*x), float(*y), float(*width), float(*height)), float(xOffset),
                              float(yOffset), float(xAdvance)};
    return true;
}

bool BMFontConfiguration::parseKerning(const Fields& fields) {
    const std::optional<int> first = intField(fields, "first"), second = intField(fields, "second");
    const std::optional<int> amount = intField(fields, "amount");
    if (!first || !second || !amount || *first < 0 || *second < 0) return false;
    kerning_[pairKey(char32_t(*first), char32_t(*second))] = float(*amount);
    return true;
}

bool BMFontConfiguration::finish() {
    if (atlasPath_.empty()) {
        log("BMFont: %s names no page image", fntPath_.c_str());
        return false;
    }
    if (lineHeight_ <= 0.f) {
        // The fallback is the lowest glyph bottom below the line's top: an offset of 4 and a
        // height of 28 give 32. A font without glyphs stays at 0.
        for (const auto& [id, glyph] : glyphs_)
            lineHeight_ = std::max(lineHeight_, glyph.yOffset + glyph.rect.size.height);
        log("BMFont: %s has no line height; using %g", fntPath_.c_str(), double(lineHeight_));
    }
    return true;
}

// --- queries ----------------------------------------------------------------------------

const BMFontGlyph* BMFontConfiguration::glyph(char32_t codePoint) const {
    const auto it = glyphs_.find(codePoint);
    // Points into the font's own table, so it is valid as long as the font lives; null when the
    // font lacks the character.
    return it == glyphs_.end() ? nullptr : &it->second;
}

float BMFontConfiguration::kerning(char32_t first, char32_t second) const {
    // Saves the hash lookup for fonts without kerning pairs.
    if (kerning_.empty()) return 0.f;
    const auto it = kerning_.find(pairKey(first, second));
    return it == kerning_.end() ? 0.f : it->second;
}

}  // namespace engine
