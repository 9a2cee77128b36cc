#pragma once
// A replaceable callable that any thread may set and run; unset, running it does nothing
// and answers a default value. The callable runs without the hook's lock held.

#include <functional>
#include <mutex>
#include <utility>

namespace app {

template <typename Signature>
class Hook;

template <typename R, typename... Args>
class Hook<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    void set(Function function) {
        std::lock_guard lock(mutex_);
        function_ = std::move(function);
    }

    bool isSet() const {
        std::lock_guard lock(mutex_);
        return static_cast<bool>(function_);
    }

    R operator()(Args... args) const {
        Function function;
        {
            std::lock_guard lock(mutex_);
            function = function_;
        }
        if (!function) return R();
        return function(std::forward<Args>(args)...);
    }

private:
    mutable std::mutex mutex_;
    Function function_;
};

}  // namespace app
