/*
 * Ties a layer's touch and back-key registration to its time on stage. The setters store a setting
 * and refresh the registration only while the layer runs; onEnter applies whatever was stored
 * before, and onExit withdraws both. LayerColor keeps its fill in the node's colour and opacity,
 * so values cascading from a parent tint and fade it too.
 */
#include "engine/scene/Layer.h"

#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

// --- Layer ------------------------------------------------------------------------------

Layer* Layer::create() { return initAutoreleased(new Layer()); }

bool Layer::init() {
    // Position then places the lower left corner while scaling still pivots on the centre: a 480 x
    // 320 layer at (0, 0) with scale 2 reaches from -240 to 720 across.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

void Layer::onEnter() {
    // Children entering may run code that removes and releases this layer.
    RefPtr<Layer> keepAlive(this);
    if (touchEnabled_) registerTouch();
    Node::onEnter();
    // Has to follow Node::onEnter, which sets the running state checked here. Children that
    // registered while entering are older in the dispatcher, so this layer gets the back key
    // before them.
    refreshKeypadRegistration();
}

void Layer::onExit() {
    RefPtr<Layer> keepAlive(this);
    unregisterTouch();
    Director::getInstance().getKeypadDispatcher().removeDelegate(this);
    Node::onExit();
}

void Layer::registerTouch() {
    TouchDispatcher& dispatcher = Director::getInstance().getTouchDispatcher();
    if (touchMode_ == TouchMode::OneByOne) {
        dispatcher.addTargetedDelegate(this, touchPriority_, swallowsTouches_);
    } else {
        dispatcher.addStandardDelegate(this, touchPriority_);
    }
}

void Layer::unregisterTouch() { Director::getInstance().getTouchDispatcher().removeDelegate(this); }

void Layer::refreshTouchRegistration() {
    if (!isRunning()) return;
    if (touchEnabled_) {
        registerTouch();
    } else {
        unregisterTouch();
    }
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    refreshTouchRegistration();
}

void Layer::setTouchMode(TouchMode mode) {
    if (touchMode_ == mode) return;
    touchMode_ = mode;
    if (touchEnabled_) refreshTouchRegistration();
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    if (touchEnabled_) refreshTouchRegistration();
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallowsTouches_ == swallows) return;
    swallowsTouches_ = swallows;
    if (touchEnabled_) refreshTouchRegistration();
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    refreshKeypadRegistration();
}

void Layer::refreshKeypadRegistration() {
    if (!isRunning()) return;
    KeypadDispatcher& dispatcher = Director::getInstance().getKeypadDispatcher();
    if (keypadEnabled_) {
        dispatcher.addDelegate(this);
    } else {
        dispatcher.removeDelegate(this);
    }
}

// --- LayerColor -------------------------------------------------------------------------

LayerColor* LayerColor::create() { return initAutoreleased(new LayerColor()); }

LayerColor* LayerColor::create(const Color4B& color) {
    const Size win = Director::getInstance().getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return initAutoreleased(new LayerColor(), &LayerColor::initWithColor, color, width, height);
}

bool LayerColor::init() {
    const Size win = Director::getInstance().getWinSize();
    return initWithColor({0, 0, 0, 0}, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call matters: a plain init() would dispatch back to LayerColor::init and
    // recurse without end.
    if (!Layer::init()) return false;
    setColor({color.r, color.g, color.b});
    // Alpha becomes the node's opacity: {255, 0, 0, 128} gives pure red at opacity 128.
    setOpacity(color.a);
    // Replaces the design size that Layer::init has just set.
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world) {
    // Includes the parent's share: opacity 128 under a cascading parent displayed at 128 draws
    // with 64.
    const uint8_t alpha = getDisplayedOpacity();
    if (alpha == 0) return;
    const Color3B rgb = getDisplayedColor();
    const Color4B color{rgb.r, rgb.g, rgb.b, alpha};
    const Size size = getContentSize();
    DrawCommand command;
    command.quad.bl = {world.apply({0.f, 0.f}), 0.f, 0.f, color};
    command.quad.br = {world.apply({size.width, 0.f}), 0.f, 0.f, color};
    command.quad.tl = {world.apply({0.f, size.height}), 0.f, 0.f, color};
    command.quad.tr = {world.apply({size.width, size.height}), 0.f, 0.f, color};
    // The colour goes out without being multiplied by its alpha, so the blend has to apply it.
    command.blend = BlendMode::Straight;
    renderer.submit(command);
}

}  // namespace engine
