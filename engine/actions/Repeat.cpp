/*
 * Plays an inner action repeatedly by stopping it and starting it again on the same target. Repeat
 * turns its progress into elapsed seconds and works through all runs that fit, while RepeatForever
 * steps the inner action and looks at whether it is done. A callback inside a run may stop the
 * outer action, so both check target_ before they restart anything.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

#include "engine/actions/CompositeMembers.h"
#include "engine/base/Log.h"

namespace engine {

// --- Repeat ------------------------------------------------------------------------------

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(static_cast<float>(static_cast<double>(action->getDuration()) * times)),
      inner_(action),
      times_(times) {}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat: null action");
        return nullptr;
    }
    return autoreleased(new Repeat(action, times));
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

Repeat* Repeat::reverse() const {
    // The runs are alike, so reversing one and keeping the count reverses the whole.
    FiniteTimeAction* back = inner_->reverse();
    return back ? create(back, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    // After the last run advanceTo() has already stopped the inner action. Setting completed_ to
    // times_ keeps a second stop() from stopping it again and ends the loop in advanceTo().
    if (completed_ < times_) inner_->stop();
    completed_ = times_;
    ActionInterval::stop();
}

void Repeat::update(float t) { advanceTo(t * static_cast<double>(getDuration())); }

void Repeat::advanceTo(double elapsed) {
    const double run = inner_->getDuration();
    const double epsilon = detail::boundaryEpsilon(getDuration());
    while (completed_ < times_ && target_) {
        const double runStart = run * completed_;
        if (elapsed < runStart + run - epsilon) {
            // With runs of 2 s, an elapsed time of 5 s finishes two runs and gives the third (5 -
            // 4) / 2 = 0.5. The max covers a run that was ended up to epsilon early, where the
            // difference is slightly negative.
            inner_->update(static_cast<float>(std::max(0.0, elapsed - runStart) / run));
            return;
        }
        inner_->update(1.f);
        if (!target_) return;  // stopped by a callback of the run
        inner_->stop();
        if (++completed_ < times_) inner_->startWithTarget(target_);
    }
}

// --- RepeatForever -----------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        log("RepeatForever: null action");
        return nullptr;
    }
    return autoreleased(new RepeatForever(action));
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back ? create(back) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (target_) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    const double run = inner_->getDuration();
    inner_->step(dt);
    while (target_ && inner_->isDone()) {
        // Taken before the restart: 1.25 s elapsed in a 1 s run hands 0.25 s to the next.
        const double carry = inner_->getElapsed() - run;
        inner_->stop();
        inner_->startWithTarget(target_);
        // A run of no length uses up no time, so without this return the loop might not end.
        if (run <= kTimeEpsilon) return;
        inner_->step(static_cast<float>(std::max(0.0, carry)));
    }
}

}  // namespace engine
