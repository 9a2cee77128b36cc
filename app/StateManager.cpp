/*
 * Keeps one shared games-services object behind a lock and hands out references to it.
 * InitServices drops the old object, builds a new one whose auth callbacks work through a
 * ServicesSlot or a caller's function, stores it and then publishes it to the slot. A finished
 * sign-in leads to an achievement fetch; a finished sign-out releases the object if it is still
 * the current one. The player operations take their own reference first and do nothing unless it
 * is authorized. ReleaseServices drops the object and then waits for running auth handlers to
 * leave.
 */
#include "app/StateManager.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/AndroidLog.h"

namespace app {
namespace {

constexpr const char* kTag = "GPG";
constexpr const char* kDashes = "--------------------------------------------------------------";
constexpr gpg::Timeout kBlockingFetchTimeout{1000};

void logLine(const char* text) { platform::logWrite(platform::LogPriority::Info, kTag, text); }

std::mutex g_mutex;
std::shared_ptr<gpg::GameServices> g_services;  // guarded by g_mutex
std::atomic<bool> g_authInProgress{false};

// Auth handlers running now; each holds its own reference to its services object until it
// leaves, so releasing the object for good waits for them.
std::mutex g_flightMutex;
std::condition_variable g_flightChanged;
int g_handlersInFlight = 0;  // guarded by g_flightMutex

class HandlerInFlight {
public:
    HandlerInFlight() {
        std::lock_guard lock(g_flightMutex);
        ++g_handlersInFlight;
    }
    ~HandlerInFlight() {
        {
            std::lock_guard lock(g_flightMutex);
            --g_handlersInFlight;
        }
        // Notified after the inner block has released the mutex, so a woken waiter can take it at
        // once.
        g_flightChanged.notify_all();
    }
    HandlerInFlight(const HandlerInFlight&) = delete;
    HandlerInFlight& operator=(const HandlerInFlight&) = delete;

    static void waitUntilNone() {
        std::unique_lock lock(g_flightMutex);
        // The predicate is checked before the first sleep, so a count of 0 returns immediately. A
        // handler calling this would wait for its own count to drop, which is why it must not be
        // called from a callback.
        g_flightChanged.wait(lock, [] { return g_handlersInFlight == 0; });
    }
};

std::shared_ptr<gpg::GameServices> takeServices() {
    std::lock_guard lock(g_mutex);
    // The reference is moved out under the lock but dropped by the caller afterwards, so the
    // object's destructor does not run with g_mutex held.
    return std::exchange(g_services, nullptr);
}

// The services object one InitServices built, for its own callbacks. The callbacks may run
// before Create returns, so they wait until it is published (null when creation failed).
class ServicesSlot {
public:
    void publish(const std::shared_ptr<gpg::GameServices>& services) {
        {
            std::lock_guard lock(mutex_);
            services_ = services;
            published_ = true;
        }
        changed_.notify_all();
    }

