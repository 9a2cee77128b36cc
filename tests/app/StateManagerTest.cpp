// Games services: the log lines, the guards, sign-in with its two fetches, sign-out and a
// second start, against the desktop games-services layer.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "app/NativeHookWiring.h"
#include "engine/base/FrameQueue.h"
#include "tests/app/StateManagerFixture.h"

// Declared here by hand so that a test can call the JNI entry directly; extern "C" keeps the name
// unmangled, which the linker needs to find the definition.
extern "C" void Java_at_qvl_Tessaroon_AppActivity_nativeInitGPG(JNIEnv* env, jobject self, jobject activity);

namespace {

using app::StateManager;
using apptest::StateManagerTest;
using gpg::AuthOperation;
using gpg::AuthStatus;
using gpgtest::Control;

// The length must equal that of the dash line in the fixture's list of own lines, because
// wrapperLines() keeps only exact matches.
const std::string kDashes(62, '-');

// Calls each operation once with a non-null id, so that when nothing is recorded the cause is the
// state of the services and not the arguments.
void callAll() {
    StateManager::UnlockIncrementalAchievement("ach_wins", 3);
    StateManager::SubmitHighScore("lb_score", 1200);
    StateManager::ShowAchievements();
}

// ShowAchievements logs its first line before it looks at the services, while the other two stay
// silent. Comparing the whole list proves both.
TEST_F(StateManagerTest, WithoutServicesOnlyTheFirstLineOfShowIsLogged) {
    callAll();
    EXPECT_EQ(wrapperLines(), std::vector<std::string>{"In show ach! gpg"});
    EXPECT_TRUE(Control::Increments().empty());
    EXPECT_TRUE(Control::Submissions().empty());
    EXPECT_EQ(Control::AchievementScreensShown(), 0);
}

TEST_F(StateManagerTest, SignInLogsItsStepsAndFetchesTwice) {
    std::atomic<int> started{0}, finished{0};
    StateManager::InitServices(
        config_, [&](AuthOperation) { ++started; },
        [&](AuthOperation op, AuthStatus status) {
            // Only a valid sign-in counts, so a callback for another operation or a failed status
            // would leave the counter at 0.
            if (op == AuthOperation::SIGN_IN && status == AuthStatus::VALID) ++finished;
        });
    // The response line comes last in the sequence, so once it is there the earlier lines and both
    // counters can be compared without further waiting.
    ASSERT_TRUE(waitForLog("Achievement response status: 1"));
    EXPECT_EQ(started.load(), 1);
    EXPECT_EQ(finished.load(), 1);
    EXPECT_FALSE(StateManager::isAuthInProgress());

    std::vector<std::string> init, auth;
    // Sign-in runs on another thread, so "AUTH Started" may fall before or after "Created". Only
    // the order within each group is fixed, hence two lists.
    for (const std::string& line : wrapperLines()) {
        const bool initLine = line == "Initializing Services" || line.starts_with("Uninitialized") || line == "Created";
        (initLine ? init : auth).push_back(line);
    }
    EXPECT_EQ(init, (std::vector<std::string>{"Initializing Services", "Uninitialized services, so creating", "Created"}));
    EXPECT_EQ(auth, (std::vector<std::string>{"AUTH Started", "Sign in finished with a result of 1",
                                              "Fetching all blocking", kDashes, "Fetching all nonblocking", kDashes,
                                              "Achievement response status: 1"}));
}

TEST_F(StateManagerTest, SignedInOperationsReachTheServices) {
    init();
    ASSERT_TRUE(waitForSignIn());
    ASSERT_TRUE(waitForLog("Achievement response status"));  // the sign-in handler is done
    StateManager::UnlockIncrementalAchievement("ach_wins", (1ull << 32) + 1);  // low 32 bits: 1
    // The score must keep its 64 bits: 2^40 cut to 32 bits like the step count above would arrive
    // as 0.
    StateManager::SubmitHighScore("lb_score", 1ull << 40);
    StateManager::ShowAchievements();
    // Null ids are dropped even when signed in. The sizes of 1 below count the two earlier calls,
    // and the last four log lines show that these two calls logged nothing.
    StateManager::UnlockIncrementalAchievement(nullptr, 1);
    StateManager::SubmitHighScore(nullptr, 1);

    ASSERT_EQ(Control::Increments().size(), 1u);
    EXPECT_EQ(Control::Increments()[0].achievementId, "ach_wins");
    EXPECT_EQ(Control::Increments()[0].steps, 1u);
    ASSERT_EQ(Control::Submissions().size(), 1u);
    EXPECT_EQ(Control::Submissions()[0].score, 1ull << 40);
    EXPECT_EQ(Control::AchievementScreensShown(), 1);
    const auto lines = wrapperLines();
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
              (std::vector<std::string>{"Achievement incremented", "High score submitted", "In show ach! gpg",
                                        "Show achievement"}));
}

