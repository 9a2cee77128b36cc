/*
 * Takes the games services through sign-in, progress, fetching, sign-out and destruction, and
 * checks what reaches the backend and on which thread answers come. Control plays the backend: it
 * can hold a sign-in until the test gives its result, refuse creation or delay answers, and it
 * records the calls that got through. Callbacks are expected on another thread, so tests meet them
 * through a recorder, a promise or atomics.
 */
#include <atomic>
#include <future>

#include "platform/log/AndroidLog.h"
#include "tests/platform/GpgFixture.h"

namespace {

using gpg::AuthOperation;
using gpg::AuthStatus;
using gpg::ResponseStatus;
using gpgtest::AuthRecorder;
using gpgtest::Control;
using gpgtest::GpgTest;

TEST_F(GpgTest, SilentSignInReportsStartAndFinishOnALayerThread) {
    AuthRecorder auth;
    auto services = auth.builder().Create(config_);
    ASSERT_NE(services, nullptr);
    // The start and the finish of one sign-in. The wait is needed because callbacks arrive on
    // their own thread, independent of the return from Create.
    const auto events = auth.waitFor(2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[0].finished);
    EXPECT_EQ(events[0].operation, AuthOperation::SIGN_IN);
    EXPECT_TRUE(events[1].finished);
    EXPECT_EQ(events[1].status, AuthStatus::VALID);
    EXPECT_NE(events[1].thread, std::this_thread::get_id());
    EXPECT_TRUE(services->IsAuthorized());
}

TEST_F(GpgTest, OperationsReachTheBackendOnlyWhileSignedIn) {
    // Keeps the sign-in begun by Create pending until FinishSignIn supplies its result.
    Control::SetManualSignIn(true);
    AuthRecorder auth;
    auto services = auth.builder().Create(config_);
    auto tryAll = [&] {
        services->Achievements().Increment("ach_share", 100);
        services->Leaderboards().SubmitScore("lb_wins", 7);
        services->Achievements().ShowAllUI();
    };
    tryAll();  // sign-in still running
    ASSERT_TRUE(Control::FinishSignIn(AuthStatus::ERROR_NOT_AUTHORIZED));
    // Index 1 is the finish of the first sign-in; index 0 is its start.
    EXPECT_EQ(auth.waitFor(2)[1].status, AuthStatus::ERROR_NOT_AUTHORIZED);
    EXPECT_FALSE(services->IsAuthorized());
    tryAll();
    EXPECT_TRUE(Control::Increments().empty());
    EXPECT_TRUE(Control::Submissions().empty());
    EXPECT_EQ(Control::AchievementScreensShown(), 0);

    services->StartAuthorizationUI();
    ASSERT_TRUE(Control::FinishSignIn(AuthStatus::VALID));
    EXPECT_FALSE(Control::FinishSignIn(AuthStatus::VALID));  // nothing waits any more
    EXPECT_TRUE(services->IsAuthorized());
    tryAll();
    // One, not three: the calls made during the pending and after the failed sign-in were dropped,
    // not queued for a later success.
    ASSERT_EQ(Control::Increments().size(), 1u);
    EXPECT_EQ(Control::Increments()[0].achievementId, "ach_share");
    EXPECT_EQ(Control::Increments()[0].steps, 100u);
    ASSERT_EQ(Control::Submissions().size(), 1u);
    EXPECT_EQ(Control::Submissions()[0].score, 7u);
    EXPECT_EQ(Control::AchievementScreensShown(), 1);

    services->SignOut();
    // Three pairs of start and finish: the failed sign-in (0, 1), the one from the authorization
    // UI (2, 3) and the sign-out (4, 5).
    const auto events = auth.waitFor(6);
    EXPECT_EQ(events[4].operation, AuthOperation::SIGN_OUT);
    EXPECT_EQ(events[5].operation, AuthOperation::SIGN_OUT);
    EXPECT_FALSE(services->IsAuthorized());
    tryAll();
    // Still the one from before: signing out closes the way to the backend again.
    EXPECT_EQ(Control::Increments().size(), 1u);
}

TEST_F(GpgTest, FailedCreationGivesNothingAndLogs) {
    platform::LogCapture log;
    Control::SetCreationFails(true);
    auto services = gpg::GameServices::Builder().SetLogging(gpg::DEFAULT_ON_LOG, gpg::LogLevel::VERBOSE).Create(config_);
    EXPECT_EQ(services, nullptr);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back().tag, "GPG");
}

TEST_F(GpgTest, BlockingFetchReturnsByItsTimeLimit) {
    auto services = gpg::GameServices::Builder().Create(config_);
    services->Achievements().Increment("ach_wins", 3);

    const auto answered = services->Achievements().FetchAllBlocking(std::chrono::seconds(30));
    EXPECT_EQ(answered.status, ResponseStatus::VALID);
    ASSERT_EQ(answered.data.size(), 1u);
    EXPECT_EQ(answered.data[0].Id(), "ach_wins");
    EXPECT_EQ(answered.data[0].CurrentSteps(), 3u);

    // An answer that would take an hour: the call gives up at its limit, and releasing the
    // services does not wait for the answer either.
    Control::SetFetchLatency(std::chrono::hours(1));
    // The 20 ms limit ends the call long before the hour is over. It must then report a timeout
    // with no data, although the achievement sent above has progress.
    const auto late = services->Achievements().FetchAllBlocking(std::chrono::milliseconds(20));
    EXPECT_EQ(late.status, ResponseStatus::ERROR_TIMEOUT);
    EXPECT_TRUE(late.data.empty());
    // Released explicitly so that a destructor waiting for the late answer would hang here, inside
    // the test body.
    services.reset();
}

