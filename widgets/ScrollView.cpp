/*
 * Scrolls by moving a container node inside a view of fixed size. The touch handlers turn finger
 * movement into steps, the last step becomes the starting speed of a scheduled glide, and
 * relocateContainer finally brings the content back into bounds. Drag and glide both set the
 * position through setContentOffset, so the vertical clamp for views that do not bounce sits in
 * one place. Drawing is wrapped in a scissor clip when the view asks for it.
 */
#include "widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Interval.h"

namespace widgets {

using engine::Node;
using engine::Size;
using engine::Touch;
using engine::Vec2;

namespace {

// Whole points, halves away from zero.
Vec2 roundPoint(const Vec2& p) { return {std::round(p.x), std::round(p.y)}; }

// Anchored at the lower-left corner, the position placing that corner.
void anchorAtLowerLeft(Node* node) {
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint({0.f, 0.f});
}

}  // namespace

// --- creation ---------------------------------------------------------------------------

ScrollView* ScrollView::create() { return engine::initAutoreleased(new ScrollView()); }

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return engine::initAutoreleased(new ScrollView(), &ScrollView::initWithViewSize, viewSize, container);
}

ScrollView* ScrollView::createVerticalPage(const Size& contentSize) {
    engine::LayerColor* container =
        engine::LayerColor::create(engine::Color4B(255, 0, 0, 0), contentSize.width, contentSize.height);
    if (!container) return nullptr;
    container->setPosition(0.f, 0.f);
    ScrollView* view = create();
    if (!view) return nullptr;
    view->setDirection(kScrollViewDirectionVertical);
    anchorAtLowerLeft(view);
    view->setTouchEnabled(false);
    view->setContainer(container);
    // These flags are set after create(), because initWithViewSize turns both on.
    view->bounceable = false;
    view->clipToBounds = false;
    view->setPosition(0.f, 0.f);
    return view;
}

bool ScrollView::init() { return initWithViewSize({200.f, 200.f}, nullptr); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    if (!container) {
        container = engine::Layer::create();
        if (!container) return false;
    }
    anchorAtLowerLeft(container);
    container_ = container;
    setViewSize(viewSize);
    setTouchMode(engine::TouchMode::OneByOne);
    setSwallowsTouches(false);
    Layer::setTouchEnabled(true);
    direction_ = kScrollViewDirectionBoth;
    bounceable = true;
    clipToBounds = true;
    container_->setPosition(0.f, 0.f);
    orientationCode_ = 0;
    // container_ is already assigned here, so addChild recognises the node and attaches it to the
    // view itself instead of to the container.
    addChild(container_.get());
    decelerating = false;
    enabled_ = false;
    minScale_ = maxScale_ = 1.f;
    return true;
}

// --- content ----------------------------------------------------------------------------

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    // The base method is named explicitly because this class's own setContentSize resizes the
    // container, not the view.
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (!container) return;
    engine::RefPtr<Node> keep(container);  // it may be a child about to be removed
    removeAllChildrenWithCleanup(true);
    // This must come before addChild, which compares the child with container_; with the old value
    // still there, the new container would be put inside the one just removed.
    container_ = container;
    anchorAtLowerLeft(container);
    addChild(container);
    setViewSize(viewSize_);
}

void ScrollView::setContentSize(const Size& size) {
    if (container_) container_->setContentSize(size);
}

const Size& ScrollView::getContentSize() const {
    // Static, so the returned reference stays valid after the call when there is no container.
    static const Size kNone;
    return container_ ? container_->getContentSize() : kNone;
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    anchorAtLowerLeft(child);
    if (child == container_.get() || !container_) {
        Layer::addChild(child, localZOrder, tag);
    } else {
        container_->addChild(child, localZOrder, tag);
    }
}

// --- offset -----------------------------------------------------------------------------

Vec2 ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Vec2(); }

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedScrollDuration);
        return;
    }
    if (!container_) return;
    Vec2 target = offset;
    // Only y is limited here; x passes through unchanged and is corrected by relocateContainer
    // when the direction includes the horizontal axis.
    if (!bounceable) target.y = clampVertically(target.y);
    container_->setPosition(target);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    if (container_) container_->runAction(engine::MoveTo::create(seconds, offset));
}

