#include "platform/gpg/LeaderboardManager.h"

namespace gpg {

void LeaderboardManager::SubmitScore(const std::string& leaderboardId, uint64_t score) {
    core_->submitScore(leaderboardId, score);
}

}  // namespace gpg
