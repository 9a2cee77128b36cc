#pragma once
// Work handed to the frame loop from any thread. The frame loop calls drain(dt) at the start
// of each frame; due tasks run there in posting order, without the queue's lock held.
// A task posted while a drain runs waits for the next drain. Tasks stay queued while no
// drain happens (for example while the animation is stopped).

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class FrameQueue {
public:
    using Task = std::function<void()>;

    static FrameQueue& shared();

    FrameQueue() = default;
    FrameQueue(const FrameQueue&) = delete;
    FrameQueue& operator=(const FrameQueue&) = delete;

    // Any thread: runs at the next drain.
    void post(Task task);
    // Any thread: runs at the first drain by which `seconds` of frame time have passed since
    // posting (frame time counted by the dt values handed to drain).
    void postDelayed(float seconds, Task task);
    // Frame-loop thread only: advances frame time by dt, then runs every due task.
    void drain(float dt);
    // Drops every queued task and resets the frame time (tests).
    void clear();

    size_t pendingCount() const;

private:
    struct Entry {
        double dueAt;  // frame time at which the task may run
        Task task;
    };

    std::vector<Entry> takeDueTasks(double now);

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;  // in posting order
    double frameTime_ = 0.0;
};

// Posts a task to the shared frame queue; callable from any thread.
void runOnFrameLoop(std::function<void()> task);

}  // namespace engine