Vec2 ScrollView::maxContainerOffset() const { return {0.f, 0.f}; }

// A view 300 high over content 1000 high at scale 1 gives y = -700, where the top of the content
// shows; at the maximum, 0, its bottom shows. Content 200 high gives +100, above the maximum.
Vec2 ScrollView::minContainerOffset() const {
    if (!container_) return {};
    const Size& content = container_->getContentSize();
    return {viewSize_.width - content.width * container_->getScaleX(),
            viewSize_.height - content.height * container_->getScaleY()};
}

// The minimum wins where it lies above the maximum: short content keeps its top edge at
// the view's top edge.
float ScrollView::clampVertically(float y) const {
    return std::max(std::min(y, maxContainerOffset().y), minContainerOffset().y);
}

void ScrollView::relocateContainer(bool animated) {
    const Vec2 current = getContentOffset();
    const Vec2 min = minContainerOffset();
    const Vec2 max = maxContainerOffset();
    Vec2 target = current;
    if (direction_ == kScrollViewDirectionHorizontal || direction_ == kScrollViewDirectionBoth) {
        // Here the maximum wins, the reverse of clampVertically: with a view 300 wide and content
        // 200 wide the minimum is 100, yet x ends at 0, at the left edge.
        target.x = std::min(std::max(current.x, min.x), max.x);
    }
    if (direction_ == kScrollViewDirectionVertical || direction_ == kScrollViewDirectionBoth) {
        target.y = clampVertically(current.y);
    }
    if (target != current) setContentOffset(target, animated);
}

void ScrollView::setZoomScale(float scale) {
    if (!container_ || container_->getScaleX() == scale) return;
    const Vec2 centre = convertToWorldSpace({viewSize_.width * 0.5f, viewSize_.height * 0.5f});
    // The content point under the view's middle is noted before the scale changes. Afterwards it
    // is located again, and the offset is shifted by the distance it has drifted.
    const Vec2 oldCentre = container_->convertToNodeSpace(centre);
    container_->setScale(std::clamp(scale, minScale_, maxScale_));
    const Vec2 newCentre = container_->convertToWorldSpace(oldCentre);
    setContentOffset(getContentOffset() + (centre - newCentre), false);
}

void ScrollView::setDirection(int direction) { direction_ = direction; }

// --- switching --------------------------------------------------------------------------

void ScrollView::setVisible(bool enabled) { enabled_ = enabled; }

void ScrollView::setTouchEnabled(bool enabled) {
    Layer::setTouchEnabled(enabled);
    // Dropping the touches also clears dragging, so a drag cut off by switching off does not carry
    // on when the view is switched on again.
    if (!enabled) forgetAllTouches();
    enabled_ = enabled;
}

void ScrollView::forgetAllTouches() {
    dragging = false;
    touchMoved_ = false;
    touches_.clear();
}

void ScrollView::forgetTouch(Touch* touch) {
    std::erase_if(touches_, [touch](const engine::RefPtr<Touch>& t) { return t.get() == touch; });
}

void ScrollView::onExit() {
    // The dispatcher forgets the view, so the touches it tracks will never end here.
    forgetAllTouches();
    Layer::onExit();
}

// --- touches ----------------------------------------------------------------------------

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!reactsToTouches()) return false;
    // A touch may already be held, for example when a bound menu forwards one that the view has
    // also received itself; it is stored once.
    const bool tracked = std::ranges::any_of(touches_, [touch](const auto& t) { return t.get() == touch; });
    if (!tracked) touches_.emplace_back(touch);
    // Measured in the view's space, not the container's, so the content's own movement does not
    // distort the next step.
    touchPoint_ = convertToNodeSpace(touch->getLocation());
    touchMoved_ = false;
    dragging = true;
    scrollDistance_ = {};
    return true;
}

