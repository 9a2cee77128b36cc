/*
 * Loads sprite sheets into one map of frames by name and answers look-ups from it. Loading
 * resolves the path, reads the property list, gets the texture, and then parses every entry of the
 * frame table and checks it against that texture before it enters the map. A failure before the
 * table is walked adds nothing, while a bad entry costs just itself. Each map entry also records
 * the path of its sheet, which is how the frames of one sheet are found again for removal.
 */
#include "engine/nodes/SpriteFrameCache.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"

namespace engine {

namespace {

// Recursive descent over "{a,b}" and "{{a,b},{c,d}}".
class GeometryReader {
public:
    // The reader keeps a view, so the text must outlive it.
    explicit GeometryReader(std::string_view text) : text_(text) {}

    // The chain stops at the first mismatch and does not go back: blanks, symbols and numbers
    // already read stay consumed. The parsers below therefore give up on a failure and drop the
    // half-filled value.
    bool pair(float& a, float& b) { return symbol('{') && number(a) && symbol(',') && number(b) && symbol('}'); }
    // Without this test trailing text would pass, as in "{1,2}x".
    bool end() {
        skipBlanks();
        return at_ == text_.size();
    }
    bool symbol(char c) {
        skipBlanks();
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }

private:
    void skipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    bool number(float& out) {
        skipBlanks();
        const char* first = text_.data() + at_;
        const char* last = text_.data() + text_.size();
        if (first != last && *first == '+') ++first;  // from_chars takes no plus sign
        // from_chars skips no blanks, hence the call above, and it accepts "inf" and "nan", hence
        // the test for a finite value. It works between two pointers, so the view needs no
        // terminating zero.
        const auto [end, error] = std::from_chars(first, last, out, std::chars_format::general);
        if (error != std::errc() || !std::isfinite(out)) return false;
        at_ = static_cast<size_t>(end - text_.data());
        return true;
    }

    std::string_view text_;
    size_t at_ = 0;
};

struct SheetFrame {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size sourceSize;
};

// Reads one frame's dictionary; the reason it cannot be used otherwise.
std::optional<SheetFrame> readFrame(const Value& entry, const Texture2D& texture, const char*& why) {
    // The comma expression sets the reason and returns the empty result in one statement. The
    // reasons are string literals, so the pointer stays valid after the return.
    if (!entry.isDictionary()) return why = "not a dictionary", std::nullopt;
    SheetFrame out;
    const Value* rect = entry.find("frame");
    const std::optional<Rect> parsedRect = rect && rect->isString() ? parseSheetRect(rect->asString()) : std::nullopt;
    if (!parsedRect) return why = "bad or missing \"frame\"", std::nullopt;
    out.rect = *parsedRect;
    if (const Value* rotated = entry.find("rotated")) {
        // An absent key keeps the default, but a present one of the wrong type rejects the frame.
        if (rotated->type() != Value::Type::Bool) return why = "bad \"rotated\"", std::nullopt;
        out.rotated = rotated->asBool();
    }
    if (const Value* offset = entry.find("offset")) {
        const std::optional<Vec2> parsed = offset->isString() ? parseSheetPoint(offset->asString()) : std::nullopt;
        if (!parsed) return why = "bad \"offset\"", std::nullopt;
        out.offset = *parsed;
    }
    out.sourceSize = out.rect.size;
    if (const Value* source = entry.find("sourceSize")) {
        const std::optional<Vec2> parsed = source->isString() ? parseSheetPoint(source->asString()) : std::nullopt;
        if (!parsed || parsed->x <= 0.f || parsed->y <= 0.f) return why = "bad \"sourceSize\"", std::nullopt;
        out.sourceSize = {parsed->x, parsed->y};
    }
    const Rect& r = out.rect;
    // A rotated frame lies on its side in the texture: 30x50 at (10,10) spans 50 across and 30 up,
    // so it ends at x = 60 and y = 40.
    const float spanX = out.rotated ? r.size.height : r.size.width;
    const float spanY = out.rotated ? r.size.width : r.size.height;
    // Ending exactly at the edge is allowed: x = 96 with a span of 32 fits a texture 128 pixels
    // wide.
    if (r.size.width <= 0.f || r.size.height <= 0.f || r.origin.x < 0.f || r.origin.y < 0.f ||
        r.origin.x + spanX > static_cast<float>(texture.pixelsWide()) ||
        r.origin.y + spanY > static_cast<float>(texture.pixelsHigh()))
        return why = "rectangle empty or outside the texture", std::nullopt;
    return out;
}

// The texture named in the metadata, next to the property list; "<sheet>.png" without one.
Texture2D* loadSheetTexture(const Value::Dictionary& root, const std::string& plistPath) {
    const std::filesystem::path plist(plistPath);
    std::string name = plist.stem().string() + ".png";
    const auto meta = root.find("metadata");
    if (meta != root.end()) {
        if (const Value* file = meta->second.find("textureFileName"); file && file->isString() && !file->asString().empty())
            name = file->asString();
    }
    // The name is taken relative to the property list's directory, so "ui/menu.plist" without
    // metadata asks for "ui/menu.png".
    return textureForImageFile((plist.parent_path() / name).string());
}

}  // namespace

std::optional<Vec2> parseSheetPoint(std::string_view text) {
    GeometryReader reader(text);
    Vec2 p;
    if (!reader.pair(p.x, p.y) || !reader.end()) return std::nullopt;
    return p;
}

std::optional<Rect> parseSheetRect(std::string_view text) {
    GeometryReader reader(text);
    Rect r;
    if (!reader.symbol('{') || !reader.pair(r.origin.x, r.origin.y) || !reader.symbol(',') ||
        !reader.pair(r.size.width, r.size.height) || !reader.symbol('}') || !reader.end())
        return std::nullopt;
    return r;
}

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache cache;
    return cache;
}

