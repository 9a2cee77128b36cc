#include "platform/jni/HostHandlers.h"

#include <map>
#include <mutex>

namespace platform::jni {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, HostHandler, std::less<>> handlers;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void setHostHandler(std::string_view method, HostHandler handler) {
    std::lock_guard lock(registry().mutex);
    if (handler) {
        registry().handlers.insert_or_assign(std::string(method), std::move(handler));
    } else if (const auto it = registry().handlers.find(method); it != registry().handlers.end()) {
        registry().handlers.erase(it);
    }
}

std::optional<bool> callHostHandler(std::string_view method, std::span<const HostArg> args) {
    HostHandler handler;
    {
        std::lock_guard lock(registry().mutex);
        const auto it = registry().handlers.find(method);
        if (it == registry().handlers.end()) return std::nullopt;
        handler = it->second;
    }
    return handler(args);
}

}  // namespace platform::jni
