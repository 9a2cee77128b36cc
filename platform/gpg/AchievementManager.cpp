/*
 * Passes achievement calls to the shared ServicesCore; the data source given to FetchAll is
 * ignored.
 */
#include "platform/gpg/AchievementManager.h"

namespace gpg {

void AchievementManager::Increment(const std::string& achievementId, uint32_t steps) {
    core_->increment(achievementId, steps);
}

void AchievementManager::FetchAll(DataSource, FetchAllCallback callback) { core_->fetchAll(std::move(callback)); }

FetchAllResponse AchievementManager::FetchAllBlocking(Timeout timeout) {
    // Answering here spares a signed-out caller the wait.
    if (!core_->authorized()) return {ResponseStatus::ERROR_NOT_AUTHORIZED, {}};
    return core_->fetchAllBlocking(timeout);
}

void AchievementManager::ShowAllUI() { core_->showAllAchievements(); }

}  // namespace gpg