    // Its object while it still exists.
    std::shared_ptr<gpg::GameServices> lock() {
        std::unique_lock lock(mutex_);
        // The flag is needed beside the pointer: a null pointer alone could mean either "not built
        // yet" or "creation failed", and only the first may wait.
        changed_.wait(lock, [this] { return published_; });
        return services_.lock();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool published_ = false;
    // Weak, because the finish callback owns the slot: a strong reference here could let the
    // object keep itself alive through its own callback.
    std::weak_ptr<gpg::GameServices> services_;
};

// The slot's object when it is still the current one; it is released after a sign-out.
void releaseAfterSignOut(ServicesSlot& slot) {
    std::shared_ptr<gpg::GameServices> own = slot.lock();
    std::shared_ptr<gpg::GameServices> released;
    {
        std::lock_guard lock(g_mutex);
        // Compared before releasing: if object A reports its sign-out after InitServices has
        // stored B, g_services is B, the test fails and B stays in place.
        if (own && g_services == own) released = std::exchange(g_services, nullptr);
    }
    // The last reference may go here, inside the object's own callback, which it allows.
}

void fetchAchievements(ServicesSlot& slot) {
    std::shared_ptr<gpg::GameServices> own = slot.lock();
    logLine("Fetching all blocking");
    // Holds up the auth handler until the fetch ends or the timeout passes; its result is not
    // used. The cached fetch below only logs its response status.
    if (own) own->Achievements().FetchAllBlocking(kBlockingFetchTimeout);
    logLine(kDashes);
    logLine("Fetching all nonblocking");
    if (own) {
        own->Achievements().FetchAll(gpg::DataSource::CACHED, [](const gpg::FetchAllResponse& response) {
            const std::vector<gpg::Achievement> achievements = response.data;
            platform::logPrint(platform::LogPriority::Info, kTag, "Achievement response status: %d",
                               static_cast<int>(response.status));
        });
    }
    logLine(kDashes);
}

void onAuthStarted(const StateManager::OnStarted& onStarted, gpg::AuthOperation operation) {
    const HandlerInFlight flight;
    logLine("AUTH Started");
    g_authInProgress = true;
    if (onStarted) onStarted(operation);
}

void onAuthFinished(ServicesSlot& slot, const StateManager::OnFinished& onFinished, gpg::AuthOperation operation,
                    gpg::AuthStatus status) {
    const HandlerInFlight flight;  // outlives the handler's own reference to its object
    const bool signIn = operation == gpg::AuthOperation::SIGN_IN;
    platform::logPrint(platform::LogPriority::Info, kTag, "Sign %s finished with a result of %d", signIn ? "in" : "out",
                       static_cast<int>(status));
    g_authInProgress = false;
    // Runs with the in-progress flag already cleared and before the follow-up below, so on a
    // sign-out the callback comes ahead of the release of the object.
    if (onFinished) onFinished(operation, status);
    if (signIn) {
        fetchAchievements(slot);
    } else {
        releaseAfterSignOut(slot);
    }
}

// The current object when the player is signed in, else null.
std::shared_ptr<gpg::GameServices> authorizedServices() {
    std::shared_ptr<gpg::GameServices> services = StateManager::services();
    // The check and the caller's later operation use this same reference, so a replacement in
    // between cannot switch objects under them.
    if (!services || !services->IsAuthorized()) return nullptr;
    return services;
}

}  // namespace

void StateManager::InitServices(const gpg::AndroidPlatformConfiguration& config, OnStarted onStarted,
                                OnFinished onFinished) {
    takeServices().reset();
    logLine("Initializing Services");
    logLine("Uninitialized services, so creating");

    // Shared with the finish callback, which may run long after this function has returned.
    auto slot = std::make_shared<ServicesSlot>();
    gpg::GameServices::Builder builder;
    builder.SetLogging(gpg::DEFAULT_ON_LOG, gpg::LogLevel::VERBOSE);
    builder.SetOnAuthActionStarted(
        [onStarted = std::move(onStarted)](gpg::AuthOperation operation) { onAuthStarted(onStarted, operation); });
    builder.SetOnAuthActionFinished([slot, onFinished = std::move(onFinished)](gpg::AuthOperation operation,
                                                                              gpg::AuthStatus status) {
        onAuthFinished(*slot, onFinished, operation, status);
    });
    std::shared_ptr<gpg::GameServices> created = builder.Create(config);

    std::shared_ptr<gpg::GameServices> replaced;
    {
        std::lock_guard lock(g_mutex);
        replaced = std::exchange(g_services, created);
    }
    // Published only after g_services is set: a sign-out handler waiting on the slot then compares
    // against the new object. Failure is published too, otherwise that handler would wait forever.
    slot->publish(created);
    logLine(created ? "Created" : "failed to create");
    // An object another InitServices stored meanwhile is released here, outside the lock.
}

void StateManager::UnlockIncrementalAchievement(const char* achievementId, unsigned long long steps) {
    std::shared_ptr<gpg::GameServices> services = authorizedServices();
    if (!services || !achievementId) return;
    logLine("Achievement incremented");
    // The cast keeps the value modulo 2^32: 4294967297 steps arrive as 1.
    services->Achievements().Increment(achievementId, static_cast<std::uint32_t>(steps));
}

void StateManager::SubmitHighScore(const char* leaderboardId, unsigned long long score) {
    std::shared_ptr<gpg::GameServices> services = authorizedServices();
    if (!services || !leaderboardId) return;
    logLine("High score submitted");
    services->Leaderboards().SubmitScore(leaderboardId, score);
}

void StateManager::ShowAchievements() {
    logLine("In show ach! gpg");
    std::shared_ptr<gpg::GameServices> services = authorizedServices();
    if (!services) return;
    logLine("Show achievement");
    services->Achievements().ShowAllUI();
}

bool StateManager::isAuthInProgress() { return g_authInProgress; }

std::shared_ptr<gpg::GameServices> StateManager::services() {
    std::lock_guard lock(g_mutex);
    return g_services;
}

void StateManager::ReleaseServices() {
    // Taken out before waiting, so services() already answers null while the last handlers finish
    // with their own references.
    takeServices().reset();
    HandlerInFlight::waitUntilNone();
}

}  // namespace app
