#include "engine/base/FrameQueue.h"

#include <cmath>

namespace engine {

FrameQueue& FrameQueue::shared() {
    static FrameQueue queue;
    return queue;
}

void FrameQueue::post(Task task) { postDelayed(0.0f, std::move(task)); }

void FrameQueue::postDelayed(float seconds, Task task) {
    if (!task) return;
    // A NaN or negative delay means "as soon as possible".
    const double delay = (std::isfinite(seconds) && seconds > 0.0f) ? seconds : 0.0;
    std::lock_guard lock(mutex_);
    entries_.push_back({frameTime_ + delay, std::move(task)});
}

std::vector<FrameQueue::Entry> FrameQueue::takeDueTasks(double now) {
    std::vector<Entry> due;
    std::vector<Entry> waiting;
    for (Entry& e : entries_) {
        // A small tolerance so that a 0.2 s delay is met after twelve 1/60 s frames despite
        // the rounding of float frame deltas.
        (e.dueAt <= now + 1e-6 ? due : waiting).push_back(std::move(e));
    }
    entries_ = std::move(waiting);
    return due;
}

void FrameQueue::drain(float dt) {
    std::vector<Entry> due;
    {
        std::lock_guard lock(mutex_);
        if (std::isfinite(dt) && dt > 0.0f) frameTime_ += dt;
        due = takeDueTasks(frameTime_);
    }
    for (Entry& e : due) e.task();
}

void FrameQueue::clear() {
    std::vector<Entry> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(entries_);
        frameTime_ = 0.0;
    }
    // Tasks are destroyed outside the lock: their captures may post again.
}

size_t FrameQueue::pendingCount() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

void runOnFrameLoop(std::function<void()> task) { FrameQueue::shared().post(std::move(task)); }

}  // namespace engine
