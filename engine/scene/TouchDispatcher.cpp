/*
 * Turns platform touch arrays into Touch objects and passes each phase to the registered handlers.
 * The arrays become design points, the points are matched by id with the active touches, and the
 * resulting batch goes to the targeted handlers; what they do not swallow goes on to the standard
 * ones. Ended and cancelled touches stay active during their dispatch and are forgotten after it.
 * Claims live in the handler records, which the registered lists and the dispatch snapshots share,
 * so a claim made in one phase is found in the next.
 */
#include "engine/scene/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/FrameChange.h"
#include "engine/base/Log.h"
#include "engine/scene/Touch.h"
#include "engine/scene/View.h"

namespace engine {

struct TouchDispatcher::Handler {
    TouchDelegate* delegate = nullptr;
    RefPtr<Ref> owner;  // keeps the delegate alive while registered or being called
    int priority = 0;
    bool swallows = false;
    // Raw pointers without a reference of their own: touches_ keeps the objects alive, and
    // forgetTouches removes the claim before it drops the touch.
    std::vector<Touch*> claimed;  // targeted handlers: the touches they claimed

    bool claims(const Touch* touch) const {
        return std::find(claimed.begin(), claimed.end(), touch) != claimed.end();
    }
    void unclaim(const Touch* touch) { std::erase(claimed, touch); }
};

TouchDispatcher::TouchDispatcher(const View& view) : view_(view) {}
TouchDispatcher::~TouchDispatcher() = default;

// Before the first handler of the same or a higher priority: among equals the newest is first.
void TouchDispatcher::insert(HandlerList& list, std::shared_ptr<Handler> handler) {
    const int priority = handler->priority;
    // With priorities 0, 5, 5, 10 in the list, a new 5 goes in at index 1, ahead of both equals.
    auto at = std::find_if(list.begin(), list.end(), [priority](const auto& h) { return h->priority >= priority; });
    list.insert(at, std::move(handler));
}

void TouchDispatcher::removeFrom(HandlerList& list, const TouchDelegate* delegate) {
    std::erase_if(list, [delegate](const auto& h) { return h->delegate == delegate; });
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate) return;
    // Registering again in the middle of a touch must not cost the handler its moved and ended
    // phases, so its claims are copied before removeDelegate drops the old record.
    std::vector<Touch*> claimed;
    for (const auto& h : targeted_) {
        if (h->delegate == delegate) claimed = h->claimed;
    }
    removeDelegate(delegate);
    // A new record, not an edit of the old one: a dispatch that is under way holds the old record
    // and finishes with the old priority and swallow setting.
    auto handler = std::make_shared<Handler>();
    handler->delegate = delegate;
    handler->owner = delegate->touchDelegateOwner();
    handler->priority = priority;
    handler->swallows = swallowsTouches;
    handler->claimed = std::move(claimed);
    insert(targeted_, std::move(handler));
}

// A delegate sits in at most one list, once: the removal covers both, and claims from an earlier
// targeted registration go with it.
void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
    if (!delegate) return;
    removeDelegate(delegate);
    auto handler = std::make_shared<Handler>();
    handler->delegate = delegate;
    handler->owner = delegate->touchDelegateOwner();
    handler->priority = priority;
    insert(standard_, std::move(handler));
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    removeFrom(targeted_, delegate);
    removeFrom(standard_, delegate);
}

void TouchDispatcher::removeAllDelegates() {
    targeted_.clear();
    standard_.clear();
}

void TouchDispatcher::clear() {
    removeAllDelegates();
    // Later moves and ends of fingers still down find no active touch and are skipped by
    // updateTouches.
    touches_.clear();
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
    auto matches = [delegate](const auto& h) { return h->delegate == delegate; };
    return std::any_of(targeted_.begin(), targeted_.end(), matches) ||
           std::any_of(standard_.begin(), standard_.end(), matches);
}

std::vector<TouchDispatcher::Point> TouchDispatcher::toDesign(const int* ids, const float* xs,
                                                              const float* ys, int count) const {
    std::vector<Point> points;
    // Tested before the cast below, which would turn a negative count into a huge size. The empty
    // result ends in dispatch, which returns at once.
    if (!ids || !xs || !ys || count <= 0) return points;
    points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) points.push_back({ids[i], view_.windowToDesign(xs[i], ys[i])});
    return points;
}

void TouchDispatcher::handleTouchesBegin(const int* ids, const float* xs, const float* ys, int count) {
    FrameChange::mark();
    touchesBegan(toDesign(ids, xs, ys, count));
}
void TouchDispatcher::handleTouchesMove(const int* ids, const float* xs, const float* ys, int count) {
    FrameChange::mark();
    touchesMoved(toDesign(ids, xs, ys, count));
}
void TouchDispatcher::handleTouchesEnd(const int* ids, const float* xs, const float* ys, int count) {
    FrameChange::mark();
    touchesEnded(toDesign(ids, xs, ys, count));
}
void TouchDispatcher::handleTouchesCancel(const int* ids, const float* xs, const float* ys, int count) {
    FrameChange::mark();
    touchesCancelled(toDesign(ids, xs, ys, count));
}

