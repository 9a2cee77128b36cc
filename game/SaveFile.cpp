/*
 * Keeps the undo history in memory for the frame loop and passes file work to the writer thread as
 * jobs. Opening and resuming block until their job is done, because their results are needed at
 * once; storing, undoing and removing update the memory side first where needed and return without
 * waiting. The jobs share ownership of the backing store, so queued writes can still finish after
 * the SaveFile is gone.
 */
#include "game/SaveFile.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Writer.h"
#include "game/StoreSettingsHook.h"

namespace game {

struct SaveFile::Backing {
    Backing(const std::string& directory, std::shared_ptr<SettingsHook> hook, FileSystem& fs)
        : settings(hook ? std::move(hook) : std::make_shared<StoreSettingsHook>()), store(directory, *settings, fs) {}
    // Must stay declared before store: members are built in this order, and store's constructor is
    // given *settings.
    std::shared_ptr<SettingsHook> settings;
    SaveStore store;
};

namespace {

// Runs job on the writer and waits for it.
template <class Job>
void onWriterAndWait(Job job) {
    // Capturing job by reference works only because get() keeps this frame alive until the job has
    // run.
    engine::Writer::shared()
        .submit([&job] {
            job();
            return true;
        })
        .get();
}

}  // namespace

// The history starts with one zeroed snapshot, so snapshot() has an entry to return before
// anything is stored.
SaveFile::SaveFile(const std::string& directory, std::shared_ptr<SettingsHook> settings, FileSystem& fs)
    : backing_(std::make_shared<Backing>(directory, std::move(settings), fs)), history_(1, Snapshot{}) {
    path_ = backing_->store.path();
    onWriterAndWait([this] { exists_ = backing_->store.fileExists(); });
}

std::optional<ResumedGame> SaveFile::resume(int storedFreeCellCount) {
    std::optional<ResumedGame> game;
    onWriterAndWait([&] {
        const SaveStore& store = backing_->store;
        game = backing_->store.resume(storedFreeCellCount);
        problem_ = store.resumeProblem();
        exists_ = store.fileExists();
        // With nothing to resume, the history stays as it was; a resumed depth of 3 loads four
        // snapshots, 0 to 3.
        if (!game) return;
        history_.clear();
        for (int k = 0; k <= game->depth; ++k) {
            const auto bytes = store.snapshot(k);
            history_.emplace_back();
            std::copy(bytes.begin(), bytes.end(), history_.back().begin());
        }
    });
    return game;
}

void SaveFile::store(int depth, const Snapshot& snapshot) {
    if (depth < 0) return;
    // Cuts off undone moves: after an undo from 5 to 3, storing move 4 shrinks six entries to five
    // and drops the old snapshot 5.
    history_.resize(static_cast<std::size_t>(depth) + 1, Snapshot{});
    history_[static_cast<std::size_t>(depth)] = snapshot;
    exists_ = true;
    engine::Writer::shared().submit([backing = backing_, depth, snapshot] {
        if (backing->store.store(depth, snapshot)) return true;
        engine::log("SaveFile: the position at move %d could not be saved", depth);
        return false;
    });
}

// Leaves the history alone; later snapshots stay in memory until the next store() cuts them.
void SaveFile::setDepth(int depth) {
    engine::Writer::shared().submit([backing = backing_, depth] {
        if (backing->store.setDepth(depth)) return true;
        engine::log("SaveFile: the save file could not follow the undo to move %d", depth);
        return false;
    });
}

void SaveFile::remove() {
    exists_ = false;
    engine::Writer::shared().submit([backing = backing_] {
        backing->store.remove();
        return true;
    });
}

std::span<const std::uint8_t, kSnapshotSize> SaveFile::snapshot(int k) const {
    const int last = static_cast<int>(history_.size()) - 1;
    // The span points into the history, so use it before the next store() or resume().
    return std::span<const std::uint8_t, kSnapshotSize>(history_[static_cast<std::size_t>(std::clamp(k, 0, last))]);
}

void SaveFile::waitForWrites() { engine::Writer::shared().flush(); }

void SaveFile::removeIn(const std::string& directory) {
    auto backing = std::make_shared<Backing>(directory, nullptr, FileSystem::posix());
    engine::Writer::shared().submit([backing] {
        backing->store.remove();
        return true;
    });
}

}  // namespace game
