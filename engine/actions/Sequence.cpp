/*
 * Plays its members along one timeline: the constructor turns durations into start times, and
 * advanceTo() finishes each member that elapsed time has passed and updates the one it falls in.
 * The position is kept between steps, so elapsed time is expected to grow until the next start. A
 * member is started only when its turn comes, and so sees the target as the previous member left
 * it.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/actions/CompositeMembers.h"

namespace engine {

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> members)
    : ActionInterval(0.f), members_(std::move(members)) {
    // Durations of 1, 0 and 2 give starts 0, 1 and 1 and a total of 3. The sum is kept in double
    // and narrowed once, at the end.
    double start = 0.0;
    for (const auto& member : members_) {
        starts_.push_back(start);
        start += member->getDuration();
    }
    setDuration(static_cast<float>(start));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Sequence(detail::retainMembers(actions, "Sequence")));
}

Sequence* Sequence::clone() const { return autoreleased(new Sequence(detail::cloneMembers(members_))); }

Sequence* Sequence::reverse() const {
    std::vector<RefPtr<FiniteTimeAction>> reversed;
    for (auto it = members_.rbegin(); it != members_.rend(); ++it) {
        FiniteTimeAction* member = (*it)->reverse();
        if (!member) return nullptr;
        reversed.emplace_back(member);
    }
    return autoreleased(new Sequence(std::move(reversed)));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only the current member can be running: earlier ones are stopped and later ones not yet
    // started.
    if (current_ < members_.size() && currentStarted_) members_[current_]->stop();
    current_ = members_.size();
    ActionInterval::stop();
}

void Sequence::update(float t) { advanceTo(t * static_cast<double>(getDuration())); }

void Sequence::advanceTo(double elapsed) {
    const double epsilon = detail::boundaryEpsilon(getDuration());
    while (current_ < members_.size() && target_) {
        FiniteTimeAction* member = members_[current_].get();
        if (!currentStarted_) {
            // Set before the call, so that a stop() made while the member starts reaches it too.
            currentStarted_ = true;
            member->startWithTarget(target_);
        }
        const double start = starts_[current_];
        const double duration = member->getDuration();
        if (elapsed < start + duration - epsilon) {
            member->update(static_cast<float>(std::max(0.0, elapsed - start) / duration));
            return;
        }
        // Brings the member to its exact end value even when the step went past it.
        member->update(1.f);
        if (!target_) return;  // stopped by a callback of the member
        member->stop();
        ++current_;
        currentStarted_ = false;
    }
}

}  // namespace engine