// Resolves the name as addSpriteFramesWithFile does, so both arrive at the same key. If the file
// cannot be found any more, the argument itself is the key and matches when it equals the stored
// path.
std::string SpriteFrameCache::sheetKey(const std::string& plist) {
    std::string path = FileUtils::shared().fullPathForFilename(plist);
    return path.empty() ? plist : path;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    const std::string path = FileUtils::shared().fullPathForFilename(plist);
    if (path.empty()) {
        log("SpriteFrameCache: sheet \"%s\" not found", plist.c_str());
        return false;
    }
    const std::optional<Value::Dictionary> root = PropertyList::readDictionary(path);
    const auto frames = root ? root->find("frames") : Value::Dictionary::const_iterator();
    // The test of root must come first: without a dictionary, frames is a default iterator that
    // may be neither compared nor dereferenced.
    if (!root || frames == root->end() || !frames->second.isDictionary()) {
        log("SpriteFrameCache: sheet \"%s\" has no frame table", plist.c_str());
        return false;
    }
    Texture2D* texture = loadSheetTexture(*root, path);
    if (!texture) {
        log("SpriteFrameCache: the texture of sheet \"%s\" cannot be loaded", plist.c_str());
        return false;
    }
    for (const auto& [name, entry] : frames->second.asDictionary()) {
        const char* why = "";
        const std::optional<SheetFrame> f = readFrame(entry, *texture, why);
        if (!f) {
            log("SpriteFrameCache: sheet \"%s\": frame \"%s\" skipped: %s", plist.c_str(), name.c_str(), why);
            continue;
        }
        SpriteFrame* frame = SpriteFrame::create(texture, f->rect, f->rotated, f->offset, f->sourceSize);
        // create gives null just for a missing texture, which was ruled out above, so the frame is
        // used unchecked.
        frame->setName(name);
        // Assigning replaces an entry of the same name together with its sheet, so the name now
        // belongs to this sheet and removing the earlier one leaves it in place.
        frames_[name] = Entry{frame, path};
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) {
        log("SpriteFrameCache: null frame \"%s\" refused", name.c_str());
        return;
    }
    // The first name sticks: a frame added again under a second name is found by both, but getName
    // still gives the first.
    if (frame->getName().empty()) frame->setName(name);
    frames_[name] = Entry{frame, {}};
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    const auto it = frames_.find(name);
    if (it == frames_.end()) {
        log("SpriteFrameCache: sprite frame \"%s\" is in no loaded sheet", name.c_str());
        return nullptr;
    }
    // The cache keeps its own reference. A caller that needs the frame after it has been removed
    // from the cache must hold one too.
    return it->second.frame.get();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    const std::string key = sheetKey(plist);
    std::erase_if(frames_, [&key](const auto& item) { return item.second.sheet == key; });
}

void SpriteFrameCache::removeSpriteFrames() { frames_.clear(); }

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // The map's RefPtr accounts for one reference, so 1 means no other owner. A frame stored under
    // two names counts 2 and stays.
    std::erase_if(frames_, [](const auto& item) { return item.second.frame->getReferenceCount() == 1; });
}

}  // namespace engine
