#pragma once
// The door to games services: creates the services object when the activity asks, follows
// sign-in and sign-out, and increments achievements, submits scores and shows the
// achievements screen while the player is signed in. Logs under "GPG".
//
// Any thread may call. The services object is shared: each operation and each callback
// works on its own reference, so replacing it (a second InitServices) or releasing it
// (a sign-out, also from inside its own callback) never frees it under a call in progress.

#include <functional>
#include <memory>

#include "platform/gpg/AndroidPlatformConfiguration.h"
#include "platform/gpg/GameServices.h"
#include "platform/gpg/Types.h"

namespace app {

class StateManager {
public:
    using OnStarted = std::function<void(gpg::AuthOperation)>;
    using OnFinished = std::function<void(gpg::AuthOperation, gpg::AuthStatus)>;

    StateManager() = delete;

    // Releases the current services object and builds a new one; either callback may be empty.
    static void InitServices(const gpg::AndroidPlatformConfiguration& config, OnStarted onStarted,
                             OnFinished onFinished);
    // Only the low 32 bits of steps reach the services.
    static void UnlockIncrementalAchievement(const char* achievementId, unsigned long long steps);
    static void SubmitHighScore(const char* leaderboardId, unsigned long long score);
    static void ShowAchievements();

    static bool isAuthInProgress();
    // The current services object, or null.
    static std::shared_ptr<gpg::GameServices> services();
    // Drops the services object and waits until no auth handler runs any more, so nothing
    // of games services runs after it (process end, tests). Not from inside a callback.
    static void ReleaseServices();
};

}  // namespace app
