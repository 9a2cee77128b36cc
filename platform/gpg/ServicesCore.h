#pragma once
// The working part of a services object, shared by the object, its managers and the tasks on
// the layer's two threads: "callbacks" runs every caller-supplied callback in order, "worker"
// plays the remote side (fetches with their latency, saving progress). Tasks hold the core
// alive; stop() ends both threads.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gpg/Achievement.h"
#include "platform/gpg/SerialExecutor.h"
#include "platform/gpg/Types.h"

namespace gpg {

struct FetchAllResponse {
    ResponseStatus status = ResponseStatus::ERROR_INTERNAL;
    std::vector<Achievement> data;
};
using FetchAllCallback = std::function<void(const FetchAllResponse&)>;

namespace detail {

struct ServicesCallbacks {
    OnLogCallback onLog;
    LogLevel logLevel = LogLevel::INFO;
    OnAuthActionStartedCallback onStarted;
    OnAuthActionFinishedCallback onFinished;
};

class ServicesCore : public std::enable_shared_from_this<ServicesCore> {
public:
    explicit ServicesCore(ServicesCallbacks callbacks);

    // Starts the silent sign-in.
    void start();
    // Drops callbacks not yet run, waits for one running (unless called from it), stops the
    // worker and saves progress. Idempotent.
    void stop();

    bool authorized() const { return authorized_; }
    void startSignIn();
    // False when no sign-in was waiting.
    bool finishSignIn(AuthStatus status);
    void signOut();

    void increment(const std::string& id, uint32_t steps);
    void submitScore(const std::string& id, uint64_t score);
    void showAllAchievements();
    void fetchAll(FetchAllCallback callback);
    FetchAllResponse fetchAllBlocking(Timeout timeout);

    void log(LogLevel level, const std::string& message) const;

private:
    FetchAllResponse answerFetch();
    void postCallback(std::function<void()> task);
    void saveLater();

    const ServicesCallbacks callbacks_;
    std::atomic<bool> authorized_{false};
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool signInPending_ = false;
    bool stopping_ = false;
    detail::SerialExecutor callbackThread_;
    detail::SerialExecutor worker_;
};

}  // namespace detail
}  // namespace gpg
