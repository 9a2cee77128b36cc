#pragma once
// The drawing surface: its frame size in pixels and the design resolution the game lays
// itself out in. The exact-fit policy scales x and y independently so the design size
// covers the whole frame. Window pixels have y down; design points have y up.

#include "engine/base/Geometry.h"

namespace engine {

class Renderer;

// A pixel rectangle of the viewport or a scissor box.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

class View {
public:
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return frameSize_; }

    // Exact fit: the design size is stretched over the frame. A non-positive size is refused.
    void setDesignResolutionSize(float width, float height);
    const Size& getDesignResolutionSize() const { return designSize_; }
    // With exact fit the whole design area is visible.
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return {}; }
    // The viewport in pixels (the whole frame with exact fit).
    PixelRect getViewPortRect() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Pixels per design point of the loaded art (1 for sd, 2 for hd).
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return contentScaleFactor_; }

    // A window pixel (y down) as a design point (y up).
    Vec2 windowToDesign(float windowX, float windowY) const;
    // A design rectangle as viewport pixels.
    PixelRect designToPixels(float x, float y, float width, float height) const;

    // Scissor clipping. The rectangle is given in design points and handed to the
    // renderer in pixels whenever it changes while clipping is enabled.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    void enableScissor();
    void disableScissor();
    void setScissorInPoints(float x, float y, float width, float height);
    bool isScissorEnabled() const { return scissorEnabled_; }
    Rect getScissorRect() const { return scissorRect_; }

private:
    void updateScale();
    void applyScissor() const;

    Size frameSize_;
    Size designSize_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float contentScaleFactor_ = 1.f;
    Renderer* renderer_ = nullptr;
    bool scissorEnabled_ = false;
    Rect scissorRect_;
};

}  // namespace engine
