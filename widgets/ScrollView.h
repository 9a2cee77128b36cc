#pragma once
// The scrolling container of the settings, statistics and tutorial pages.
//
// A layer that owns one child, the container: everything added to the view goes into the
// container, and the container's position is the content offset (its lower-left corner
// relative to the view's). A drag moves the content with the finger in whole points; on
// release the content glides on a 1/120 s tick with a velocity that decays by 0.95 a tick,
// then settles inside its bounds. The view can clip its drawing to its rectangle.
//
// Touches: while its layer touch is on and it runs, the view is a targeted handler at its
// touch priority that does not swallow. While its node is visible and it is switched on
// (the enable flag, written by setVisible and setTouchEnabled) it claims every touch,
// wherever it lies. A new view starts switched off.
//
// Owners set `bounceable` and `clipToBounds` and read `dragging` and `decelerating` directly.

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Touch.h"
#include "widgets/ScissorClip.h"

namespace widgets {

enum ScrollViewDirection : int {
    kScrollViewDirectionHorizontal = 0,
    kScrollViewDirectionVertical = 1,
    kScrollViewDirectionBoth = 2,
};

class ScrollView : public engine::Layer {
public:
    static constexpr float kGlideInterval = 1.f / 120.f;
    static constexpr float kGlideDecay = 0.95f;
    static constexpr float kGlideStopDistance = 0.3f;
    static constexpr float kAnimatedScrollDuration = 0.15f;

    // A 200 x 200 view around a new empty container.
    static ScrollView* create();
    // `container` may be null: a new empty layer is used.
    static ScrollView* create(const engine::Size& viewSize, engine::Node* container);
    // A vertical page that neither bounces nor clips, switched off: the view and its new
    // container, a transparent colour layer of the content size, both placed by their
    // lower-left corner at (0, 0).
    static ScrollView* createVerticalPage(const engine::Size& contentSize);
    bool init() override;
    bool initWithViewSize(const engine::Size& viewSize, engine::Node* container);

    // --- content ----------------------------------------------------------------------
    // The visible size; also the view node's own content size.
    void setViewSize(const engine::Size& size);
    const engine::Size& getViewSize() const { return viewSize_; }
    engine::Node* getContainer() const { return container_.get(); }
    // Null is ignored. Otherwise every child of the view is removed (with cleanup) and the
    // node becomes the container, anchored at (0, 0).
    void setContainer(engine::Node* container);
    // The container's content size (not the view size).
    void setContentSize(const engine::Size& size) override;
    const engine::Size& getContentSize() const;

    // The container goes into the view; any other child into the container, with anchor
    // (0, 0) and the position referring to it.
    using engine::Layer::addChild;
    void addChild(engine::Node* child, int localZOrder, int tag) override;

    // --- offset -----------------------------------------------------------------------
    engine::Vec2 getContentOffset() const;
    // Animated: a 0.15 s straight move, not clamped. Not animated: with `bounceable` off
    // the vertical offset is clamped into bounds first.
    void setContentOffset(const engine::Vec2& offset, bool animated);
    void setContentOffsetInDuration(const engine::Vec2& offset, float seconds);
    // (0, 0).
    engine::Vec2 maxContainerOffset() const;
    // View size minus the scaled container size; above the maximum on an axis where the
    // content is smaller than the view.
    engine::Vec2 minContainerOffset() const;
    // Clamps the offset on the axes of the direction; content smaller than the view gets
    // its top and left edges at the view's.
    void relocateContainer(bool animated);

    // Clamped to [min scale, max scale], both 1, keeping the content point under the
    // view's middle in place.
    void setZoomScale(float scale);

    virtual void setDirection(int direction);

    // --- switching --------------------------------------------------------------------
    // Writes the enable flag only; the node stays visible and keeps drawing.
    void setVisible(bool enabled) override;
    // Layer touch on or off; off also ends a drag and forgets the tracked touches. Then
    // the enable flag := `enabled`.
    void setTouchEnabled(bool enabled);

    void setCurrenScreenOrientationHias(int code) { orientationCode_ = code; }

    // --- touches and glide --------------------------------------------------------------
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    // The glide tick.
    void deaccelerateScrolling(float dt);

    void onExit() override;
    // Clips to the view's rectangle when `clipToBounds` is on, within an enclosing scissor.
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentWorld) override;

    bool bounceable = true;
    bool clipToBounds = true;
    bool dragging = false;      // a touch is down on the view
    bool decelerating = false;  // the glide after a drag runs

protected:
    ScrollView() = default;

private:
    bool reactsToTouches() const { return isVisible() && enabled_; }
    void forgetTouch(engine::Touch* touch);
    void forgetAllTouches();
    engine::Vec2 restrictToDirection(const engine::Vec2& step) const;
    float clampVertically(float y) const;
    void beginClipping(const engine::AffineTransform& world);
    void endClipping();
    engine::Size scaleInWorld() const;

    bool enabled_ = false;
    int direction_ = kScrollViewDirectionBoth;
    engine::RefPtr<engine::Node> container_;
    bool touchMoved_ = false;
    engine::Vec2 scrollDistance_;
    engine::Vec2 touchPoint_;
    std::vector<engine::RefPtr<engine::Touch>> touches_;
    int orientationCode_ = 0;
    engine::Size viewSize_;
    float minScale_ = 1.f;
    float maxScale_ = 1.f;
    ScissorClip clip_;  // the enclosing scissor rectangle, put back after drawing
};

}  // namespace widgets
