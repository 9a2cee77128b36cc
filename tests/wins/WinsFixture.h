#pragma once
// Shared fixture of the win-record tests: a private writable directory for the records, an
// in-memory settings store, and games services that are signed in, so every submission and
// increment reaches the layer's test control.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/ServicesWait.h"
#include "app/StateManager.h"
#include "engine/base/FileUtils.h"
#include "engine/base/SettingsStore.h"
#include "platform/log/AndroidLog.h"
#include "tests/platform/GpgFixture.h"

namespace winstest {

inline constexpr const char* kFreeCellPackage = "at.qvl.Tessaroon";

class WinsTest : public gpgtest::GpgTest {
protected:
    void SetUp() override {
        GpgTest::SetUp();
        engine::FileUtils::shared().setWritablePath((dir_ / "writable").string());
        store().resetForTests();
        store().setString("GamePKGName", kFreeCellPackage);
        app::StateManager::ReleaseServices();
    }

    void TearDown() override {
        app::StateManager::ReleaseServices();
        store().resetForTests();
        GpgTest::TearDown();
    }

    static engine::SettingsStore& store() { return engine::SettingsStore::shared(); }

    // Starts the games services and waits (bounded) until the player is signed in and the
    // sign-in's own fetches are done.
    void signIn() {
        app::StateManager::InitServices(config_, nullptr, nullptr);
        ASSERT_TRUE(apptest::waitForSignIn());
        ASSERT_TRUE(apptest::waitForLog(log_, "Achievement response status"));
    }


    std::string writable(const std::string& name) const { return (dir_ / "writable" / name).string(); }

    platform::LogCapture log_;
};

}  // namespace winstest
