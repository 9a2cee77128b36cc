#include "platform/gpg/ServicesCore.h"

#include <future>

#include "platform/gpg/ProgressStore.h"
#include "platform/gpg/TestingControl.h"

namespace gpg::detail {

ServicesCore::ServicesCore(ServicesCallbacks callbacks) : callbacks_(std::move(callbacks)) {}

void ServicesCore::log(LogLevel level, const std::string& message) const {
    if (callbacks_.onLog && static_cast<int>(level) >= static_cast<int>(callbacks_.logLevel))
        callbacks_.onLog(level, message);
}

void ServicesCore::postCallback(std::function<void()> task) {
    callbackThread_.post([self = shared_from_this(), task = std::move(task)] { task(); });
}

void ServicesCore::start() { startSignIn(); }

void ServicesCore::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
        signInPending_ = false;
    }
    stopped_.notify_all();
    worker_.shutdown();
    callbackThread_.shutdown();
    ProgressStore::instance().saveIfDirty();
}

void ServicesCore::startSignIn() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || signInPending_ || authorized_) return;
        signInPending_ = true;
    }
    log(LogLevel::VERBOSE, "sign-in started");
    if (callbacks_.onStarted) postCallback([cb = callbacks_.onStarted] { cb(AuthOperation::SIGN_IN); });
    if (!testing::Control::ManualSignIn()) finishSignIn(AuthStatus::VALID);
}

bool ServicesCore::finishSignIn(AuthStatus status) {
    {
        std::lock_guard lock(mutex_);
        if (!signInPending_) return false;
        signInPending_ = false;
        authorized_ = status == AuthStatus::VALID;
    }
    log(LogLevel::INFO, "sign-in finished with status " + std::to_string(static_cast<int>(status)));
    if (callbacks_.onFinished)
        postCallback([cb = callbacks_.onFinished, status] { cb(AuthOperation::SIGN_IN, status); });
    return true;
}

void ServicesCore::signOut() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        signInPending_ = false;
        authorized_ = false;
    }
    log(LogLevel::INFO, "signed out");
    if (callbacks_.onStarted) postCallback([cb = callbacks_.onStarted] { cb(AuthOperation::SIGN_OUT); });
    if (callbacks_.onFinished)
        postCallback([cb = callbacks_.onFinished] { cb(AuthOperation::SIGN_OUT, AuthStatus::VALID); });
}

void ServicesCore::saveLater() {
    worker_.post([self = shared_from_this()] { ProgressStore::instance().saveIfDirty(); });
}

void ServicesCore::increment(const std::string& id, uint32_t steps) {
    if (!authorized_) return log(LogLevel::WARNING, "increment of " + id + " refused: not signed in");
    testing::Control::Record(testing::Increment{id, steps});
    ProgressStore::instance().increment(id, steps);
    saveLater();
}

void ServicesCore::submitScore(const std::string& id, uint64_t score) {
    if (!authorized_) return log(LogLevel::WARNING, "score for " + id + " refused: not signed in");
    testing::Control::Record(testing::Submission{id, score});
    ProgressStore::instance().submitScore(id, score);
    saveLater();
}

void ServicesCore::showAllAchievements() {
    if (!authorized_) return log(LogLevel::WARNING, "achievements screen refused: not signed in");
    testing::Control::RecordAchievementScreen();
    log(LogLevel::INFO, "achievements screen shown");
}

// Runs on the worker: waits out the configured latency unless the services stop first.
FetchAllResponse ServicesCore::answerFetch() {
    const Timeout latency = testing::Control::FetchLatency();
    {
        std::unique_lock lock(mutex_);
        if (stopped_.wait_for(lock, latency, [this] { return stopping_; })) return {};
    }
    if (!authorized_) return {ResponseStatus::ERROR_NOT_AUTHORIZED, {}};
    return {ResponseStatus::VALID, ProgressStore::instance().achievements()};
}

void ServicesCore::fetchAll(FetchAllCallback callback) {
    worker_.post([self = shared_from_this(), callback = std::move(callback)]() mutable {
        FetchAllResponse response = self->answerFetch();
        if (callback)
            self->postCallback([callback = std::move(callback), response = std::move(response)] { callback(response); });
    });
}

FetchAllResponse ServicesCore::fetchAllBlocking(Timeout timeout) {
    auto promise = std::make_shared<std::promise<FetchAllResponse>>();
    std::future<FetchAllResponse> answer = promise->get_future();
    if (!worker_.post([self = shared_from_this(), promise] { promise->set_value(self->answerFetch()); }))
        return {};
    if (answer.wait_for(timeout) != std::future_status::ready) {
        log(LogLevel::WARNING, "fetch of all achievements timed out");
        return {ResponseStatus::ERROR_TIMEOUT, {}};
    }
    try {
        return answer.get();
    } catch (const std::future_error&) {
        return {};  // dropped when the services stopped
    }
}

}  // namespace gpg::detail
