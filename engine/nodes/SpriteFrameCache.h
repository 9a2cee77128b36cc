#pragma once
// The sprite frames of the loaded sheets, by name. A sheet is an XML property list: a
// "frames" dictionary of name -> { "frame": "{{x,y},{w,h}}" (texture pixels, unrotated
// size), "offset": "{x,y}", "rotated": bool, "sourceSize": "{w,h}", "sourceColorRect" },
// and a "metadata" dictionary whose "textureFileName" names the texture, which lies next
// to the property list. A frame that cannot be read, or that lies outside its texture, is
// skipped with a log line. Loading a name again replaces the frame.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/nodes/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    // Loads the sheet (a name resolved through FileUtils, or a path) and its texture through
    // the TextureCache; false, with a log line, when either cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    // Adds or replaces one frame under the name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // The frame, or null with a log line naming the frame that no loaded sheet has.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    size_t size() const { return frames_.size(); }

    // The frames the sheet added (those since replaced by another sheet stay).
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }
    void removeSpriteFrames();
    // Drops the frames nothing but the cache holds.
    void removeUnusedSpriteFrames();

private:
    struct Entry {
        RefPtr<SpriteFrame> frame;
        std::string sheet;  // the sheet's key; empty for frames added one by one
    };

    static std::string sheetKey(const std::string& plist);

    std::map<std::string, Entry, std::less<>> frames_;
};

// Parsers of the sheet's geometry strings: "{x,y}" and "{{x,y},{w,h}}", blanks allowed;
// anything else (or a number that is not finite) gives nothing.
std::optional<Vec2> parseSheetPoint(std::string_view text);
std::optional<Rect> parseSheetRect(std::string_view text);

}  // namespace engine
