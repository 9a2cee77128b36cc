/*
 * Implements the scene tree: child ownership and order, the life cycle, transforms, drawing, and
 * the link to actions and timers. Displayed colour and opacity are pushed down the tree when they
 * change, while transforms are computed on demand by walking up through the parents. Callbacks may
 * change the tree at almost any point, so the life cycle and drawing walk retained snapshots and
 * check each child's parent where that matters. Actions and timers live in the Director's services
 * under the node's address; they are paused while the node is off stage.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/FrameChange.h"
#include "engine/base/Log.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {

uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

Scheduler& scheduler() { return Director::getInstance().getScheduler(); }
ActionManager& actionManager() { return *Director::getInstance().getActionManager(); }

uint8_t multiplyOpacity(uint8_t own, uint8_t parent) {
    // The product is computed as int, so 255 * 255 does not overflow, and the division rounds
    // down: 200 under 128 gives 100. A parent value of 255 leaves the own value unchanged.
    return static_cast<uint8_t>(own * parent / 255);
}

Color3B multiplyColor(const Color3B& own, const Color3B& parent) {
    return {static_cast<uint8_t>(own.r * parent.r / 255), static_cast<uint8_t>(own.g * parent.g / 255),
            static_cast<uint8_t>(own.b * parent.b / 255)};
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    for (Node* child : children_) {
        // A child that someone else still retains outlives this node, so it must not keep a
        // pointer to it.
        child->parent_ = nullptr;
        child->release();
    }
    // A node released without cleanup leaves nothing behind that could call it.
    Director& director = Director::getInstance();
    director.getScheduler().unscheduleAllForTarget(this);
    if (ActionManager* actions = director.getActionManager()) actions->removeAllActionsFromTarget(this);
}

Node* Node::create() { return initAutoreleased(new Node()); }

bool Node::init() { return true; }

// --- geometry ---------------------------------------------------------------------------

// A node hidden by itself or an ancestor draws nothing: its changes show once it is shown,
// and showing it marks the frame.
bool Node::isShownInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

void Node::markChanged() const {
    if (isShownInTree()) FrameChange::mark();
}

void Node::setPosition(const Vec2& position) { assign(position_, position); }
void Node::setAnchorPoint(const Vec2& anchor) { assign(anchorPoint_, anchor); }

// The anchor is a fraction of the content size: {0.5, 0.5} on a 100 x 40 node gives (50, 20).
Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::ignoreAnchorPointForPosition(bool ignore) { assign(ignoreAnchorPointForPosition_, ignore); }
void Node::setContentSize(const Size& size) { assign(contentSize_, size); }

void Node::setScale(float scale) {
    assign(scaleX_, scale);
    assign(scaleY_, scale);
}
void Node::setScaleX(float scaleX) { assign(scaleX_, scaleX); }
void Node::setScaleY(float scaleY) { assign(scaleY_, scaleY); }
void Node::setRotation(float degrees) { assign(rotation_, degrees); }
void Node::setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    // Asks the parent rather than this node: after hiding, markChanged would find the node hidden
    // and skip the very frame that has to be drawn without it.
    if (!parent_ || parent_->isShownInTree()) FrameChange::mark();
}

// --- colour and opacity -----------------------------------------------------------------

uint8_t Node::parentDisplayedOpacity() const {
    // 255 is the neutral factor, used at the root and below a parent that does not cascade.
    return parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255;
}

Color3B Node::parentDisplayedColor() const {
    return parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::white();
}

void Node::setOpacity(uint8_t opacity) {
    assign(opacity_, opacity);
    updateDisplayedOpacity(parentDisplayedOpacity());
}

// Recomputes this node and its whole subtree. With opacity 128 on a root and on its child, the
// child shows 64 if the root cascades and 128 if it does not.
void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    assign(displayedOpacity_, multiplyOpacity(opacity_, parentOpacity));
    const uint8_t handedDown = cascadeOpacity_ ? displayedOpacity_ : 255;
    for (Node* child : children_) child->updateDisplayedOpacity(handedDown);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    assign(cascadeOpacity_, enabled);
    // The node's own displayed value stays the same here, but what it hands to its children
    // changes.
    updateDisplayedOpacity(parentDisplayedOpacity());
}

void Node::setColor(const Color3B& color) {
    assign(color_, color);
    updateDisplayedColor(parentDisplayedColor());
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    assign(displayedColor_, multiplyColor(color_, parentColor));
    const Color3B handedDown = cascadeColor_ ? displayedColor_ : Color3B::white();
    for (Node* child : children_) child->updateDisplayedColor(handedDown);
}

void Node::setCascadeColorEnabled(bool enabled) {
    assign(cascadeColor_, enabled);
    updateDisplayedColor(parentDisplayedColor());
}

// --- tree -------------------------------------------------------------------------------

void Node::setLocalZOrder(int z) {
    // The parent keeps its children sorted by z-order, so the change has to go through it to move
    // the node. Without a parent the value is only stored, and addChild(child) uses it later.
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->tag_ : kInvalidTag); }

// All checks come before the first change, so a refused child is left as it was.
void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        log("Node::addChild: null child refused");
        return;
    }
    if (child->parent_) {
        log("Node::addChild: the child already has a parent; refused");
        return;
    }
    // The walk starts at this node, so adding a node to itself is refused as well.
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child) {
            log("Node::addChild: a node cannot become its own descendant; refused");
            return;
        }
    }
    // children_ holds plain pointers; this reference is given back by detachChild or by the
    // destructor.
    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, localZOrder);
    // The displayed values were computed without this parent and have to be brought up to date.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
    // Comes last, once the child is fully linked, because its onEnter may run code that looks at
    // the tree or removes the child again.
    if (running_) child->onEnter();
}

void Node::insertChild(Node* child, int localZOrder) {
    markChanged();
    child->localZOrder_ = localZOrder;
    // A reorder gets a new number too: setting the z-order a node already has moves it in front of
    // its siblings with the same z-order.
    child->orderOfArrival_ = nextOrderOfArrival();
    // Newest arrival: after every child of the same or a lower z-order.
    auto at = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                               [](int z, const Node* c) { return z < c->localZOrder_; });
    // With children at z-orders 0, 0 and 5, a new 0 goes in at index 2, just before the 5.
    // getChildByTag, visit and the life cycle all follow this order.
    children_.insert(at, child);
}

void Node::reorderChild(Node* child, int localZOrder) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) {
        log("Node::reorderChild: not a child");
        return;
    }
    // The pointer only changes place, so the reference count stays untouched and no exit or enter
    // runs.
    children_.erase(it);
    insertChild(child, localZOrder);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

// Exit and cleanup run while the child is still linked, so their callbacks can still reach the
// parent. Only then is it unlinked and its displayed colour and opacity reset to those of a node
// without a parent.
void Node::detachChild(Node* child, bool cleanup) {
    RefPtr<Node> keepAlive(child);  // the caller may be the child itself
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit or cleanup may already have removed it through a callback.
    auto it = std::find(children_.begin(), children_.end(), child);
    // Whoever removed it has also released the reference taken by addChild; going on would release
    // it twice.
    if (it == children_.end()) return;
    children_.erase(it);
    markChanged();
    child->parent_ = nullptr;
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(Color3B::white());
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        log("Node::removeChildByTag: no child with tag %d", tag);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    for (const RefPtr<Node>& child : snapshotChildren()) {
        // An earlier child's exit or cleanup may have removed this one or moved it to another
        // parent.
        if (child->parent_ == this) detachChild(child.get(), cleanup);
    }
}

// Looks at direct children only; of several with the same tag, the first in drawing order is
// returned.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

std::vector<RefPtr<Node>> Node::snapshotChildren() const {
    return {children_.begin(), children_.end()};
}

// --- life cycle -------------------------------------------------------------------------

void Node::onEnter() {
    RefPtr<Node> keepAlive(this);
    // Set before the children enter, so a child added by one of their callbacks enters through
    // addChild.
    running_ = true;
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
    for (const RefPtr<Node>& child : snapshotChildren()) {
        // A callback may have removed the child, taken this node off stage, or had the child
        // entered already through addChild. Each check covers one of these, so no child enters
        // twice or under a stopped parent.
        if (child->parent_ == this && running_ && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    RefPtr<Node> keepAlive(this);
    // Cleared first, so a child added by a callback during the exit does not enter.
    running_ = false;
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
    for (const RefPtr<Node>& child : snapshotChildren()) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

// Drops the actions and timers of the whole subtree. It detaches no child and leaves the running
// state alone; callers run onExit first where that is needed.
void Node::cleanup() {
    RefPtr<Node> keepAlive(this);
    stopAllActions();
    unscheduleAllSelectors();
    for (const RefPtr<Node>& child : snapshotChildren()) child->cleanup();
}

// --- transforms -------------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    const float radians = rotation_ * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Clockwise rotation with y up, scaled per axis, pivoting on the anchor.
    AffineTransform t{c * scaleX_, -s * scaleX_, s * scaleY_, c * scaleY_, 0.f, 0.f};
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = position_;
    // With the flag set, the position places the lower left corner of an unscaled, unrotated node
    // instead of its anchor.
    if (ignoreAnchorPointForPosition_) origin += anchor;
    // Chooses the translation that puts the anchor on origin after rotation and scaling. A 40 x 20
    // node at (100, 100), anchored at its centre (20, 10), gets (80, 90) unrotated; turned by 90
    // degrees it gets (90, 120).
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::parentToNodeTransform() const { return nodeToParentTransform().inverted(); }

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor goes on the left, so the node's own transform applies first and the root's
    // last, matching the order in which visit builds it.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

// Given in the parent's coordinates, from this node's content size alone; children that reach
// beyond it do not count.
Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyToRect({0.f, 0.f, contentSize_.width, contentSize_.height});
}

// --- drawing ----------------------------------------------------------------------------

void Node::draw(Renderer&, const AffineTransform&) {}

void Node::visit(Renderer& renderer, const AffineTransform& parentWorld) {
    if (!visible_) return;
    const AffineTransform world = parentWorld.concat(nodeToParentTransform());
    // A leaf needs no snapshot, which spares it the vector and the reference counting.
    if (children_.empty()) {
        draw(renderer, world);
        return;
    }
    // A snapshot: children added or removed meanwhile take effect in the next frame, and
    // nothing drawn here is destroyed under it. A child removed meanwhile is skipped.
    const std::vector<RefPtr<Node>> children = snapshotChildren();
    size_t i = 0;
    // Children with a negative z-order are drawn first and so lie behind this node. Orders -1, 0
    // and 3 draw as -1, the node itself, 0, 3; the second loop carries on from the same index.
    for (; i < children.size() && children[i]->localZOrder_ < 0; ++i) {
        if (children[i]->parent_ == this) children[i]->visit(renderer, world);
    }
    draw(renderer, world);
    for (; i < children.size(); ++i) {
        if (children[i]->parent_ == this) children[i]->visit(renderer, world);
    }
}

// --- actions ----------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    // Off stage, a first action starts out paused and waits for onEnter to resume the target.
    actionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }
// The action is found through its own original target, so this also stops one running on another
// node.
void Node::stopAction(Action* action) { actionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager().getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actionManager().getNumberOfRunningActionsInTarget(this); }

// --- scheduling -------------------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority) {
    // The callback holds a plain pointer to this node, which is why the destructor has to
    // unschedule everything.
    scheduler().scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::update(float) {}

// The member function pointer doubles as the timer's key, so unscheduling and querying take the
// same selector; schedule() uses a string key instead.
void Node::scheduleSelector(UpdateSelector selector, float interval, unsigned repeat, float delay) {
    scheduler().schedule([this, selector](float dt) { (this->*selector)(dt); }, this, selector, interval, repeat,
                         delay, !running_);
}

void Node::unscheduleSelector(UpdateSelector selector) { scheduler().unschedule(selector, this); }

bool Node::isSelectorScheduled(UpdateSelector selector) const { return scheduler().isScheduled(selector, this); }

void Node::schedule(TimerCallback callback, float interval, unsigned repeat, float delay, const std::string& key) {
    scheduler().schedule(std::move(callback), this, key, interval, repeat, delay, !running_);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }

void Node::unscheduleAllSelectors() { scheduler().unscheduleAllForTarget(this); }

}  // namespace engine
