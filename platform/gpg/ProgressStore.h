#pragma once
// The desktop backend's record of the player's achievements (steps counted) and best scores
// (the highest submitted per leaderboard), kept in "games_services.txt" in the writable
// directory so they survive a restart. Safe from any thread. Saved atomically: a temporary
// file in the same directory, flushed and fsynced, renamed over the old one. A file that
// cannot be read is never overwritten: it is kept aside as "games_services.txt.corrupt"
// (with a number when that name is taken) and logged; the store then starts empty.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/gpg/Achievement.h"

namespace gpg {

class ProgressStore {
public:
    static ProgressStore& instance();

    // The directory of the file; empty to fall back to FREECELL_WRITABLE_DIR. Takes effect at
    // the next load.
    static void SetDirectory(std::string directory);

    void increment(const std::string& achievementId, uint32_t steps);
    void submitScore(const std::string& leaderboardId, uint64_t score);
    std::vector<Achievement> achievements();
    std::optional<uint64_t> bestScore(const std::string& leaderboardId);

    // Writes the file when something changed since the last successful write.
    void saveIfDirty();
    // Forgets what is in memory; the next use reads the file again (as after a restart).
    void unload();

private:
    ProgressStore() = default;
    void ensureLoaded();  // needs mutex_
    std::string filePath() const;

    std::mutex mutex_;
    std::mutex writeMutex_;
    bool loaded_ = false;
    std::string path_;
    std::map<std::string, uint64_t> steps_;
    std::map<std::string, uint64_t> scores_;
    uint64_t generation_ = 0;
    uint64_t savedGeneration_ = 0;
};

}  // namespace gpg
