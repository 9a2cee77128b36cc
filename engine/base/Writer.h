#pragma once
// The thread that makes the durable writes (settings store, save file, records): jobs run one
// at a time, in the order they were handed over, so a later write of a file never lands
// before an earlier one. The frame loop hands a job over and carries on; whoever depends on
// a write's success waits for that job's result.
//
// The shared writer starts its thread on the first job and is never destroyed; at process
// exit and at the library's unload it runs what is still queued and ends its thread. A writer made by a test
// runs what was handed to it before its destructor returns.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace engine {

class Writer {
public:
    // A job answers whether its write succeeded; a job that throws counts as failed.
    using Job = std::function<bool()>;

    static Writer& shared();

    Writer() = default;
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Queues the job behind every job handed over before; the future gives its result.
    std::future<bool> submit(Job job);
    // Returns once every job handed over before the call has run. On the writer's own thread
    // (from inside a job) it returns at once: everything before that job has run already.
    void flush();
    bool isWriterThread() const;
    // Runs what is queued, then ends the thread (process exit, the library's unload); a job
    // handed over later starts it again.
    void stop();

    // The time the thread has spent running jobs so far.
    std::chrono::nanoseconds busyTime() const;

private:
    void startLocked();
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;      // a job was queued, or the writer stops
    std::condition_variable finished_;  // a job has run
    std::deque<std::packaged_task<bool()>> jobs_;
    std::uint64_t queuedCount_ = 0;
    std::uint64_t finishedCount_ = 0;
    bool stopping_ = false;
    std::thread thread_;
    std::thread::id threadId_;
    std::chrono::nanoseconds busy_{0};
};

// A write handed to the writer. succeeded() waits until the writer has made it; a write that
// was never handed over reads as failed.
class PendingWrite {
public:
    PendingWrite() = default;
    explicit PendingWrite(std::future<bool> result) : result_(result.share()) {}
    bool succeeded() const { return result_.valid() && result_.get(); }

private:
    std::shared_future<bool> result_;
};

}  // namespace engine
