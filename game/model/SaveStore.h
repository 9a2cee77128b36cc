#pragma once
// The undo history and its save file "kartendata.data" with the depth in "UndoCounter".
//
// File layout: the first 4992 x max(1, depth) bytes of the history, snapshot k at byte
// 2496 x k. The depth key is the commit point and always follows the data:
//  - a move at depth c + 1 first sizes the file for the new depth, writes the new
//    snapshot into the bytes behind snapshot c (never part of the committed position),
//    syncs, and only then stores and commits the key;
//  - an undo or replay commits the lower key first and trims the file afterwards;
//  - a whole rewrite (no file yet, or another position at the same depth) goes through a
//    temporary file, sync and rename.
// So after a crash the file holds at least the bytes its key promises; anything behind
// them is a store that never committed and is trimmed on resume. A store that fails part-way
// leaves the committed snapshots and key as they were: the next store retries in place from
// the committed depth; only a file in an unknown state is rewritten whole. A key whose commit
// failed is set back in memory, so only this save path ever writes it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/model/FileSystem.h"
#include "game/model/SettingsHook.h"
#include "game/model/Snapshot.h"

namespace game {

struct ResumedGame {
    int depth = 0;
    int freeCellCount = 4;
    std::vector<Card> cards;  // snapshot `depth` in record order
};

class SaveStore {
public:
    static constexpr const char* kDepthKey = "UndoCounter";
    static constexpr const char* kFileName = "kartendata.data";

    // directory is the writable directory, with or without a trailing slash.
    SaveStore(const std::string& directory, SettingsHook& settings, FileSystem& fs = FileSystem::posix());

    const std::string& path() const { return path_; }
    bool fileExists() const;
    // Depth of the position the file and key hold, or -1 when no file is known to be good.
    int committedDepth() const { return committed_; }

    // Reads and validates the saved game for the stored free-cell count (3 reads as 4) and
    // resumes the deepest snapshot up to "UndoCounter" below which every snapshot validates:
    // a file cut or damaged inside snapshot k still gives the k - 1 moves before it (the file
    // is then rewritten by the next store). When not even the deal validates, the file is
    // removed and nothing is returned: the caller deals a new game.
    std::optional<ResumedGame> resume(int storedFreeCellCount);
    // What was wrong with the file the last resume read, for one log line; empty when the
    // whole saved game was resumed.
    const std::string& resumeProblem() const { return problem_; }

    // Stores the position as snapshot `depth` of the history and in the file.
    bool store(int depth, const Snapshot& snapshot);
    // Undo and replay: the file and key describe the lower depth (nothing is written
    // for a depth at or above the committed one).
    bool setDepth(int depth);
    // Deletes the save file and the history (new game, won game).
    void remove();

    std::span<const std::uint8_t, kSnapshotSize> snapshot(int k) const;
    int historyDepth() const;  // deepest snapshot the in-memory history holds

private:
    bool storeAfterCommitted(int depth);
    bool storeAtCommitted(int depth, const Snapshot& previous);
    bool rewriteWhole(int depth);
    bool commitDepth(int depth);
    int loadValidPrefix(int depth, std::int64_t fileSize, int freeCellCount);
    std::optional<ResumedGame> failResume(std::string problem);
    std::span<const std::uint8_t> historyBytesUpTo(int depth) const;
    std::span<const std::uint8_t> snapshotBytes(int k) const;

    std::string dir_;
    std::string path_;
    std::string tmpPath_;
    SettingsHook& settings_;
    FileSystem& fs_;
    std::vector<std::uint8_t> history_;
    int committed_ = -1;
    std::string problem_;
};

}  // namespace game
