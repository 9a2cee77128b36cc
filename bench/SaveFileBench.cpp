// Cost of storing one move in the save file at depths 10, 100 and 1000, beside rewriting
// the whole history as one file each time, and a move's share of the frame loop and of the
// writer thread with the real settings store.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/base/SettingsStore.h"
#include "engine/base/Writer.h"
#include "game/SaveFile.h"
#include "game/model/SaveStore.h"
#include "tests/game/FileSystemDoubles.h"

namespace {

class MemorySettings : public game::SettingsHook {
public:
    int getInt(const std::string& key) override { return values_[key]; }
    void setInt(const std::string& key, int value) override { values_[key] = value; }
    bool commitInt(const std::string& key, int value) override {
        values_[key] = value;
        return true;
    }

private:
    std::map<std::string, int> values_;
};

class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/savebenchXXXXXX";
        path_ = mkdtemp(tmpl);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

game::Snapshot snapshotNumber(int k) {
    game::Snapshot s{};
    s.fill(static_cast<std::uint8_t>(k));
    return s;
}

// One move at depth d + 1 after a history of d moves; the undo that resets the depth is
// not timed.
void BM_StoreMove(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    TempDir dir;
    MemorySettings settings;
    gametest::CountingFileSystem fs;
    game::SaveStore store(dir.path(), settings, fs);
    for (int d = 0; d <= depth; ++d) store.store(d, snapshotNumber(d));
    const game::Snapshot next = snapshotNumber(depth + 1);
    std::int64_t bytes = 0;
    for (auto _ : state) {
        fs.written = 0;
        store.store(depth + 1, next);
        bytes += fs.written;
        state.PauseTiming();
        store.setDepth(depth);
        state.ResumeTiming();
    }
    state.counters["bytes_per_store"] = benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}

// One move as the play layer makes it, on the real settings store opened on a file in the
// directory and holding the keys of a launched game: the move's snapshot and key writes are
// handed to the save file, and the frame's end hands the store's commit over. The timed part
// is the frame loop's share; writer_us is the writer thread's time for the same move (the
// snapshot, its sync, the store's commit of "UndoCounter"), taken from its busy time while
// the benchmark waits for it untimed, with the undo that resets the depth.
void BM_MoveCommittingTheStore(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    TempDir dir;
    engine::SettingsStore& store = engine::SettingsStore::shared();
    store.open(dir.path() + "/settings.plist");
    for (int i = 0; i < 150; ++i) store.setInt("setting" + std::to_string(i), i);
    engine::Writer& writer = engine::Writer::shared();
    game::SaveFile save(dir.path());
    for (int d = 0; d <= depth; ++d) save.store(d, snapshotNumber(d));
    writer.flush();
    const game::Snapshot next = snapshotNumber(depth + 1);
    std::chrono::nanoseconds writerTime{0};
    int moves = 0;
    for (auto _ : state) {
        save.store(depth + 1, next);
        store.setInt("lastMoves", ++moves);  // a move's own keys
        store.commitIfDirty();               // the frame's end
        state.PauseTiming();
        const auto busy = writer.busyTime();
        writer.flush();
        writerTime += writer.busyTime() - busy;
        save.setDepth(depth);
        store.commitIfDirty();
        writer.flush();
        state.ResumeTiming();
    }
    state.counters["writer_us"] = benchmark::Counter(
        std::chrono::duration<double, std::micro>(writerTime).count() / static_cast<double>(state.iterations()));
    store.resetForTests();
}

// The whole history as one file per move: written, synced and renamed into place.
void BM_FullRewrite(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    TempDir dir;
    gametest::CountingFileSystem fs;
    std::vector<std::uint8_t> history(static_cast<std::size_t>(game::historyBytes(depth + 1)), 7);
    const std::string path = dir.path() + "/kartendata.data";
    std::int64_t bytes = 0;
    for (auto _ : state) {
        fs.written = 0;
        fs.create(path + ".tmp", history);
        fs.sync(path + ".tmp");
        fs.replace(path + ".tmp", path);
        fs.syncDirectory(dir.path());
        bytes += fs.written;
    }
    state.counters["bytes_per_store"] = benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}

}  // namespace

BENCHMARK(BM_StoreMove)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveCommittingTheStore)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRewrite)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
