#pragma once
// Layers: full-screen nodes that can take touches, the back key and the accelerometer,
// and the colour layer that fills its rectangle with one colour.
//
// A layer registers its touch handler while it is running with touch on: one touch at a
// time (targeted, at its touch priority, swallowing when asked) or all touches at once. It
// registers for the back key while running with the keypad on.

#include "engine/scene/KeypadDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

enum class TouchMode {
    AllAtOnce,  // a standard handler: every touch phase, all touches
    OneByOne,   // a targeted handler: one touch at a time, claimed by onTouchBegan
};

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create();  // autoreleased
    bool init() override;

    void onEnter() override;
    void onExit() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    // Lower priorities are asked first; 0 unless set.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    // Whether a touch this layer claims is hidden from the handlers after it (one by one).
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }

    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    // A stored switch; the platform delivers no accelerometer events.
    void setAccelerometerEnabled(bool enabled) { accelerometerEnabled_ = enabled; }
    bool isAccelerometerEnabled() const { return accelerometerEnabled_; }

    Ref* touchDelegateOwner() override { return this; }
    Ref* keypadDelegateOwner() override { return this; }

protected:
    Layer() = default;

private:
    void registerTouch();
    void unregisterTouch();
    void refreshTouchRegistration();
    void refreshKeypadRegistration();

    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
    bool accelerometerEnabled_ = false;
};

// A layer filled with one colour: one untextured quad over its content size. A colour with
// alpha 0 draws nothing itself, so the layer serves as an invisible container.
class LayerColor : public Layer {
public:
    static LayerColor* create();  // transparent black, the design size
    static LayerColor* create(const Color4B& color);  // the design size
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& world) override;

protected:
    LayerColor() = default;
};

}  // namespace engine
