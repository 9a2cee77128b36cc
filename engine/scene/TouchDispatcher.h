#pragma once
// Hands touches to registered handlers.
//
// Targeted handlers take one touch at a time. They are asked in ascending priority, and
// among equal priority the one registered most recently first. A handler whose
// onTouchBegan returns true claims the touch and then receives its moved, ended and
// cancelled phases; a claiming handler that swallows hides the touch from every handler
// after it. Standard handlers then receive every phase of the touches left over.
// There is no hit test here: handlers decide for themselves.
//
// Handlers added or removed during a dispatch take effect after it; handlers are retained
// while registered and while their callback runs.

#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch;
class View;

class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;

    // Targeted handlers.
    virtual bool onTouchBegan(Touch* touch) { return false; }
    virtual void onTouchMoved(Touch* touch) {}
    virtual void onTouchEnded(Touch* touch) {}
    virtual void onTouchCancelled(Touch* touch) {}

    // Standard handlers.
    virtual void onTouchesBegan(const std::vector<Touch*>& touches) {}
    virtual void onTouchesMoved(const std::vector<Touch*>& touches) {}
    virtual void onTouchesEnded(const std::vector<Touch*>& touches) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches) {}

    // The reference-counted object that owns this handler (usually the handler itself).
    virtual Ref* touchDelegateOwner() = 0;
};

class TouchDispatcher {
public:
    explicit TouchDispatcher(const View& view);
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Registering a handler that is already registered changes its settings.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    // Drops every handler and every active touch (tests, director reset).
    void clear();
    bool isRegistered(const TouchDelegate* delegate) const;

    // Entry points of the host and the platform glue: window pixels, y down.
    void handleTouchesBegin(const int* ids, const float* xs, const float* ys, int count);
    void handleTouchesMove(const int* ids, const float* xs, const float* ys, int count);
    void handleTouchesEnd(const int* ids, const float* xs, const float* ys, int count);
    void handleTouchesCancel(const int* ids, const float* xs, const float* ys, int count);

    // The same in design points (y up).
    struct Point {
        int id;
        Vec2 location;
    };
    void touchesBegan(const std::vector<Point>& points);
    void touchesMoved(const std::vector<Point>& points);
    void touchesEnded(const std::vector<Point>& points);
    void touchesCancelled(const std::vector<Point>& points);

    size_t activeTouchCount() const { return touches_.size(); }

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler;
    using HandlerList = std::vector<std::shared_ptr<Handler>>;

    std::vector<Point> toDesign(const int* ids, const float* xs, const float* ys, int count) const;
    std::vector<RefPtr<Touch>> beginTouches(const std::vector<Point>& points);
    std::vector<RefPtr<Touch>> updateTouches(const std::vector<Point>& points);
    void dispatch(Phase phase, std::vector<Touch*> touches);
    void dispatchTargeted(const HandlerList& handlers, Phase phase, std::vector<Touch*>& touches);
    void dispatchStandard(const HandlerList& handlers, Phase phase, const std::vector<Touch*>& touches);
    void forgetTouches(const std::vector<RefPtr<Touch>>& touches);
    void insert(HandlerList& list, std::shared_ptr<Handler> handler);
    void removeFrom(HandlerList& list, const TouchDelegate* delegate);

    const View& view_;
    HandlerList targeted_;  // in asking order
    HandlerList standard_;
    std::vector<RefPtr<Touch>> touches_;  // active touches
};

}  // namespace engine
