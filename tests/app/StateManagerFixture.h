#pragma once
// Shared fixture of the games-services tests: the layer's test control and progress file
// (from the platform tests), the services released around each test, and the log lines of
// the wrapper itself.

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/ServicesWait.h"
#include "app/StateManager.h"
#include "platform/log/AndroidLog.h"
#include "tests/platform/GpgFixture.h"

namespace apptest {

class StateManagerTest : public gpgtest::GpgTest {
protected:
    void SetUp() override {
        GpgTest::SetUp();
        app::StateManager::ReleaseServices();
    }
    void TearDown() override {
        app::StateManager::ReleaseServices();
        GpgTest::TearDown();
    }

    // The wrapper's own lines under "GPG", in order (the layer's lines left out).
    std::vector<std::string> wrapperLines() const {
        static const std::vector<std::string> kOwn = {
            "Initializing Services", "Uninitialized services, so creating", "Created", "failed to create",
            "AUTH Started", "Fetching all blocking", std::string(62, '-'), "Fetching all nonblocking",
            "Achievement incremented", "High score submitted", "In show ach! gpg", "Show achievement"};
        std::vector<std::string> lines;
        for (const auto& line : log_.lines()) {
            if (line.tag != "GPG") continue;
            const bool own = std::find(kOwn.begin(), kOwn.end(), line.message) != kOwn.end() ||
                             line.message.starts_with("Sign ") || line.message.starts_with("Achievement response");
            if (own) lines.push_back(line.message);
        }
        return lines;
    }

    // Waits (bounded) until a line holding the fragment was logged.
    bool waitForLog(const std::string& fragment) const { return apptest::waitForLog(log_, fragment); }

    // Waits (bounded) until the current services object is signed in.
    static bool waitForSignIn() { return apptest::waitForSignIn(); }

    void init() { app::StateManager::InitServices(config_, nullptr, nullptr); }

    platform::LogCapture log_;
};

}  // namespace apptest
