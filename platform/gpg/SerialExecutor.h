#pragma once
// One thread of the layer that runs posted tasks in order.

#include <functional>
#include <memory>
#include <thread>

namespace gpg::detail {

class SerialExecutor {
public:
    SerialExecutor();
    ~SerialExecutor();
    SerialExecutor(const SerialExecutor&) = delete;
    SerialExecutor& operator=(const SerialExecutor&) = delete;

    // False once shut down; the task is then dropped.
    bool post(std::function<void()> task);
    // Drops tasks not yet started and waits for the one running. Called from a task on this
    // executor, it returns at once; the thread ends when that task returns.
    void shutdown();
    bool onThisThread() const;

private:
    struct State;
    std::shared_ptr<State> state_;
    std::thread thread_;
    std::thread::id threadId_;
};

}  // namespace gpg::detail
