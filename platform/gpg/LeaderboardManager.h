#pragma once
// Leaderboards of the signed-in player. Callable from any thread.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gpg/ServicesCore.h"

namespace gpg {

class LeaderboardManager {
public:
    explicit LeaderboardManager(std::shared_ptr<detail::ServicesCore> core) : core_(std::move(core)) {}

    void SubmitScore(const std::string& leaderboardId, uint64_t score);

private:
    std::shared_ptr<detail::ServicesCore> core_;
};

}  // namespace gpg
