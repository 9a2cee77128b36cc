/*
 * Makes sprite frames and converts between texture pixels and points with the Director's content
 * scale factor. A frame stores pixels; its point accessors read the factor at the time of the
 * call, so they follow a later change of it without the frame being touched.
 */
#include "engine/nodes/SpriteFrame.h"

#include <filesystem>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

float contentScale() {
    const float factor = Director::getInstance().getContentScaleFactor();
    // Zero, a negative factor and NaN fail this comparison and become 1, which keeps the divisions
    // by the factor meaningful.
    return factor > 1e-6f ? factor : 1.f;
}

Rect pixelsToPoints(const Rect& pixels) {
    const float s = contentScale();
    return {pixels.origin / s, {pixels.size.width / s, pixels.size.height / s}};
}

Rect pointsToPixels(const Rect& points) {
    const float s = contentScale();
    return {points.origin * s, points.size * s};
}

Texture2D* textureForImageFile(const std::string& nameOrPath) {
    const std::string path = FileUtils::shared().fullPathForFilename(nameOrPath);
    if (path.empty()) {
        log("image \"%s\" not found", nameOrPath.c_str());
        return nullptr;
    }
    // Normalising turns "a/./b.png" and "a/x/../b.png" into "a/b.png" before the cache sees the
    // path.
    return TextureCache::shared().addImage(std::filesystem::path(path).lexically_normal().string());
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                 const Vec2& offsetInPixels, const Size& originalSizeInPixels) {
    if (!texture) {
        log("SpriteFrame: a frame needs a texture");
        return nullptr;
    }
    auto* frame = new SpriteFrame();
    frame->texture_ = texture;
    frame->rectInPixels_ = rectInPixels;
    frame->rotated_ = rotated;
    frame->offsetInPixels_ = offsetInPixels;
    // One side that is not positive is enough to count as untrimmed: a 30x20 rectangle with an
    // original size of 0x0 gets 30x20.
    const bool untrimmed = originalSizeInPixels.width <= 0.f || originalSizeInPixels.height <= 0.f;
    frame->originalSizeInPixels_ = untrimmed ? rectInPixels.size : originalSizeInPixels;
    frame->autorelease();
    return frame;
}

Rect SpriteFrame::getRect() const { return pixelsToPoints(rectInPixels_); }

Vec2 SpriteFrame::getOffset() const { return offsetInPixels_ / contentScale(); }

Size SpriteFrame::getOriginalSize() const {
    const float s = contentScale();
    return {originalSizeInPixels_.width / s, originalSizeInPixels_.height / s};
}

}  // namespace engine
