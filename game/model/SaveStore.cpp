#include "game/model/SaveStore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace game {

namespace {

std::int64_t offsetOf(int k) { return static_cast<std::int64_t>(kSnapshotSize) * k; }

// Equal as a position: the drawn position (bytes 0-7 of each record) is never read back.
bool samePosition(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    for (std::size_t i = 0; i < kCardCount; ++i) {
        const std::size_t at = i * kRecordSize + 8;
        if (std::memcmp(a.data() + at, b.data() + at, kRecordSize - 8) != 0) return false;
    }
    return true;
}

// Every snapshot names the same 52 cards by id: undo and replay match cards by it.
bool sameCards(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    const std::vector<Card> ca = decodeSnapshot(a.first<kSnapshotSize>());
    const std::vector<Card> cb = decodeSnapshot(b.first<kSnapshotSize>());
    std::array<int, kCardCount + 1> face{};
    for (const Card& c : ca) face[c.cardId] = c.typen * 8 + c.symbol;
    return std::all_of(cb.begin(), cb.end(), [&face](const Card& c) { return face[c.cardId] == c.typen * 8 + c.symbol; });
}

template <class... Values>
std::string described(const char* format, Values... values) {
    char text[128];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

}  // namespace

SaveStore::SaveStore(const std::string& directory, SettingsHook& settings, FileSystem& fs)
    : dir_(directory), settings_(settings), fs_(fs), history_(kSnapshotPairSize, 0) {
    const bool slash = !dir_.empty() && dir_.back() == '/';
    path_ = dir_ + (slash || dir_.empty() ? "" : "/") + kFileName;
    tmpPath_ = path_ + ".tmp";
}

bool SaveStore::fileExists() const { return fs_.size(path_).has_value(); }

std::span<const std::uint8_t> SaveStore::snapshotBytes(int k) const {
    return {history_.data() + offsetOf(k), kSnapshotSize};
}

std::span<const std::uint8_t, kSnapshotSize> SaveStore::snapshot(int k) const {
    return snapshotBytes(std::clamp(k, 0, historyDepth())).first<kSnapshotSize>();
}

int SaveStore::historyDepth() const { return static_cast<int>(history_.size() / kSnapshotSize) - 1; }

std::span<const std::uint8_t> SaveStore::historyBytesUpTo(int depth) const {
    return {history_.data(), static_cast<std::size_t>(historyBytes(depth))};
}

std::optional<ResumedGame> SaveStore::resume(int storedFreeCellCount) {
    committed_ = -1;
    problem_.clear();
    const std::optional<std::int64_t> size = fs_.size(path_);
    if (!size) return std::nullopt;
    const int freeCells = playableFreeCells(storedFreeCellCount);
    const int depth = settings_.getInt(kDepthKey);
    if (freeCells == 0) return failResume(described("the stored free-cell count %d cannot be played", storedFreeCellCount));
    if (depth < 0) return failResume(described("\"UndoCounter\" is %d", depth));
    const int good = loadValidPrefix(depth, *size, freeCells);
    if (good < 0) return failResume(problem_);
    if (good == depth && *size >= historyBytes(depth)) {
        // Bytes behind the committed depth belong to a store that never committed.
        if (*size > historyBytes(depth)) fs_.resize(path_, historyBytes(depth));
        committed_ = depth;
    } else {
        // Damaged or short: the next store rewrites the file and the key for this depth.
        history_.resize(static_cast<std::size_t>(historyBytes(good)), 0);
    }
    ResumedGame game;
    game.depth = good;
    game.freeCellCount = freeCells;
    game.cards = decodeSnapshot(snapshot(good));
    return game;
}

std::optional<ResumedGame> SaveStore::failResume(std::string problem) {
    problem_ = std::move(problem);
    remove();
    return std::nullopt;
}

// Reads what the file holds of the history of `depth` and returns the deepest snapshot up to
// it with every snapshot from the deal on valid, or -1 when the deal itself is not; the
// first fault is kept in problem_.
int SaveStore::loadValidPrefix(int depth, std::int64_t fileSize, int freeCellCount) {
    const std::int64_t bytes = std::min(fileSize, historyBytes(depth));
    history_.assign(static_cast<std::size_t>(bytes), 0);
    if (!fs_.read(path_, 0, history_)) {
        problem_ = "it cannot be read";
        return -1;
    }
    const int whole = static_cast<int>(bytes / static_cast<std::int64_t>(kSnapshotSize));
    const int last = std::min(depth, whole - 1);
    for (int k = 0; k <= last; ++k) {
        const auto snap = snapshotBytes(k).first<kSnapshotSize>();
        if (!isValidPosition(snap, freeCellCount)) {
            problem_ = described("snapshot %d is not a valid position", k);
            return k - 1;
        }
        if (!sameCards(snapshotBytes(0), snap)) {
            problem_ = described("snapshot %d holds other cards than the deal", k);
            return k - 1;
        }
    }
    if (last < depth) {
        problem_ = described("it ends inside snapshot %d (%lld bytes for \"UndoCounter\" %d)", last + 1,
                             static_cast<long long>(fileSize), depth);
    } else if (fileSize < historyBytes(depth)) {
        problem_ = described("it is shorter than \"UndoCounter\" %d promises", depth);
    }
    return last;
}

bool SaveStore::store(int depth, const Snapshot& snapshot) {
    if (depth < 0) return false;
    if (committed_ > depth && !setDepth(depth)) committed_ = -1;
    const int oldDepth = historyDepth();
    Snapshot previous{};
    if (depth <= oldDepth) std::memcpy(previous.data(), snapshotBytes(depth).data(), kSnapshotSize);
    history_.resize(static_cast<std::size_t>(historyBytes(depth)), 0);
    std::memcpy(history_.data() + offsetOf(depth), snapshot.data(), kSnapshotSize);
    // A failed step leaves the committed snapshots as they were, so the next store retries
    // in place from committed_.
    if (committed_ < 0) return rewriteWhole(depth);
    if (depth == committed_) return storeAtCommitted(depth, previous);
    return storeAfterCommitted(depth);
}

bool SaveStore::storeAfterCommitted(int depth) {
    // Size first, so the file's size is always a whole number of snapshot pairs.
    const std::int64_t bytes = historyBytes(depth);
    if (bytes != historyBytes(committed_) && !fs_.resize(path_, bytes)) return false;
    const std::int64_t from = offsetOf(committed_ + 1);
    const std::int64_t to = offsetOf(depth + 1);
    if (!fs_.writeAt(path_, from, {history_.data() + from, static_cast<std::size_t>(to - from)})) return false;
    if (!fs_.sync(path_)) return false;
    return commitDepth(depth);
}

bool SaveStore::storeAtCommitted(int depth, const Snapshot& previous) {
    if (samePosition(previous, snapshotBytes(depth))) {
        // Nothing a resume reads changes: keep the file as it is, and the history with it.
        std::memcpy(history_.data() + offsetOf(depth), previous.data(), kSnapshotSize);
        return true;
    }
    return rewriteWhole(depth);
}

bool SaveStore::rewriteWhole(int depth) {
    if (!fs_.create(tmpPath_, historyBytesUpTo(depth)) || !fs_.sync(tmpPath_)) {
        fs_.remove(tmpPath_);
        return false;
    }
    if (!fs_.replace(tmpPath_, path_)) {
        fs_.remove(tmpPath_);
        return false;
    }
    fs_.syncDirectory(dir_);
    return settings_.getInt(kDepthKey) == depth && committed_ == depth ? true : commitDepth(depth);
}

// On failure the key on disk is still the old one, and so are the snapshots it names; the
// new value reaches the disk with no later commit that nobody checks.
bool SaveStore::commitDepth(int depth) {
    if (!settings_.commitInt(kDepthKey, depth)) return false;
    committed_ = depth;
    return true;
}

bool SaveStore::setDepth(int depth) {
    if (depth < 0 || committed_ < 0 || depth >= committed_) return depth >= 0 && depth == committed_;
    // The file keeps the bytes of the older key until the lower one is durable.
    if (!commitDepth(depth)) return false;
    // A crash before this trim leaves bytes behind the key, which a resume trims.
    fs_.resize(path_, historyBytes(depth));
    return true;
}

// The history goes with the file: a later store must not write the removed game's
// snapshots behind its own.
void SaveStore::remove() {
    fs_.remove(path_);
    fs_.remove(tmpPath_);
    committed_ = -1;
    history_.assign(kSnapshotPairSize, 0);
}

}  // namespace game
