/*
 * Runs per-frame callbacks and timers from two lists of entries, where removal only marks an entry
 * dead and additions made during a frame wait in two pending lists. This keeps the lists being
 * walked from changing size while callbacks run. Lookups search active and pending entries but
 * skip dead ones, so a callback's changes show at once. After the callbacks, update merges the
 * pending entries and then erases the dead ones.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Slack for clocks whose frame deltas add up to a hair under a whole interval.
constexpr double kIntervalSlack = 1e-6;
}  // namespace

struct Scheduler::Entry {
    // Not retained here: a reference is held only while the callback runs, so a target must be
    // unscheduled before it is destroyed.
    Ref* target = nullptr;
    TimerKey key;
    std::shared_ptr<const TimerCallback> callback;  // shared so a running one survives a reschedule
    int priority = 0;      // updates only
    double interval = 0.0;
    double delay = 0.0;
    unsigned repeat = kRepeatForever;
    double elapsed = 0.0;
    unsigned timesFired = 0;
    bool waitingForDelay = false;
    bool paused = false;
    bool dead = false;

    void configure(float newInterval, unsigned newRepeat, float newDelay) {
        interval = std::max(0.f, newInterval);
        repeat = newRepeat;
        delay = std::max(0.f, newDelay);
        waitingForDelay = delay > 0.0;
        elapsed = 0.0;
        timesFired = 0;
    }

    // Advances the timer by dt; returns the time to report when it fires, or a negative value.
    double advance(float dt) {
        // With interval 1, no delay and frames of 0.4 s, the third call reaches 1.2, reports 1.2
        // and keeps 0.2 for the next round.
        elapsed += dt;
        if (waitingForDelay) {
            if (elapsed + kIntervalSlack < delay) return -1.0;
            waitingForDelay = false;
            const double reported = elapsed;
            // Time past the delay counts towards the first interval: delay 2 and elapsed 2.3 leave
            // 0.3.
            elapsed = capRemainder(elapsed - delay);
            return reported;
        }
        if (elapsed + kIntervalSlack < interval) return -1.0;
        const double reported = elapsed;
        elapsed = interval > 0.0 ? capRemainder(elapsed - interval) : 0.0;
        return reported;
    }

    // A firing let through by the slack can leave a tiny negative remainder, which becomes 0.
    // After a long frame, whole missed intervals are dropped: interval 1 and elapsed 3.5 give a
    // remainder of 2.5, kept as 0.5.
    double capRemainder(double remainder) const {
        if (remainder < 0.0 || interval <= 0.0) return 0.0;
        return remainder < interval ? remainder : std::fmod(remainder, interval);
    }

    // Checked after timesFired is incremented, so repeat 0 ends after one firing and repeat 2
    // after three.
    bool exhausted() const { return repeat != kRepeatForever && timesFired > repeat; }
};

// Defined here, where Entry is complete, because the header only declares it and the unique_ptr
// lists must be able to delete it.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

template <class F>
void Scheduler::forEachEntry(F&& f) const {
    // The pending lists are included so that pausing or unscheduling inside a callback also
    // reaches entries added during this frame.
    for (const Entries* list : {&updates_, &timers_, &pendingUpdates_, &pendingTimers_}) {
        for (const auto& entry : *list) {
            if (!entry->dead) f(*entry);
        }
    }
}

Scheduler::Entry* Scheduler::findUpdate(const Ref* target) const {
    for (const Entries* list : {&updates_, &pendingUpdates_}) {
        for (const auto& entry : *list) {
            if (!entry->dead && entry->target == target) return entry.get();
        }
    }
    return nullptr;
}

Scheduler::Entry* Scheduler::findTimer(const TimerKey& key, const Ref* target) const {
    for (const Entries* list : {&timers_, &pendingTimers_}) {
        for (const auto& entry : *list) {
            if (!entry->dead && entry->target == target && entry->key == key) return entry.get();
        }
    }
    return nullptr;
}

void Scheduler::insertUpdate(std::unique_ptr<Entry> entry) {
    const int priority = entry->priority;
    // upper_bound lands after equal priorities, which keeps registration order: 0 inserted into 0,
    // 0, 5 goes to index 2.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const auto& e) { return p < e->priority; });
    updates_.insert(at, std::move(entry));
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, TimerCallback callback) {
    if (Entry* existing = findUpdate(target)) {
        // With the same priority only the callback changes: the entry keeps its place and its
        // paused state, whatever `paused` says.
        if (existing->priority == priority) {
            existing->callback = std::make_shared<const TimerCallback>(std::move(callback));
            return;
        }
        existing->dead = true;  // re-registered below at the new priority
    }
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->priority = priority;
    entry->paused = paused;
    entry->callback = std::make_shared<const TimerCallback>(std::move(callback));
    if (running_) {
        pendingUpdates_.push_back(std::move(entry));
    } else {
        removeDead();
        insertUpdate(std::move(entry));
    }
}

void Scheduler::unscheduleUpdate(Ref* target) {
    if (Entry* entry = findUpdate(target)) entry->dead = true;
}

bool Scheduler::isUpdateScheduled(const Ref* target) const { return findUpdate(target) != nullptr; }

void Scheduler::schedule(TimerCallback callback, Ref* target, const TimerKey& key, float interval,
                         unsigned repeat, float delay, bool paused) {
    // Elapsed time, the firing count, the delay and the paused state carry on unchanged, so
    // firings already made count against the new repeat.
    if (Entry* existing = findTimer(key, target)) {
        existing->callback = std::make_shared<const TimerCallback>(std::move(callback));
        existing->interval = std::max(0.f, interval);
        existing->repeat = repeat;
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->key = key;
    entry->callback = std::make_shared<const TimerCallback>(std::move(callback));
    entry->paused = paused;
    entry->configure(interval, repeat, delay);
    (running_ ? pendingTimers_ : timers_).push_back(std::move(entry));
}

void Scheduler::unschedule(const TimerKey& key, const Ref* target) {
    if (Entry* entry = findTimer(key, target)) entry->dead = true;
}

bool Scheduler::isScheduled(const TimerKey& key, const Ref* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    forEachEntry([target](Entry& e) {
        if (e.target == target) e.dead = true;
    });
}

void Scheduler::unscheduleAll() {
    forEachEntry([](Entry& e) { e.dead = true; });
    if (!running_) removeDead();
}

void Scheduler::pauseTarget(const Ref* target) {
    forEachEntry([target](Entry& e) {
        if (e.target == target) e.paused = true;
    });
}

void Scheduler::resumeTarget(const Ref* target) {
    forEachEntry([target](Entry& e) {
        if (e.target == target) e.paused = false;
    });
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    bool paused = false;
    forEachEntry([&](const Entry& e) {
        if (e.target == target && e.paused) paused = true;
    });
    return paused;
}

void Scheduler::update(float dt) {
    if (running_) return;  // a nested frame would run callbacks twice
    running_ = true;
    runUpdates(dt);
    runTimers(dt);
    running_ = false;
    // Merging comes first so that an entry both added and unscheduled during this frame is erased
    // too, since removeDead does not look at the pending lists.
    mergePending();
    removeDead();
}

void Scheduler::runUpdates(float dt) {
    for (size_t i = 0; i < updates_.size(); ++i) {
        // The reference stays valid through the callback because additions go to the pending lists
        // and nothing is erased while running_ is set.
        Entry& entry = *updates_[i];
        if (entry.dead || entry.paused) continue;
        RefPtr<Ref> keepAlive(entry.target);
        const auto callback = entry.callback;  // the entry may be rescheduled inside
        (*callback)(dt);
    }
}

void Scheduler::runTimers(float dt) {
    for (size_t i = 0; i < timers_.size(); ++i) {
        Entry& entry = *timers_[i];
        if (entry.dead || entry.paused) continue;
        const double reported = entry.advance(dt);
        if (reported < 0.0) continue;
        ++entry.timesFired;
        // Marked before the call so that a callback scheduling its own key again gets a fresh
        // entry instead of updating the finished one.
        if (entry.exhausted()) entry.dead = true;
        RefPtr<Ref> keepAlive(entry.target);
        const auto callback = entry.callback;
        (*callback)(static_cast<float>(reported));
    }
}

void Scheduler::mergePending() {
    Entries updates;
    updates.swap(pendingUpdates_);
    for (auto& entry : updates) insertUpdate(std::move(entry));
    for (auto& entry : pendingTimers_) timers_.push_back(std::move(entry));
    pendingTimers_.clear();
}

void Scheduler::removeDead() {
    auto isDead = [](const auto& e) { return e->dead; };
    std::erase_if(updates_, isDead);
    std::erase_if(timers_, isDead);
}

}  // namespace engine
