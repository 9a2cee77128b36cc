#include "platform/gpg/SerialExecutor.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>

#include "platform/log/AndroidLog.h"

namespace gpg::detail {

struct SerialExecutor::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> tasks;
    bool stopping = false;

    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !tasks.empty(); });
            if (stopping) return;
            auto task = std::move(tasks.front());
            tasks.pop_front();
            lock.unlock();
            runGuarded(task);
            task = nullptr;  // the task's captures go before the next one starts
            lock.lock();
        }
    }

    static void runGuarded(const std::function<void()>& task) {
        try {
            task();
        } catch (const std::exception& e) {
            platform::logPrint(platform::LogPriority::Error, "GPG", "callback threw: %s", e.what());
        } catch (...) {
            platform::logWrite(platform::LogPriority::Error, "GPG", "callback threw");
        }
    }
};

SerialExecutor::SerialExecutor() : state_(std::make_shared<State>()) {
    thread_ = std::thread([state = state_] { state->run(); });
    threadId_ = thread_.get_id();
}

SerialExecutor::~SerialExecutor() { shutdown(); }

bool SerialExecutor::post(std::function<void()> task) {
    {
        std::lock_guard lock(state_->mutex);
        if (state_->stopping) return false;
        state_->tasks.push_back(std::move(task));
    }
    state_->wake.notify_one();
    return true;
}

void SerialExecutor::shutdown() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        dropped.swap(state_->tasks);
    }
    state_->wake.notify_all();
    dropped.clear();
    if (!thread_.joinable()) return;
    if (onThisThread())
        thread_.detach();  // the thread holds the state and ends after the current task
    else
        thread_.join();
}

bool SerialExecutor::onThisThread() const { return std::this_thread::get_id() == threadId_; }

}  // namespace gpg::detail