void ScrollView::onTouchMoved(Touch*) {
    if (!reactsToTouches() || !dragging || touches_.empty()) return;
    // The touch held longest steers the drag, whichever touch caused this call.
    const Vec2 newPoint = convertToNodeSpace(touches_.front()->getLocation());
    // The first move of a drag only arms it.
    const Vec2 step = touchMoved_ ? restrictToDirection(newPoint - touchPoint_) : Vec2();
    touchPoint_ = newPoint;
    touchMoved_ = true;
    // The position is rounded but the step is not: offset -10 with step 2.6 moves the content to
    // -7, while scrollDistance_ keeps 2.6 as the speed for the glide.
    const Vec2 target = roundPoint(getContentOffset() + step);
    scrollDistance_ = step;
    setContentOffset(target, false);
}

Vec2 ScrollView::restrictToDirection(const Vec2& step) const {
    switch (direction_) {
        case kScrollViewDirectionHorizontal: return {step.x, 0.f};
        case kScrollViewDirectionVertical: return {0.f, step.y};
        default: return step;
    }
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (!reactsToTouches()) {
        forgetTouch(touch);  // a stale touch would steer every later drag
        return;
    }
    const bool tracked = std::ranges::any_of(touches_, [touch](const auto& t) { return t.get() == touch; });
    if (tracked) {
        // A touch that never moved starts no glide. One that did move needs the tick even if its
        // last step was zero, since the tick is what settles the content into bounds.
        if (touchMoved_) schedule(&ScrollView::deaccelerateScrolling, kGlideInterval);
        forgetTouch(touch);
    }
    dragging = false;
    touchMoved_ = false;
}

void ScrollView::onTouchCancelled(Touch* touch) {
    // Forgotten before the switch test, so a view that is off keeps no dead touch. Unlike an ended
    // touch, a cancelled one schedules no glide.
    forgetTouch(touch);
    if (!reactsToTouches()) return;
    dragging = false;
    touchMoved_ = false;
}

// --- glide ------------------------------------------------------------------------------

void ScrollView::deaccelerateScrolling(float) {
    // While the view is off the tick stays scheduled but does nothing, so an unfinished glide goes
    // on from the remaining distance once the view is on again.
    if (!enabled_) return;
    // A new touch sets dragging, which stops the glide here and leaves the position to the finger.
    if (dragging) {
        decelerating = false;
        unschedule(&ScrollView::deaccelerateScrolling);
        return;
    }
    // Both parts are rounded, so the content moves by whole points: a distance of 10 gives steps
    // of 10, 10 (from 9.5) and 9 (from 9.025).
    const Vec2 position = roundPoint(getContentOffset()) + roundPoint(scrollDistance_);
    scrollDistance_ = scrollDistance_ * kGlideDecay;
    setContentOffset(position, false);
    // Both axes must have slowed down. A distance of 10 takes 69 ticks to fall to 0.3 or less.
    if (std::fabs(scrollDistance_.x) <= kGlideStopDistance && std::fabs(scrollDistance_.y) <= kGlideStopDistance) {
        unschedule(&ScrollView::deaccelerateScrolling);
        relocateContainer(true);
        decelerating = false;
    } else {
        decelerating = true;
    }
}

// --- drawing ----------------------------------------------------------------------------

void ScrollView::visit(engine::Renderer& renderer, const engine::AffineTransform& parentWorld) {
    if (!isVisible()) return;
    // Read once, so that beginClipping and endClipping stay paired even if the flag changes while
    // the children draw.
    const bool clipping = clipToBounds;
    if (clipping) beginClipping(parentWorld.concat(nodeToParentTransform()));
    Layer::visit(renderer, parentWorld);
    if (clipping) endClipping();
}

// Multiplies the scales from the view up to the root: 0.5 inside a parent of scale 3 gives 1.5, so
// a view 200 wide clips 300 points.
Size ScrollView::scaleInWorld() const {
    Size scale{1.f, 1.f};
    for (const Node* n = this; n; n = n->getParent()) {
        scale.width *= n->getScaleX();
        scale.height *= n->getScaleY();
    }
    return scale;
}

void ScrollView::beginClipping(const engine::AffineTransform& world) {
    const Size scale = scaleInWorld();
    clip_.begin({world.apply({0.f, 0.f}), {viewSize_.width * scale.width, viewSize_.height * scale.height}});
}

void ScrollView::endClipping() { clip_.end(); }

}  // namespace widgets