std::vector<RefPtr<Touch>> TouchDispatcher::beginTouches(const std::vector<Point>& points) {
    std::vector<RefPtr<Touch>> began;
    for (const Point& p : points) {
        // touches_ grows inside this loop, so an id repeated within one batch is caught as well:
        // ids 3, 3 begin one touch.
        const bool active = std::any_of(touches_.begin(), touches_.end(),
                                        [&](const auto& t) { return t->getId() == p.id; });
        if (active) {
            log("touch %d began twice; ignored", p.id);
            continue;
        }
        auto* touch = new Touch(p.id, p.location);
        RefPtr<Touch> held(touch);
        touch->release();  // the RefPtr holds the only reference
        touches_.push_back(held);
        began.push_back(held);
    }
    return began;
}

// The active touches the points refer to, moved to their new locations; unknown ids are skipped.
std::vector<RefPtr<Touch>> TouchDispatcher::updateTouches(const std::vector<Point>& points) {
    // Ended and cancelled points come through here too, so a touch already has its final location
    // when those callbacks read it.
    std::vector<RefPtr<Touch>> found;
    for (const Point& p : points) {
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const auto& t) { return t->getId() == p.id; });
        if (it == touches_.end()) continue;
        (*it)->moveTo(p.location);
        found.push_back(*it);
    }
    return found;
}

void TouchDispatcher::forgetTouches(const std::vector<RefPtr<Touch>>& touches) {
    for (const auto& touch : touches) {
        // A claim can survive the end phase if the handler was not reached, say because an earlier
        // one registered again as swallowing. Left behind, it would point to a deleted touch, and
        // a new Touch at the same address would seem claimed.
        for (const auto& h : targeted_) h->unclaim(touch.get());
        std::erase_if(touches_, [&](const auto& t) { return t.get() == touch.get(); });
    }
}

// The pointers are valid only as long as something holds the references, so callers keep the
// RefPtr vector until the dispatch is over.
static std::vector<Touch*> rawTouches(const std::vector<RefPtr<Touch>>& touches) {
    std::vector<Touch*> raw;
    raw.reserve(touches.size());
    for (const auto& t : touches) raw.push_back(t.get());
    return raw;
}

void TouchDispatcher::touchesBegan(const std::vector<Point>& points) {
    const auto touches = beginTouches(points);
    dispatch(Phase::Began, rawTouches(touches));
}

void TouchDispatcher::touchesMoved(const std::vector<Point>& points) {
    const auto touches = updateTouches(points);
    dispatch(Phase::Moved, rawTouches(touches));
}

void TouchDispatcher::touchesEnded(const std::vector<Point>& points) {
    const auto touches = updateTouches(points);
    dispatch(Phase::Ended, rawTouches(touches));
    // Must follow the dispatch: dispatchTargeted finds the receivers of the end phase by their
    // claims, which this erases.
    forgetTouches(touches);
}

void TouchDispatcher::touchesCancelled(const std::vector<Point>& points) {
    const auto touches = updateTouches(points);
    dispatch(Phase::Cancelled, rawTouches(touches));
    forgetTouches(touches);
}

// The batch is taken by value because dispatchTargeted cuts it down to the touches that the
// standard handlers may see.
void TouchDispatcher::dispatch(Phase phase, std::vector<Touch*> touches) {
    if (touches.empty()) return;
    // Snapshots: changes made by the handlers take effect after this dispatch.
    const HandlerList targeted = targeted_;
    const HandlerList standard = standard_;
    dispatchTargeted(targeted, phase, touches);
    if (!touches.empty()) dispatchStandard(standard, phase, touches);
}

void TouchDispatcher::dispatchTargeted(const HandlerList& handlers, Phase phase, std::vector<Touch*>& touches) {
    std::vector<Touch*> leftOver;
    for (Touch* touch : touches) {
        bool swallowed = false;
        for (const auto& h : handlers) {
            bool claimed = false;
            // A claim alone does not stop the search. If priority 0 claims without swallowing and
            // priority 5 claims and swallows, both follow the touch, while priority 10 and the
            // standard handlers are not told of it.
            if (phase == Phase::Began) {
                claimed = h->delegate->onTouchBegan(touch);
                if (claimed) h->claimed.push_back(touch);
            } else if (h->claims(touch)) {
                claimed = true;
                if (phase == Phase::Moved) {
                    h->delegate->onTouchMoved(touch);
                } else {
                    // Dropped before the callback, so a handler that registers itself again from
                    // inside it carries over no claim on the finished touch.
                    h->unclaim(touch);
                    if (phase == Phase::Ended) h->delegate->onTouchEnded(touch);
                    else h->delegate->onTouchCancelled(touch);
                }
            }
            if (claimed && h->swallows) {
                swallowed = true;
                break;
            }
        }
        if (!swallowed) leftOver.push_back(touch);
    }
    touches.swap(leftOver);
}

// Each handler gets the whole batch in one call, where targeted handlers get one call per touch.
// The batch is not empty, as dispatch checks that first.
void TouchDispatcher::dispatchStandard(const HandlerList& handlers, Phase phase, const std::vector<Touch*>& touches) {
    for (const auto& h : handlers) {
        switch (phase) {
            case Phase::Began: h->delegate->onTouchesBegan(touches); break;
            case Phase::Moved: h->delegate->onTouchesMoved(touches); break;
            case Phase::Ended: h->delegate->onTouchesEnded(touches); break;
            case Phase::Cancelled: h->delegate->onTouchesCancelled(touches); break;
        }
    }
}

}  // namespace engine
