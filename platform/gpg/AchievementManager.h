#pragma once
// Achievements of the signed-in player. Callable from any thread; responses of FetchAll run on
// the layer's callback thread.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gpg/ServicesCore.h"

namespace gpg {

class AchievementManager {
public:
    explicit AchievementManager(std::shared_ptr<detail::ServicesCore> core) : core_(std::move(core)) {}

    void Increment(const std::string& achievementId, uint32_t steps);
    void FetchAll(DataSource source, FetchAllCallback callback);
    // Waits at most timeout; then answers ERROR_TIMEOUT (a late answer is dropped).
    FetchAllResponse FetchAllBlocking(Timeout timeout);
    void ShowAllUI();

private:
    std::shared_ptr<detail::ServicesCore> core_;
};

}  // namespace gpg
