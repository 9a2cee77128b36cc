#pragma once
// Bounded waits for what the games-services threads do: a condition, a sign-in, a log line.

#include <chrono>
#include <string>
#include <thread>

#include "app/StateManager.h"
#include "platform/log/AndroidLog.h"

namespace apptest {

// Polls the condition every millisecond for at most 20 s.
template <class Condition>
bool waitFor(Condition condition) {
    for (int i = 0; i < 20000; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Until the current services object is signed in.
inline bool waitForSignIn() {
    return waitFor([] {
        auto services = app::StateManager::services();
        return services && services->IsAuthorized();
    });
}

// Until a line holding the fragment was logged.
inline bool waitForLog(const platform::LogCapture& log, const std::string& fragment) {
    return waitFor([&] { return log.contains(fragment); });
}

}  // namespace apptest
