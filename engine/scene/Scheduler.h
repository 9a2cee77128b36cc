#pragma once
// Per-frame updates and timers, run by the frame loop under a clock the caller advances.
//
// Per-frame updates run in ascending priority, then in order of registration. A timer
// fires every `interval` seconds (0: every frame), the first time after `delay`, 1 + repeat
// times (kRepeatForever: until unscheduled). An interval timer fires at most once per frame
// and keeps the time left over after a firing, capped below one interval, so a 1 s timer
// stays in step with the clock. A target's timer is identified by a member function or a
// string key; scheduling it again keeps one timer and updates it. Scheduling and
// unscheduling are safe from inside any callback; entries added during an update run from
// the next frame. Paused targets are skipped. Targets are retained while called.

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Scheduler {
public:
    using TimerKey = std::variant<UpdateSelector, std::string>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void scheduleUpdate(Ref* target, int priority, bool paused, TimerCallback callback);
    void unscheduleUpdate(Ref* target);
    bool isUpdateScheduled(const Ref* target) const;

    void schedule(TimerCallback callback, Ref* target, const TimerKey& key, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(const TimerKey& key, const Ref* target);
    bool isScheduled(const TimerKey& key, const Ref* target) const;

    // Timers and the per-frame update of the target.
    void unscheduleAllForTarget(const Ref* target);
    void unscheduleAll();

    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Per-frame updates, then timers.
    void update(float dt);

private:
    struct Entry;
    using Entries = std::vector<std::unique_ptr<Entry>>;

    Entry* findUpdate(const Ref* target) const;
    Entry* findTimer(const TimerKey& key, const Ref* target) const;
    void insertUpdate(std::unique_ptr<Entry> entry);
    void runUpdates(float dt);
    void runTimers(float dt);
    void mergePending();
    void removeDead();
    template <class F>
    void forEachEntry(F&& f) const;

    Entries updates_;         // sorted by priority, then registration
    Entries timers_;          // in registration order
    Entries pendingUpdates_;  // added while an update runs
    Entries pendingTimers_;
    bool running_ = false;
};

}  // namespace engine
