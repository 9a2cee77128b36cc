/*
 * Turns frame deltas into progress. A timed action sums them in elapsed_, and step() passes the
 * sum through advanceTo() and progressAt() to update(); an instant action applies full progress in
 * its first step and is then done.
 */
#include "engine/scene/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() { target_ = nullptr; }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
}

bool ActionInterval::isDone() const { return elapsed_ >= getDuration() - kTimeEpsilon; }

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    advanceTo(elapsed_);
}

void ActionInterval::advanceTo(double elapsed) { update(progressAt(elapsed)); }

float ActionInterval::progressAt(double elapsed) const {
    const double duration = getDuration();
    // Also catches a zero duration before the division below, which would otherwise be 0 / 0 at
    // the start.
    if (elapsed >= duration - kTimeEpsilon) return 1.f;
    return static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0));
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    update(1.f);
    done_ = true;
}

}  // namespace engine
