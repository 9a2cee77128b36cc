#pragma once
// One image of a texture: a rectangle in texture pixels, whether the sheet stored it rotated
// 90 degrees clockwise, and how it sits in its original, untrimmed image (the offset of the
// trimmed rectangle's centre from the original's centre, y up, and the original size).
// Pixel values are the sheet's; the point accessors divide by the content scale factor.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // rectInPixels is the frame's unrotated size; a rotated frame covers h x w texture pixels.
    // Autoreleased; null without a texture.
    static SpriteFrame* create(Texture2D* texture, const Rect& rectInPixels, bool rotated = false,
                               const Vec2& offsetInPixels = {}, const Size& originalSizeInPixels = {});

    Texture2D* getTexture() const { return texture_.get(); }

    const Rect& getRectInPixels() const { return rectInPixels_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffsetInPixels() const { return offsetInPixels_; }
    const Size& getOriginalSizeInPixels() const { return originalSizeInPixels_; }

    Rect getRect() const;
    Vec2 getOffset() const;
    Size getOriginalSize() const;

    // The name the frame cache knows it by; empty for a frame made directly.
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

private:
    SpriteFrame() = default;

    RefPtr<Texture2D> texture_;
    Rect rectInPixels_;
    bool rotated_ = false;
    Vec2 offsetInPixels_;
    Size originalSizeInPixels_;
    std::string name_;
};

// Pixels per point of the loaded art: the Director's content scale factor, never below a
// tiny positive value.
float contentScale();
Rect pixelsToPoints(const Rect& pixels);
Rect pointsToPixels(const Rect& points);

// The shared texture of an image file (a name resolved through FileUtils, or a path), keyed
// by its normalised path so every way of naming the file finds the same texture; null with
// a log line when the file is missing or cannot be decoded.
Texture2D* textureForImageFile(const std::string& nameOrPath);

}  // namespace engine
