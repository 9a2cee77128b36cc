#pragma once
// Actions change a node's properties over time. The ActionManager steps every running action
// once per frame with the frame's delta.
//
// Timing contract (the clock is the sum of frame deltas):
// - An action is started (startWithTarget) at its first step, so it reads the target's state
//   as it is then, not when runAction was called.
// - The first step counts its delta: an action run before a frame whose clock ends at c
//   reaches progress (c - c0) / duration, with c0 the clock at which it was run. A 0.15 s
//   action run before the first of a series of 1/60 s frames ends in the 9th frame. An
//   action run by a callback during the action update first steps in the next frame.
// - A timed action whose elapsed time is within kTimeEpsilon of its duration is complete;
//   this absorbs the rounding of summed float deltas.

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    // Elapsed times this close to a boundary count as having reached it.
    static constexpr double kTimeEpsilon = 1e-5;

    // An autoreleased copy that has not been started.
    virtual Action* clone() const = 0;
    // An autoreleased action that undoes this one, or nullptr when there is none.
    virtual Action* reverse() const { return nullptr; }

    virtual void startWithTarget(Node* target);
    // Ends the action where it is; it forgets its target. Composite actions stop their
    // running members, and an action stopped from a callback during its own update does
    // nothing more in that update.
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Advances by dt seconds (the manager calls this once per frame).
    virtual void step(float dt) {}
    // Applies progress t in [0, 1].
    virtual void update(float t) {}

    // The node the action changes (nullptr when not running).
    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    // The node the action was started on; unlike the target it is kept after stop().
    Node* getOriginalTarget() const { return originalTarget_; }
    void setOriginalTarget(Node* target) { originalTarget_ = target; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

private:
    int tag_ = -1;  // no tag (kInvalidTag)
};

// An action with a known, finite duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration > 0.f ? duration : 0.f; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    FiniteTimeAction() = default;

private:
    float duration_ = 0.f;
};

// A timed action: progress is elapsed / duration, clamped to [0, 1].
class ActionInterval : public FiniteTimeAction {
public:
    double getElapsed() const { return elapsed_; }

    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

protected:
    explicit ActionInterval(float duration) { setDuration(duration); }

    // Called by step with the elapsed time so far; applies progress elapsed / duration.
    // Composite actions override it to work in seconds rather than in rounded fractions.
    virtual void advanceTo(double elapsed);
    // The progress fraction for an elapsed time, exactly 1 at (or within kTimeEpsilon of)
    // the end and for zero durations.
    float progressAt(double elapsed) const;

private:
    double elapsed_ = 0.0;
};

// An action that completes in the frame in which it starts.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }

protected:
    ActionInstant() = default;

private:
    bool done_ = false;
};

// Hands a newly made object to the autorelease pool and returns it; used by the factories.
template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

}  // namespace engine
