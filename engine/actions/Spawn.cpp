/*
 * Runs its members on one clock that starts for all of them together. advanceTo() gives each
 * unfinished member its own share of the elapsed time, and finished_ records which members have
 * been stopped, so that neither a later step nor stop() touches them again. The members are
 * updated in list order, so when two set the same property the later one wins.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/actions/CompositeMembers.h"
#include "engine/actions/Interval.h"
#include "engine/actions/Sequence.h"

namespace engine {

// finished_ takes its size from members_, as the parameter has been moved from by then, and so
// relies on members_ being declared first. Starting as true, it makes stop() before the first
// start leave the members alone.
Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> members)
    : ActionInterval(0.f), members_(std::move(members)), finished_(members_.size(), true) {
    float longest = 0.f;
    for (const auto& member : members_) longest = std::max(longest, member->getDuration());
    setDuration(longest);
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Spawn(detail::retainMembers(actions, "Spawn")));
}

Spawn* Spawn::clone() const { return autoreleased(new Spawn(detail::cloneMembers(members_))); }

Spawn* Spawn::reverse() const {
    std::vector<RefPtr<FiniteTimeAction>> reversed;
    for (const auto& member : members_) {
        FiniteTimeAction* back = member->reverse();
        if (!back) return nullptr;
        // With members of 1 s and 3 s, the short one ended 2 s before the whole, so its reverse
        // waits 2 s first.
        const float lead = getDuration() - member->getDuration();
        if (lead > 0.f) back = Sequence::create(DelayTime::create(lead), back);
        reversed.emplace_back(back);
    }
    return autoreleased(new Spawn(std::move(reversed)));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), false);
    for (const auto& member : members_) member->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < members_.size(); ++i) {
        if (!finished_[i]) members_[i]->stop();
        finished_[i] = true;
    }
    ActionInterval::stop();
}

void Spawn::update(float t) { advanceTo(t * static_cast<double>(getDuration())); }

void Spawn::advanceTo(double elapsed) {
    const double epsilon = detail::boundaryEpsilon(getDuration());
    for (size_t i = 0; i < members_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* member = members_[i].get();
        const double duration = member->getDuration();
        if (elapsed < duration - epsilon) {
            // After 1 s, a 2 s member gets 0.5 and a 4 s member 0.25. A member of no duration goes
            // to the branch below, so nothing is divided by zero.
            member->update(static_cast<float>(std::max(0.0, elapsed) / duration));
            continue;
        }
        member->update(1.f);
        if (!target_) return;  // stopped by a callback; stop() ended the members
        member->stop();
        finished_[i] = true;
    }
}

}  // namespace engine
