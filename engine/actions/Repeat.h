#pragma once
// Repeat runs a finite action a number of times in a row; RepeatForever runs a timed action
// again and again until it is stopped. Time left over at the end of one run carries into
// the next.

#include "engine/base/Ref.h"
#include "engine/scene/Action.h"

namespace engine {

class Repeat : public ActionInterval {
public:
    // Null when `action` is null. A count of 0 does nothing and ends at once.
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    unsigned getTimes() const { return times_; }
    // Runs completed since the start.
    unsigned getCompletedRuns() const { return completed_; }

protected:
    Repeat(FiniteTimeAction* action, unsigned times);
    void advanceTo(double elapsed) override;

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned completed_ = 0;
};

// Not a finite action, so it cannot be a member of a Sequence, Spawn or Repeat; it ends
// only when stopped (or removed with its target's actions).
class RepeatForever : public Action {
public:
    // Null when `action` is null.
    static RepeatForever* create(ActionInterval* action);

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    // A run of zero duration runs once per step.
    void step(float dt) override;

    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    explicit RepeatForever(ActionInterval* action) : inner_(action) {}

private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