TEST_F(GpgTest, FetchAllAnswersOnTheCallbackThread) {
    auto services = gpg::GameServices::Builder().Create(config_);
    services->Achievements().Increment("ach_deals", 2);
    std::promise<std::pair<gpg::FetchAllResponse, std::thread::id>> answer;
    services->Achievements().FetchAll(gpg::DataSource::CACHED, [&](const gpg::FetchAllResponse& r) {
        // A promise takes one value, so a second answer to the same request would throw here.
        answer.set_value({r, std::this_thread::get_id()});
    });
    // May come after the request: the promise keeps a value that was set before its future was
    // taken.
    auto future = answer.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    const auto [response, thread] = future.get();
    EXPECT_EQ(response.status, ResponseStatus::VALID);
    ASSERT_EQ(response.data.size(), 1u);
    EXPECT_EQ(response.data[0].CurrentSteps(), 2u);
    EXPECT_NE(thread, std::this_thread::get_id());
}

TEST_F(GpgTest, DestructorWaitsForTheCallbackInFlight) {
    std::promise<void> entered;
    std::atomic<bool> release{false};
    std::atomic<bool> finished{false};
    auto services = gpg::GameServices::Builder()
                        .SetOnAuthActionFinished([&](AuthOperation, AuthStatus) {
                            // Also limits this test to one finished callback, as a second
                            // set_value would throw.
                            entered.set_value();
                            while (!release) std::this_thread::yield();
                            finished = true;
                        })
                        .Create(config_);
    // Ensures the callback is already running when the destructor starts; otherwise there might be
    // nothing in flight to wait for.
    entered.get_future().wait();
    std::thread releaser([&] {
        // Holds the callback for 50 ms more while reset runs below. A destructor that did not wait
        // would return with finished still false.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        release = true;
    });
    services.reset();
    // Checked straight after reset, before the join, so that only the destructor's own wait can
    // have made it true.
    EXPECT_TRUE(finished);
    releaser.join();
}

// The game's pattern: the services live in a shared pointer under a lock; each user copies it
// for its call. The finished callback of the sign-in signs out, the one of the sign-out releases
// the services, while the frame loop keeps submitting. Run under ThreadSanitizer too.
TEST_F(GpgTest, SignOutInsideTheFinishedCallbackWhileTheFrameLoopSubmits) {
    Control::SetManualSignIn(true);
    std::mutex holderMutex;
    std::shared_ptr<gpg::GameServices> holder;
    // The lock covers just the copy. Calls on the services run without it, so they cannot block a
    // callback that needs the same lock.
    auto current = [&] {
        std::lock_guard lock(holderMutex);
        return holder;
    };
    std::atomic<int> submitted{0};
    std::atomic<bool> stop{false};

    auto onFinished = [&](AuthOperation op, AuthStatus status) {
        if (op == AuthOperation::SIGN_IN && status == AuthStatus::VALID) {
            // Remembers the count so that the loop below sees at least one new submission before
            // signing out. The stop flag frees the callback if the test gives up.
            const int before = submitted;
            while (submitted == before && !stop) std::this_thread::yield();  // overlap with the frame loop
            if (auto services = current()) services->SignOut();
            return;
        }
        // Reached when a sign-out finishes, and also by a sign-in that fails.
        std::lock_guard lock(holderMutex);
        holder.reset();  // may be the last reference: released inside its own callback
    };

    std::thread frameLoop([&] {
        // The frame number doubles as the score and keeps growing across rounds.
        for (uint64_t frame = 1; !stop; ++frame) {
            if (auto services = current(); services && services->IsAuthorized()) {
                services->Leaderboards().SubmitScore("lb_best", frame);
                services->Achievements().Increment("ach_frames", 1);
                // Counts attempts, including those that lose the race with a sign-out and are
                // dropped.
                ++submitted;
            }
            std::this_thread::yield();
        }
    });

    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        {
            std::lock_guard lock(holderMutex);
            // Create runs under the lock that the finished callback also takes. Manual sign-in
            // holds that callback back until FinishSignIn, after the lock is released.
            holder = gpg::GameServices::Builder().SetOnAuthActionFinished(onFinished).Create(config_);
        }
        const bool signedIn = Control::FinishSignIn(AuthStatus::VALID);
        // Waits up to about 20 s (20000 sleeps of 1 ms) for the sign-out callback to empty the
        // holder.
        for (int i = 0; i < 20000 && current(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const bool released = current() == nullptr;
        EXPECT_TRUE(signedIn && released) << "round " << round;
        if (!signedIn || !released) break;
    }
    // Must precede the join, as it ends the frame loop and any callback still spinning.
    stop = true;
    frameLoop.join();
    {
        std::lock_guard lock(holderMutex);
        holder.reset();
    }

    const auto submissions = Control::Submissions();
    // A round completes only after its callback saw the count rise, so 20 rounds need at least 20
    // attempts.
    EXPECT_GE(submitted.load(), kRounds);
    // Dropped attempts make the recorded number smaller than the attempted one, never larger.
    EXPECT_LE(submissions.size(), static_cast<size_t>(submitted.load()));
    EXPECT_GE(submissions.size(), static_cast<size_t>(kRounds));
    uint64_t best = 0;
    for (const auto& s : submissions) best = std::max(best, s.score);
    EXPECT_EQ(gpg::ProgressStore::instance().bestScore("lb_best"), best);
}

}  // namespace