TEST_F(StateManagerTest, FailedSignInLogsItsStatusFetchesAndSkipsOperations) {
    // Must be set before init(), since it holds the sign-in open until FinishSignIn supplies the
    // result.
    Control::SetManualSignIn(true);
    init();
    // The wait runs only if the flag is not up yet, which covers a sign-in whose start has not
    // been reported when init() returns.
    EXPECT_TRUE(StateManager::isAuthInProgress() || waitForLog("AUTH Started"));
    ASSERT_TRUE(Control::FinishSignIn(AuthStatus::ERROR_NOT_AUTHORIZED));
    ASSERT_TRUE(waitForLog("Achievement response status"));
    EXPECT_TRUE(log_.contains("Sign in finished with a result of -1"));
    EXPECT_TRUE(log_.contains("Fetching all blocking"));
    // A failed sign-in keeps the object, so the calls below are stopped by the sign-in check and
    // not by a missing object.
    EXPECT_NE(StateManager::services(), nullptr);
    callAll();
    EXPECT_TRUE(Control::Increments().empty());
    EXPECT_TRUE(Control::Submissions().empty());
    EXPECT_EQ(Control::AchievementScreensShown(), 0);
}

TEST_F(StateManagerTest, SignOutReleasesTheServicesUntilTheNextStart) {
    init();
    ASSERT_TRUE(waitForSignIn());
    // A weak pointer watches the object without owning it; a shared one held here would keep it
    // alive and expired() would stay false.
    std::weak_ptr<gpg::GameServices> first = StateManager::services();
    ASSERT_TRUE(Control::SignOut());
    ASSERT_TRUE(waitForLog("Sign out finished with a result of 1"));
    // The log line does not show that the last owner has let go, so this polls in steps of 1 ms,
    // 20000 times at most, or roughly 20 seconds.
    for (int i = 0; i < 20000 && !first.expired(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(StateManager::services(), nullptr);
    callAll();
    EXPECT_TRUE(Control::Increments().empty());

    init();
    ASSERT_TRUE(waitForSignIn());
    StateManager::UnlockIncrementalAchievement("ach_wins", 2);
    EXPECT_EQ(Control::Increments().size(), 1u);
}

TEST_F(StateManagerTest, SecondStartReleasesTheFirstServices) {
    init();
    ASSERT_TRUE(waitForLog("Achievement response status"));  // its handler holds it no more
    std::weak_ptr<gpg::GameServices> first = StateManager::services();
    init();
    // Checked without polling: the second init() has to drop the last reference to the first
    // object before it returns.
    EXPECT_TRUE(first.expired());
    ASSERT_NE(StateManager::services(), nullptr);
    ASSERT_TRUE(waitForSignIn());
}

TEST_F(StateManagerTest, FailedCreationLeavesNoServices) {
    // Has to come before init(), which creates the services object.
    Control::SetCreationFails(true);
    init();
    EXPECT_EQ(StateManager::services(), nullptr);
    EXPECT_EQ(wrapperLines(),
              (std::vector<std::string>{"Initializing Services", "Uninitialized services, so creating",
                                        "failed to create"}));
}

TEST_F(StateManagerTest, NativeInitStartsServicesOnTheFrameLoop) {
    app::installNativeHooks();
    // Tasks left in the shared queue by earlier tests would otherwise run in the drain below.
    engine::FrameQueue::shared().clear();
    Java_at_qvl_Tessaroon_AppActivity_nativeInitGPG(nullptr, nullptr, nullptr);
    // The native call only queues the start. Services appear once the frame loop drains the queue,
    // here with one frame of 1/60 second.
    EXPECT_EQ(StateManager::services(), nullptr);
    engine::FrameQueue::shared().drain(1.f / 60.f);
    EXPECT_NE(StateManager::services(), nullptr);
}

}  // namespace
