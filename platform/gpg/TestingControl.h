#pragma once
// Test control of the desktop games services: how sign-ins, creation and fetches behave, and
// what the game sent. Acts on the most recently created services object that is still alive.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpg/Types.h"

namespace gpg::detail {
class ServicesCore;
}

namespace gpg::testing {

struct Increment {
    std::string achievementId;
    uint32_t steps;
};

struct Submission {
    std::string leaderboardId;
    uint64_t score;
};

class Control {
public:
    // Back to the defaults below; forgets the records and the progress held in memory.
    static void Reset();

    // Manual sign-in: sign-ins wait for FinishSignIn. Default: they succeed at once.
    static void SetManualSignIn(bool manual);
    // Finishes the waiting sign-in; false when there is none.
    static bool FinishSignIn(AuthStatus status);
    // Signs the player out, as the remote side may.
    static bool SignOut();
    static void SetCreationFails(bool fails);
    // Each fetch answers only after this long (default none).
    static void SetFetchLatency(Timeout latency);

    static std::vector<Increment> Increments();
    static std::vector<Submission> Submissions();
    static int AchievementScreensShown();

    // Used by the layer itself.
    static bool CreationFails();
    static bool ManualSignIn();
    static Timeout FetchLatency();
    static void Register(const std::shared_ptr<detail::ServicesCore>& core);
    static void Record(Increment increment);
    static void Record(Submission submission);
    static void RecordAchievementScreen();
};

}  // namespace gpg::testing
