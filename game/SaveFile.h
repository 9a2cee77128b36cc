#pragma once
// The save file as the play layer keeps it. The frame loop holds the history it reads back
// (undo, replay) and hands every change of the file and of "UndoCounter" to the writer thread,
// where a SaveStore makes it with its crash-safe steps, one job per change, in hand-over
// order: a move's snapshot is on disk before the key that names it is committed. A change
// that fails is logged by the writer; the position stays in the history.
//
// The frame loop waits for the writer only where it reads the file itself: when the save file
// is opened (a new play layer) and in waitForWrites().

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/model/FileSystem.h"
#include "game/model/SaveStore.h"
#include "game/model/SettingsHook.h"
#include "game/model/Snapshot.h"

namespace game {

class SaveFile {
public:
    // Waits for the writes handed over before, then looks at the file in directory. Without
    // settings the key lives in the engine's settings store.
    explicit SaveFile(const std::string& directory, std::shared_ptr<SettingsHook> settings = nullptr,
                      FileSystem& fs = FileSystem::posix());

    const std::string& path() const { return path_; }
    // Whether there is a saved game, as the changes handed over so far leave it.
    bool fileExists() const { return exists_; }

    // SaveStore::resume, on the writer; waits for it.
    std::optional<ResumedGame> resume(int storedFreeCellCount);
    const std::string& resumeProblem() const { return problem_; }

    // Hand the change to the writer and return.
    void store(int depth, const Snapshot& snapshot);
    void setDepth(int depth);
    void remove();

    // Snapshot k of the history (clamped to the history the frame loop holds).
    std::span<const std::uint8_t, kSnapshotSize> snapshot(int k) const;

    // Returns once every change handed over so far is on disk or has failed.
    static void waitForWrites();
    // Removes the save file in directory on the writer, after every change handed over before.
    static void removeIn(const std::string& directory);

private:
    struct Backing;
    std::shared_ptr<Backing> backing_;  // used on the writer thread only
    std::string path_;
    std::vector<Snapshot> history_;
    bool exists_ = false;
    std::string problem_;
};

}  // namespace game
