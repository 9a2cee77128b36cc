/*
 * Keeps one list of shared observers behind a mutex and calls matching ones by name. A post copies
 * its targets under the lock and calls them after releasing it, so callbacks can re-enter the
 * center. Removal takes observers off the list and clears their active flag, which a running post
 * checks before each call.
 */
#include "engine/base/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::deactivateIf(const std::function<bool(const Observer&)>& match) {
    std::vector<std::shared_ptr<Observer>> removed;
    {
        std::lock_guard lock(mutex_);
        // The stable partition keeps the remaining observers in registration order, which is the
        // order posts call them in.
        auto keep = std::stable_partition(observers_.begin(), observers_.end(),
                                          [&](const std::shared_ptr<Observer>& o) { return !match(*o); });
        for (auto it = keep; it != observers_.end(); ++it) (*it)->active = false;
        removed.assign(std::make_move_iterator(keep), std::make_move_iterator(observers_.end()));
        observers_.erase(keep, observers_.end());
    }
    // Callbacks (and what they capture) are destroyed outside the lock, or later by a post
    // that is still calling them.
}

void NotificationCenter::addObserver(const void* owner, const std::string& name, Callback callback) {
    // An empty callback is ignored before the removal, so an earlier registration stays in place.
    if (!callback) return;
    // A replaced observer moves to the end of the list, and a post already running calls neither
    // its old callback afterwards nor the new one.
    removeObserver(owner, name);
    auto observer = std::make_shared<Observer>(Observer{owner, name, std::move(callback)});
    std::lock_guard lock(mutex_);
    observers_.push_back(std::move(observer));
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
    deactivateIf([&](const Observer& o) { return o.owner == owner && o.name == name; });
}

void NotificationCenter::removeAllObservers(const void* owner) {
    deactivateIf([&](const Observer& o) { return o.owner == owner; });
}

bool NotificationCenter::isActive(const Observer& o) const {
    std::lock_guard lock(mutex_);
    return o.active;
}

void NotificationCenter::postNotification(const std::string& name, void* object) {
    std::vector<std::shared_ptr<Observer>> targets;
    {
        std::lock_guard lock(mutex_);
        for (const auto& o : observers_) {
            if (o->name == name) targets.push_back(o);
        }
    }
    for (const auto& o : targets) {
        // The mutex is not recursive, so isActive must release it before the callback runs.
        if (isActive(*o)) o->callback(object);
    }
}

size_t NotificationCenter::observerCount() const {
    std::lock_guard lock(mutex_);
    return observers_.size();
}

}  // namespace engine
