#pragma once
// The games-services object. Create() may start a silent sign-in; the auth callbacks and fetch
// responses run on a thread of the layer, one at a time, in order.
//
// Lifetime: the destructor drops callbacks not yet started and waits for the one running,
// unless it runs inside that callback (releasing the object from its own auth-finished
// callback is allowed). Callers that may replace or release the object while another thread
// uses it keep it in a std::shared_ptr and have each user take its own copy for the call, so
// the object is never released under a call in progress.

#include <memory>

#include "platform/gpg/AchievementManager.h"
#include "platform/gpg/AndroidPlatformConfiguration.h"
#include "platform/gpg/LeaderboardManager.h"
#include "platform/gpg/Types.h"

namespace gpg {

class GameServices {
public:
    class Builder {
    public:
        Builder& SetLogging(OnLogCallback callback, LogLevel level);
        Builder& SetOnAuthActionStarted(OnAuthActionStartedCallback callback);
        Builder& SetOnAuthActionFinished(OnAuthActionFinishedCallback callback);
        // Null when the services cannot be created.
        std::unique_ptr<GameServices> Create(const AndroidPlatformConfiguration& configuration);

    private:
        detail::ServicesCallbacks callbacks_;
    };

    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    bool IsAuthorized() const;
    void StartAuthorizationUI();
    void SignOut();
    AchievementManager& Achievements() { return achievements_; }
    LeaderboardManager& Leaderboards() { return leaderboards_; }

private:
    explicit GameServices(std::shared_ptr<detail::ServicesCore> core);

    std::shared_ptr<detail::ServicesCore> core_;
    AchievementManager achievements_;
    LeaderboardManager leaderboards_;
};

}  // namespace gpg
