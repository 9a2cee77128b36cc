// Games services under concurrent use: frame-loop calls while sign-ins, sign-outs (released
// inside their own callback) and new starts replace the services object on other threads.
// Run under ThreadSanitizer.

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "tests/app/StateManagerFixture.h"

namespace {

using app::StateManager;
using apptest::StateManagerTest;
using gpgtest::Control;

class StateManagerThreadTest : public StateManagerTest {
protected:
    // Calls every operation in a loop, as the frame loop may, until stopped.
    void startFrameLoopCalls() {
        frameLoop_ = std::thread([this] {
            while (!stop_) {
                StateManager::UnlockIncrementalAchievement("ach_wins", 1);
                StateManager::SubmitHighScore("lb_score", 10);
                StateManager::ShowAchievements();
                (void)StateManager::isAuthInProgress();
            }
        });
    }
    void TearDown() override {
        stop_ = true;
        if (frameLoop_.joinable()) frameLoop_.join();
        StateManagerTest::TearDown();
    }

    std::atomic<bool> stop_{false};
    std::thread frameLoop_;
};

TEST_F(StateManagerThreadTest, SignInAndSignOutWhileTheFrameLoopCalls) {
    startFrameLoopCalls();
    for (int round = 0; round < 5; ++round) {
        init();
        ASSERT_TRUE(waitForSignIn()) << "round " << round;
        std::weak_ptr<gpg::GameServices> services = StateManager::services();
        ASSERT_TRUE(Control::SignOut());
        // The sign-out handler releases the object on the callback thread.
        for (int i = 0; i < 20000 && !services.expired(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(services.expired()) << "round " << round;
    }
    EXPECT_EQ(StateManager::services(), nullptr);
}

TEST_F(StateManagerThreadTest, RepeatedStartsFromTwoThreadsWhileTheFrameLoopCalls) {
    startFrameLoopCalls();
    auto starts = [this] {
        for (int i = 0; i < 10; ++i) init();
    };
    std::thread other(starts);
    starts();
    other.join();
    ASSERT_NE(StateManager::services(), nullptr);
    EXPECT_TRUE(waitForSignIn());
}

TEST_F(StateManagerThreadTest, NewStartWhileTheSignInHandlerWaitsForItsFetch) {
    // The first object's finished handler blocks in its fetch while a second start replaces it.
    Control::SetFetchLatency(std::chrono::milliseconds(300));
    startFrameLoopCalls();
    init();
    ASSERT_TRUE(waitForLog("Fetching all blocking"));
    std::weak_ptr<gpg::GameServices> first = StateManager::services();
    Control::SetFetchLatency(std::chrono::milliseconds(0));
    init();
    ASSERT_TRUE(waitForSignIn());
    EXPECT_NE(StateManager::services(), first.lock());
    for (int i = 0; i < 20000 && !first.expired(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(first.expired());
}

TEST_F(StateManagerThreadTest, SignOutRacingANewStartReleasesOnlyItsOwnObject) {
    startFrameLoopCalls();
    for (int round = 0; round < 5; ++round) {
        init();
        ASSERT_TRUE(waitForSignIn());
        ASSERT_TRUE(Control::SignOut());
        init();  // may run before or after the old object's sign-out handler
        ASSERT_TRUE(waitForSignIn()) << "round " << round;
        // The new object survives the old one's sign-out.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_NE(StateManager::services(), nullptr) << "round " << round;
    }
}

}  // namespace
