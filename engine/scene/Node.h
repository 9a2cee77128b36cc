#pragma once
// The scene-graph node: a transform (position, anchor, size, scale, rotation), colour and
// opacity, an ordered list of retained children, and access to the Director's action
// manager and scheduler on its own behalf.
//
// Children are kept in a stable (z-order, order of arrival) order; reorderChild makes the
// child the newest arrival, so the child reordered last draws on top among equal z.
// Adding and removing children is safe during a visit, a touch dispatch, a timer or an
// action callback, also when a node removes itself or its parent.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class Renderer;

class Node;
using UpdateSelector = void (Node::*)(float);
using TimerCallback = std::function<void(float)>;

// A repeat count meaning "until unscheduled".
inline constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max() - 1;
// The tag of a node or action that has none.
inline constexpr int kInvalidTag = -1;

class Node : public Ref {
public:
    static Node* create();  // autoreleased
    virtual bool init();

    // --- geometry ---------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // Anchor in units of the content size: (0, 0) lower left, (1, 1) upper right.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    // When set, the position places the lower-left corner; scale and rotation still pivot
    // on the anchor. Layers and scenes set it.
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    // Zero and negative scales are allowed (a negative scale mirrors).
    virtual void setScale(float scale);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale; meaningful as "the" scale when both axes agree.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }

    // --- colour and opacity -----------------------------------------------------------
    // The displayed values are the own values, multiplied by the parent's displayed values
    // when the parent cascades.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- tree -------------------------------------------------------------------------
    void setLocalZOrder(int z);  // reorders within the parent when it has one
    int getLocalZOrder() const { return localZOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // The parent retains its children. Adding a child that already has a parent is refused.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    // Changes the child's z-order and makes it the newest arrival.
    virtual void reorderChild(Node* child, int localZOrder);

    // With cleanup the removed node's actions and timers stop (recursively).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    // The first child in child order with the tag, or null.
    Node* getChildByTag(int tag) const;
    // A free text name, empty until set; the node keeps a copy.
    void setNamed(const std::string& name) { name_ = name; }
    const std::string& getNamed() const { return name_; }
    // The first direct child in child order whose name equals `name` exactly, or null;
    // grandchildren are not searched.
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    // --- life cycle -------------------------------------------------------------------
    bool isRunning() const { return running_; }
    // Entering a running scene: resumes actions and timers, then the children enter.
    virtual void onEnter();
    // Leaving the running scene: pauses actions and timers, then the children exit.
    virtual void onExit();
    // Stops the node's actions and timers, then its children's.
    virtual void cleanup();

    // --- transforms -------------------------------------------------------------------
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    AffineTransform nodeToWorldTransform() const;
    // The inverse of nodeToWorldTransform; a singular transform maps everything to (0, 0).
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The content rectangle in the parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;

    // --- drawing ----------------------------------------------------------------------
    // Emits this node's own quads; `world` maps its content space to world points.
    virtual void draw(Renderer& renderer, const AffineTransform& world);
    // Draws the subtree: children with z < 0, then the node itself, then the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentWorld);

    // --- actions (forwarded to the Director's action manager) ---------------------------
    // Returns the action; it starts paused while the node is not running.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- scheduling (forwarded to the Director's scheduler) -----------------------------
    // Calls update(dt) every frame.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    // Timers: every `interval` seconds (0: every frame) after `delay`, 1 + `repeat` times
    // (kRepeatForever: until unscheduled). Scheduling the same member function or key
    // again keeps one timer and updates it.
    template <class T>
    void schedule(void (T::*selector)(float), float interval = 0.f, unsigned repeat = kRepeatForever,
                  float delay = 0.f) {
        scheduleSelector(static_cast<UpdateSelector>(selector), interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*selector)(float), float delay) {
        scheduleSelector(static_cast<UpdateSelector>(selector), 0.f, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*selector)(float)) {
        unscheduleSelector(static_cast<UpdateSelector>(selector));
    }
    template <class T>
    bool isScheduled(void (T::*selector)(float)) const {
        return isSelectorScheduled(static_cast<UpdateSelector>(selector));
    }

    void schedule(TimerCallback callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(TimerCallback callback, float interval, const std::string& key) {
        schedule(std::move(callback), interval, kRepeatForever, 0.f, key);
    }
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
        schedule(std::move(callback), 0.f, 0, delay, key);
    }
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;

    // Removes every timer of this node and its per-frame update.
    void unscheduleAllSelectors();

protected:
    Node();
    ~Node() override;

    // Marks the frame changed (FrameChange) unless the node is hidden.
    void markChanged() const;
    // The node and all its ancestors are visible.
    bool isShownInTree() const;
    // Stores the value and marks the frame changed when it differs.
    template <class T>
    void assign(T& field, const T& value) {
        if (field == value) return;
        field = value;
        markChanged();
    }

private:
    void scheduleSelector(UpdateSelector selector, float interval, unsigned repeat, float delay);
    void unscheduleSelector(UpdateSelector selector);
    bool isSelectorScheduled(UpdateSelector selector) const;

    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    void updateDisplayedOpacity(uint8_t parentOpacity);
    void updateDisplayedColor(const Color3B& parentColor);
    uint8_t parentDisplayedOpacity() const;
    Color3B parentDisplayedColor() const;
    std::vector<RefPtr<Node>> snapshotChildren() const;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;
    bool ignoreAnchorPointForPosition_ = false;
    bool visible_ = true;

    uint8_t opacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    Color3B color_;
    Color3B displayedColor_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // retained, sorted by (localZOrder_, orderOfArrival_)
    bool running_ = false;
};

}  // namespace engine
