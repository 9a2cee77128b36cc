/*
 * Reads generated assets from disk into plain structs that tests can compare. Sheets go through
 * the engine's property list parser, with helpers that pull integers out of brace strings; PNG
 * files go through libpng's simplified API; the sound bank is walked as a binary stream in strict
 * field order; font lines are split into key=value maps. A failed step ends the read with an empty
 * optional, so callers never get a half-filled result from it. Nothing is kept between calls, so
 * the readers can run in any order.
 */
#include "AssetFiles.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/base/PropertyList.h"

namespace assets_test {
namespace {

// "{{x,y},{w,h}}" or "{w,h}": the integers in order.
std::vector<int> numbers(const std::string& text) {
    // Any character other than a digit or a minus ends the current number, so "{{2,-3},{10,4}}"
    // gives 2, -3, 10, 4. A decimal such as "{1.5,2}" splits into three numbers, which the count
    // checks in rectOf and sizeOf then refuse.
    std::vector<int> out;
    std::string digits;
    for (char c : text) {
        if ((c >= '0' && c <= '9') || c == '-') {
            digits += c;
        } else if (!digits.empty()) {
            out.push_back(std::atoi(digits.c_str()));
            digits.clear();
        }
    }
    // Text that ends in a digit has no separator after it to store the last number.
    if (!digits.empty()) out.push_back(std::atoi(digits.c_str()));
    return out;
}

std::optional<Rect> rectOf(const engine::Value* v) {
    // Null is accepted, so the result of a dictionary lookup can be passed straight in.
    if (!v || !v->isString()) return std::nullopt;
    const auto n = numbers(v->asString());
    if (n.size() != 4) return std::nullopt;
    return Rect{n[0], n[1], n[2], n[3]};
}

std::optional<std::pair<int, int>> sizeOf(const engine::Value* v) {
    if (!v || !v->isString()) return std::nullopt;
    const auto n = numbers(v->asString());
    if (n.size() != 2) return std::nullopt;
    return std::make_pair(n[0], n[1]);
}

std::optional<Frame> frameOf(const engine::Value& v) {
    const auto frame = rectOf(v.find("frame"));
    const auto colour = rectOf(v.find("sourceColorRect"));
    const auto source = sizeOf(v.find("sourceSize"));
    const auto* rotated = v.find("rotated");
    // The flag must be a real Bool: a string or number there rejects the frame instead of being
    // converted.
    if (!frame || !colour || !source || !rotated || rotated->type() != engine::Value::Type::Bool) return std::nullopt;
    return Frame{*frame, rotated->asBool(), *colour, source->first, source->second};
}

template <typename T>
bool get(std::istream& in, T& out) {
    // Returns false on a short read; out must not be used then.
    in.read(reinterpret_cast<char*>(&out), sizeof(T));  // the files are little-endian, as is the host
    return static_cast<bool>(in);
}

std::map<std::string, std::string> fields(const std::string& line) {
    std::map<std::string, std::string> out;
    std::istringstream in(line);
    std::string word;
    in >> word;
    // The first word, the line's tag, has already been dropped: "char id=65 x=2" gives id -> 65
    // and x -> 2.
    while (in >> word) {
        const auto eq = word.find('=');
        if (eq == std::string::npos) continue;
        std::string value = word.substr(eq + 1);
        if (!value.empty() && value.front() == '"') {
            // Extraction stops at blanks, so a quoted value with spaces arrives in pieces and is
            // joined again up to its closing quote. The size test keeps a lone opening quote from
            // counting as the closing one.
            while (value.size() < 2 || value.back() != '"') {
                std::string more;
                if (!(in >> more)) break;
                value += " " + more;
            }
            value = value.substr(1, value.size() - 2);
        }
        out[word.substr(0, eq)] = value;
    }
    return out;
}

int intField(const std::map<std::string, std::string>& f, const std::string& key) {
    const auto it = f.find(key);
    // -1 marks an absent key; text that is not a number reads as 0.
    return it == f.end() ? -1 : std::atoi(it->second.c_str());
}

}  // namespace

std::string assetRoot() {
    const char* dir = std::getenv("FREECELL_ASSET_DIR");
    return dir ? dir : "";
}

std::optional<Sheet> readSheet(const std::string& plistPath) {
    const auto root = engine::PropertyList::readDictionary(plistPath);
    if (!root) return std::nullopt;
    const auto frames = root->find("frames");
    const auto meta = root->find("metadata");
    // Both entries must be dictionaries before their contents are looked up below.
    if (frames == root->end() || meta == root->end() || !frames->second.isDictionary() || !meta->second.isDictionary())
        return std::nullopt;
    Sheet sheet;
    const auto* tex = meta->second.find("textureFileName");
    const auto size = sizeOf(meta->second.find("size"));
    const auto* premultiplied = meta->second.find("premultipliedAlpha");
    const auto* format = meta->second.find("format");
    if (!tex || !size || !premultiplied || !format || format->asInteger(-1) != 2) return std::nullopt;
    sheet.textureFileName = tex->asString();
    sheet.width = size->first;
    sheet.height = size->second;
    sheet.premultipliedAlpha = premultiplied->asBool(true);
    for (const auto& [name, value] : frames->second.asDictionary()) {
        const auto frame = frameOf(value);
        // One bad frame rejects the whole sheet, so a partial frame table is never returned.
        if (!frame) return std::nullopt;
        sheet.frames[name] = *frame;
    }
    return sheet;
}

std::optional<std::pair<int, int>> pngSize(const std::string& path) {
    png_image image;
    // libpng requires a zeroed struct with its version set before the read begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    const std::pair<int, int> size(static_cast<int>(image.width), static_cast<int>(image.height));
    // Only the header has been read, and no finishing call follows to release libpng's state.
    png_image_free(&image);
    return size;
}

std::optional<Pixels> readPng(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    // Must be set between begin and finish: it makes libpng convert to four 8-bit channels, and
    // PNG_IMAGE_SIZE below depends on it.
    image.format = PNG_FORMAT_RGBA;
    Pixels pixels;
    pixels.width = static_cast<int>(image.width);
    pixels.height = static_cast<int>(image.height);
    pixels.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, as Pixels::at expects. No background colour is
    // needed because alpha is kept.
    if (!png_image_finish_read(&image, nullptr, pixels.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return pixels;
}

std::optional<std::map<std::string, Clip>> readBank(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[4];
    uint32_t version = 0, count = 0;
    if (!in.read(magic, 4) || std::memcmp(magic, "FCKB", 4) != 0 || !get(in, version) || version != 1 || !get(in, count))
        return std::nullopt;
    std::map<std::string, Clip> clips;
    for (uint32_t i = 0; i < count; ++i) {
        uint16_t nameLength = 0;
        if (!get(in, nameLength)) return std::nullopt;
        std::string name(nameLength, '\0');
        Clip clip;
        uint32_t frames = 0;
        // Each record is name length, name, sample rate, channels, frame count, then samples. The
        // fields have no tags, so this order is the format.
        if (!in.read(name.data(), nameLength) || !get(in, clip.sampleRate) || !get(in, clip.channels) || !get(in, frames))
            return std::nullopt;
        // A frame holds one sample per channel: 441 stereo frames are 882 samples, or 1764 bytes.
        // The cast makes the product size_t wide.
        clip.samples.resize(static_cast<size_t>(frames) * clip.channels);
        if (!in.read(reinterpret_cast<char*>(clip.samples.data()), static_cast<std::streamsize>(clip.samples.size() * 2)))
            return std::nullopt;
        if (!clips.emplace(name, std::move(clip)).second) return std::nullopt;  // a name twice
    }
    if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;  // trailing bytes
    return clips;
}

std::optional<BitmapFont> readBitmapFont(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    BitmapFont font;
    std::string line;
    while (std::getline(in, line)) {
        const auto f = fields(line);
        // The blank after each tag matters: it keeps "char " from matching "chars " lines.
        if (line.rfind("common ", 0) == 0) {
            font.lineHeight = intField(f, "lineHeight");
            font.base = intField(f, "base");
            font.scaleW = intField(f, "scaleW");
            font.scaleH = intField(f, "scaleH");
            font.pages = intField(f, "pages");
        } else if (line.rfind("page ", 0) == 0) {
            font.pageFile = f.count("file") ? f.at("file") : "";
        } else if (line.rfind("chars ", 0) == 0) {
            font.declaredCount = intField(f, "count");
        } else if (line.rfind("char ", 0) == 0) {
            font.glyphs[static_cast<uint32_t>(intField(f, "id"))] =
                Glyph{intField(f, "x"), intField(f, "y"), intField(f, "width"), intField(f, "height"), intField(f, "xadvance")};
        }
    }
    // Without a "common" line scaleW stays 0, and without the key it is -1; both are refused here.
    if (font.scaleW <= 0 || font.pageFile.empty()) return std::nullopt;
    return font;
}

std::vector<uint32_t> codePoints(const std::string& utf8) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        // The mask strips the length bits of the lead byte. For C3 A9, extra is 1 and the mask
        // 0x1F, so 3 is kept and (3 << 6) | 0x29 gives 0xE9.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        // The bound on i + k stops at the end of a text cut off inside a character.
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace assets_test
