/*
 * Runs jobs one at a time, in the order submitted, on a thread that submit() starts when there is
 * none. The queue and the counters are guarded by mutex_; wake_ tells the thread of work or a
 * stop, and finished_ tells flush() of progress.
 */
#include "engine/base/Writer.h"

#include <cstdlib>
#include <exception>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

Writer& Writer::shared() {
    // Never destroyed: jobs may still be handed over while static objects are torn down.
    static Writer* writer = [] {
        auto* w = new Writer;
        std::atexit([] { Writer::shared().stop(); });
        return w;
    }();
    return *writer;
}

Writer::~Writer() { stop(); }

void Writer::stop() {
    if (isWriterThread()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex_);
    stopping_ = false;
    threadId_ = {};
    if (!jobs_.empty()) startLocked();  // handed over while the thread was ending
}

void Writer::startLocked() {
    // The caller holds mutex_ and run() begins by locking it, so threadId_ is set before the first
    // job can ask isWriterThread().
    thread_ = std::thread([this] { run(); });
    threadId_ = thread_.get_id();
}

std::future<bool> Writer::submit(Job job) {
    std::packaged_task<bool()> task([job = std::move(job)] {
        // A throwing job yields false, so a caller waiting on the future sees a failed write
        // rather than an exception.
        try {
            return job();
        } catch (const std::exception& e) {
            log("Writer: a write failed: %s", e.what());
        } catch (...) {
            log("Writer: a write failed");
        }
        return false;
    });
    std::future<bool> result = task.get_future();
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(task));
        ++queuedCount_;
        if (!thread_.joinable()) startLocked();
    }
    wake_.notify_one();
    return result;
}

void Writer::flush() {
    std::unique_lock lock(mutex_);
    if (std::this_thread::get_id() == threadId_) return;
    // Only jobs queued so far are awaited: with 5 queued and 3 finished, the wait ends at 5 even
    // if a sixth arrives.
    const std::uint64_t target = queuedCount_;
    finished_.wait(lock, [&] { return finishedCount_ >= target; });
}

bool Writer::isWriterThread() const {
    std::lock_guard lock(mutex_);
    return std::this_thread::get_id() == threadId_;
}

std::chrono::nanoseconds Writer::busyTime() const {
    std::lock_guard lock(mutex_);
    return busy_;
}

// Runs the queue to its end before it stops, so no handed-over write is dropped.
void Writer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;
        std::packaged_task<bool()> task = std::move(jobs_.front());
        jobs_.pop_front();
        // Unlocked while the job runs, so other threads can submit and the job itself can call the
        // writer.
        lock.unlock();
        const auto start = std::chrono::steady_clock::now();
        task();
        const auto spent = std::chrono::steady_clock::now() - start;
        lock.lock();
        busy_ += std::chrono::duration_cast<std::chrono::nanoseconds>(spent);
        ++finishedCount_;
        finished_.notify_all();
    }
}

}  // namespace engine
