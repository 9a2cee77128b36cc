/*
 * Keeps the mapping between window pixels, design points and viewport pixels, and passes the
 * scissor box to the renderer. Both size setters refuse bad input, leaving the earlier size in
 * place, and otherwise recompute the two scales that the conversions read. The scissor rectangle
 * is stored in points and converted each time it is sent.
 */
#include "engine/scene/View.h"

#include <algorithm>
#include <cmath>

#include "engine/base/FrameChange.h"
#include "engine/base/Log.h"
#include "engine/renderer/Renderer.h"

namespace engine {

void View::setFrameSize(const Size& pixels) {
    // Written as a negated test so that NaN, which fails every comparison, is refused too. Zero is
    // accepted.
    if (!(pixels.width >= 0.f && pixels.height >= 0.f)) {
        log("View: frame size %.1f x %.1f refused", pixels.width, pixels.height);
        return;
    }
    frameSize_ = pixels;
    updateScale();
}

void View::setDesignResolutionSize(float width, float height) {
    if (!(width > 0.f && height > 0.f) || !std::isfinite(width) || !std::isfinite(height)) {
        log("View: design size %.1f x %.1f refused", width, height);
        return;
    }
    designSize_ = {width, height};
    updateScale();
}

void View::updateScale() {
    FrameChange::mark();
    // Until a design size is set the scales stay at 1, which also avoids a division by zero.
    if (designSize_.width <= 0.f || designSize_.height <= 0.f) return;
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
}

PixelRect View::getViewPortRect() const {
    return {0, 0, static_cast<int>(std::lround(frameSize_.width)), static_cast<int>(std::lround(frameSize_.height))};
}

void View::setContentScaleFactor(float factor) {
    if (!(factor > 0.f) || !std::isfinite(factor)) {
        log("View: content scale factor %f refused", factor);
        return;
    }
    if (factor != contentScaleFactor_) FrameChange::mark();
    contentScaleFactor_ = factor;
}

Vec2 View::windowToDesign(float windowX, float windowY) const {
    // A zero frame side makes its scale zero; the design origin is returned instead of dividing by
    // it.
    if (scaleX_ == 0.f || scaleY_ == 0.f) return {};
    // With a 960 x 640 frame and a 480 x 320 design both scales are 2, so window (100, 40) becomes
    // (50, 300).
    return {windowX / scaleX_, (frameSize_.height - windowY) / scaleY_};
}

PixelRect View::designToPixels(float x, float y, float width, float height) const {
    const PixelRect viewport = getViewPortRect();
    return {static_cast<int>(std::lround(x * scaleX_)) + viewport.x,
            static_cast<int>(std::lround(y * scaleY_)) + viewport.y,
            static_cast<int>(std::lround(width * scaleX_)), static_cast<int>(std::lround(height * scaleY_))};
}

void View::enableScissor() {
    scissorEnabled_ = true;
    applyScissor();
}

void View::disableScissor() {
    scissorEnabled_ = false;
    applyScissor();
}

void View::setScissorInPoints(float x, float y, float width, float height) {
    scissorRect_ = {x, y, width, height};
    // While clipping is off the rectangle is only stored; enableScissor sends it.
    if (scissorEnabled_) applyScissor();
}

void View::applyScissor() const {
    if (!renderer_) return;
    const PixelRect px = designToPixels(scissorRect_.minX(), scissorRect_.minY(), scissorRect_.size.width,
                                        scissorRect_.size.height);
    renderer_->setScissor(scissorEnabled_, px.x, px.y, std::max(0, px.width), std::max(0, px.height));
}

}  // namespace engine
