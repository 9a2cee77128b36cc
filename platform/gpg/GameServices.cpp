/*
 * Builds the services object and forwards its calls to a ServicesCore shared with the two
 * managers. The builder collects the callbacks, and Create hands them to a new core, which it
 * registers with the testing control and then starts. The configuration passed to Create is not
 * used.
 */
#include "platform/gpg/GameServices.h"

#include "platform/gpg/TestingControl.h"

namespace gpg {

GameServices::Builder& GameServices::Builder::SetLogging(OnLogCallback callback, LogLevel level) {
    callbacks_.onLog = std::move(callback);
    callbacks_.logLevel = level;
    return *this;
}

GameServices::Builder& GameServices::Builder::SetOnAuthActionStarted(OnAuthActionStartedCallback callback) {
    callbacks_.onStarted = std::move(callback);
    return *this;
}

GameServices::Builder& GameServices::Builder::SetOnAuthActionFinished(OnAuthActionFinishedCallback callback) {
    callbacks_.onFinished = std::move(callback);
    return *this;
}

std::unique_ptr<GameServices> GameServices::Builder::Create(const AndroidPlatformConfiguration&) {
    if (testing::Control::CreationFails()) {
        if (callbacks_.onLog) callbacks_.onLog(LogLevel::ERROR, "services could not be created");
        return nullptr;
    }
    auto core = std::make_shared<detail::ServicesCore>(callbacks_);
    testing::Control::Register(core);
    // The constructor is private, so std::make_unique cannot call it.
    std::unique_ptr<GameServices> services(new GameServices(core));
    // Started last, when the core is registered and the services object already owns it.
    core->start();
    return services;
}

GameServices::GameServices(std::shared_ptr<detail::ServicesCore> core)
    : core_(std::move(core)), achievements_(core_), leaderboards_(core_) {}

// Stopping explicitly matters because other holders of the shared core may keep it alive after
// this object.
GameServices::~GameServices() { core_->stop(); }

bool GameServices::IsAuthorized() const { return core_->authorized(); }

void GameServices::StartAuthorizationUI() { core_->startSignIn(); }

void GameServices::SignOut() { core_->signOut(); }

}  // namespace gpg
