/*
 * Narrows the engine view's scissor rectangle on begin and puts the earlier state back on end. One
 * object remembers one level, so its begin and end must pair up before it is used again.
 */
#include "widgets/ScissorClip.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/View.h"

namespace widgets {
namespace {

engine::View& view() { return engine::Director::getInstance().getView(); }

// Spans 0..100 and 60..150 give a start of 60 and a width of 40. Rectangles that lie apart would
// give a negative size, so begin tests for contact first.
engine::Rect intersection(const engine::Rect& a, const engine::Rect& b) {
    const float left = std::max(a.minX(), b.minX());
    const float bottom = std::max(a.minY(), b.minY());
    return {left, bottom, std::min(a.maxX(), b.maxX()) - left, std::min(a.maxY(), b.maxY()) - bottom};
}

void setRect(const engine::Rect& r) { view().setScissorInPoints(r.minX(), r.minY(), r.size.width, r.size.height); }

}  // namespace

void ScissorClip::begin(const engine::Rect& frame) {
    restoreParent_ = view().isScissorEnabled();
    if (restoreParent_) {
        parentRect_ = view().getScissorRect();
        if (frame.intersectsRect(parentRect_)) setRect(intersection(frame, parentRect_));
    } else {
        setRect(frame);
        view().enableScissor();
    }
}

void ScissorClip::end() {
    if (restoreParent_) {
        setRect(parentRect_);
    } else {
        view().disableScissor();
    }
}

}  // namespace widgets
