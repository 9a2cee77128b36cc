/*
 * Gives a games-services test its own directory for the progress store and a fresh control state,
 * and collects sign-in callbacks so that the test thread can inspect them. GpgTest points the
 * store at a directory named after the process and the test before the body runs, and undoes this
 * afterwards. AuthRecorder builds services whose two callbacks append to one list under a mutex,
 * and waitFor blocks until that list is long enough.
 */
#pragma once
// Shared helpers of the games-services tests: a temporary writable directory, the control reset
// around each test, and a recorder of callbacks that a test can wait on.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/gpg/GameServices.h"
#include "platform/gpg/ProgressStore.h"
#include "platform/gpg/TestingControl.h"

namespace gpgtest {

using gpg::testing::Control;

struct AuthEvent {
    bool finished;
    gpg::AuthOperation operation;
    gpg::AuthStatus status;
    std::thread::id thread;
};

class AuthRecorder {
public:
    void started(gpg::AuthOperation op) { add({false, op, gpg::AuthStatus::VALID, std::this_thread::get_id()}); }
    void finished(gpg::AuthOperation op, gpg::AuthStatus s) { add({true, op, s, std::this_thread::get_id()}); }

    // The first count events, once they have arrived (fails the test after a long wait).
    std::vector<AuthEvent> waitFor(size_t count) {
        std::unique_lock lock(mutex_);
        // The predicate is tested before sleeping, so events that came before this call count too.
        const bool arrived = changed_.wait_for(lock, std::chrono::seconds(20), [&] { return events_.size() >= count; });
        EXPECT_TRUE(arrived) << "only " << events_.size() << " of " << count << " callbacks arrived";
        // A copy of the whole list: longer than count if more events have come, shorter after a
        // timeout.
        return events_;
    }

    // The callbacks capture this recorder, so it must outlive the services: declare it before
    // them.
    gpg::GameServices::Builder builder() {
        gpg::GameServices::Builder b;
        b.SetOnAuthActionStarted([this](gpg::AuthOperation op) { started(op); });
        b.SetOnAuthActionFinished([this](gpg::AuthOperation op, gpg::AuthStatus s) { finished(op, s); });
        return b;
    }

private:
    void add(AuthEvent e) {
        {
            std::lock_guard lock(mutex_);
            events_.push_back(e);
        }
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<AuthEvent> events_;
};

class GpgTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("fc_gpg_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        gpg::ProgressStore::SetDirectory(dir_.string());
        Control::Reset();
    }

    void TearDown() override {
        Control::Reset();
        gpg::ProgressStore::SetDirectory("");
        // Removed last, once the store no longer points into it.
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path progressFile() const { return dir_ / "games_services.txt"; }

    std::filesystem::path dir_;
    gpg::AndroidPlatformConfiguration config_;
};

}  // namespace gpgtest
