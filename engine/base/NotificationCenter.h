#pragma once
// Observers by name. A post calls, on the posting thread, every observer of that name that was
// registered when the post began and has not been removed since; observers may add and remove
// observers (themselves included) from inside their callback. Safe to use from any thread.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class NotificationCenter {
public:
    // Receives the object handed to postNotification (nullptr when none).
    using Callback = std::function<void(void* object)>;

    static NotificationCenter& shared();

    NotificationCenter() = default;
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // One observer per (owner, name): adding again replaces the callback.
    void addObserver(const void* owner, const std::string& name, Callback callback);
    void removeObserver(const void* owner, const std::string& name);
    void removeAllObservers(const void* owner);
    void postNotification(const std::string& name, void* object = nullptr);

    size_t observerCount() const;

private:
    struct Observer {
        const void* owner;
        std::string name;
        Callback callback;
        bool active = true;  // guarded by mutex_
    };

    bool isActive(const Observer& o) const;
    void deactivateIf(const std::function<bool(const Observer&)>& match);

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace engine
