#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <random>

#include "CrashDoubles.h"
#include "FileSystemDoubles.h"
#include "MemorySettings.h"
#include "PlayedGame.h"
#include "TableFixture.h"
#include "game/model/SaveStore.h"
#include "game/model/Shuffle.h"

using game::SaveStore;
using game::Snapshot;
using game::Table;
namespace fs = std::filesystem;

using gametest::playGame;
using gametest::Crash;
using gametest::CrashPlan;
using gametest::CrashingFileSystem;
using gametest::CrashingSettings;
using gametest::layout;
using gametest::Outcome;
using gametest::restartFrom;

namespace {

class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/savestoreXXXXXX";
        path_ = mkdtemp(tmpl);
    }
    ~TempDir() { fs::remove_all(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

std::int64_t fileSize(const SaveStore& s) { return static_cast<std::int64_t>(fs::file_size(s.path())); }

// Pile, row and id of every record: what a resume rebuilds from.
}  // namespace

TEST(SaveStoreTest, FileSizeFollowsTheDepthAndResumeReadsTheCurrentSnapshot) {
    TempDir dir;
    gametest::MemorySettings settings;
    const std::vector<Snapshot> snaps = playGame(3, 6);
    SaveStore store(dir.path(), settings);
    ASSERT_TRUE(store.store(0, snaps[0]));
    EXPECT_EQ(fileSize(store), 4992);
    EXPECT_EQ(settings.durable().at("UndoCounter"), 0);
    for (int d = 1; d <= 3; ++d) ASSERT_TRUE(store.store(d, snaps[d]));
    EXPECT_EQ(fileSize(store), 14976);
    EXPECT_EQ(settings.durable().at("UndoCounter"), 3);
    ASSERT_TRUE(store.store(4, snaps[4]));
    ASSERT_TRUE(store.store(5, snaps[5]));
    // Undo 5 -> 3, then a move stores snapshot 4 over the old one.
    ASSERT_TRUE(store.setDepth(4));
    ASSERT_TRUE(store.setDepth(3));
    EXPECT_EQ(settings.durable().at("UndoCounter"), 3);
    ASSERT_TRUE(store.store(4, snaps[6]));
    EXPECT_EQ(fileSize(store), 19968);

    // The file holds the history byte for byte: snapshot k at 2496 k, reserved bytes zero.
    std::vector<char> bytes(static_cast<std::size_t>(fileSize(store)));
    std::ifstream(store.path(), std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(std::memcmp(bytes.data() + 2496 * 4, snaps[6].data(), 2496), 0);
    EXPECT_EQ(std::memcmp(bytes.data(), snaps[0].data(), 2496), 0);
    for (int i = 0; i < 52 * 5; ++i) EXPECT_EQ(bytes[static_cast<std::size_t>(48 * i + 46)], 0);

    gametest::MemorySettings restarted(settings.durable());
    SaveStore again(dir.path(), restarted);
    const auto game = again.resume(4);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->depth, 4);
    EXPECT_EQ(layout(game->cards), layout(snaps[6]));
    EXPECT_EQ(layout(again.snapshot(3)), layout(snaps[3]));  // undo still reaches back
}

TEST(SaveStoreTest, RestartAfterUndoResumesTheUndonePosition) {
    TempDir dir;
    gametest::MemorySettings settings;
    const std::vector<Snapshot> snaps = playGame(8, 3);
    SaveStore store(dir.path(), settings);
    for (int d = 0; d <= 3; ++d) ASSERT_TRUE(store.store(d, snaps[d]));
    ASSERT_TRUE(store.setDepth(2));
    EXPECT_EQ(fileSize(store), 9984);
    gametest::MemorySettings restarted(settings.durable());
    const auto game = SaveStore(dir.path(), restarted).resume(4);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->depth, 2);
    EXPECT_EQ(layout(game->cards), layout(snaps[2]));

    // Replay: depth 0, the deal.
    ASSERT_TRUE(store.setDepth(0));
    gametest::MemorySettings replayed(settings.durable());
    const auto deal = SaveStore(dir.path(), replayed).resume(4);
    ASSERT_TRUE(deal);
    EXPECT_EQ(layout(deal->cards), layout(snaps[0]));
}

// A key that could not be made durable must not be followed by a file cut to it: the key
// left on disk would then promise more history than the file holds, and the game is lost.
TEST(SaveStoreTest, AFailedKeyCommitLeavesAFileThatTheOldKeyResumes) {
    const std::vector<Snapshot> snaps = playGame(13, 6);
    struct Case {
        const char* what;
        std::function<void(SaveStore&)> whileFailing;
        int depth;  // resumed
        int snap;
    };
    const Case cases[] = {
        {"undo", [](SaveStore& s) { EXPECT_FALSE(s.setDepth(3)); }, 4, 4},
        {"two undos", [](SaveStore& s) { s.setDepth(3); s.setDepth(2); }, 4, 4},
        {"undo, then a move", [&](SaveStore& s) { s.setDepth(3); s.store(4, snaps[6]); }, 4, 6},
        {"undo, then two moves", [&](SaveStore& s) { s.setDepth(2); s.store(3, snaps[5]); s.store(4, snaps[6]); }, 4, 6},
    };
    for (const Case& c : cases) {
        TempDir dir;
        gametest::MemorySettings settings;
        SaveStore store(dir.path(), settings);
        for (int d = 0; d <= 4; ++d) ASSERT_TRUE(store.store(d, snaps[static_cast<std::size_t>(d)]));
        settings.failCommits(true);
        c.whileFailing(store);

        gametest::MemorySettings restarted(settings.durable());
        const auto game = SaveStore(dir.path(), restarted).resume(4);
        ASSERT_TRUE(game) << c.what;
        EXPECT_EQ(game->depth, c.depth) << c.what;
        EXPECT_EQ(layout(game->cards), layout(snaps[static_cast<std::size_t>(c.snap)])) << c.what;
    }
}

namespace {

// A valid file at depth 2 for the corruption cases; each case edits records of the
// current snapshot (index 2) or the file or the key.
struct Corruption {
    const char* name;
    std::function<void(std::vector<std::uint8_t>& file, int& key, int& freeCells)> apply;
    int resumed = -1;  // the depth resumed, -1: nothing (the file is removed)
};

void setField(std::vector<std::uint8_t>& file, int snapshot, int record, int offset, int value) {
    const std::size_t at = 2496u * static_cast<std::size_t>(snapshot) + 48u * static_cast<std::size_t>(record) +
                           static_cast<std::size_t>(offset);
    file[at] = static_cast<std::uint8_t>(value & 0xFF);
    file[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

int field(const std::vector<std::uint8_t>& file, int snapshot, int record, int offset) {
    const std::size_t at = 2496u * static_cast<std::size_t>(snapshot) + 48u * static_cast<std::size_t>(record) +
                           static_cast<std::size_t>(offset);
    return static_cast<std::int16_t>(file[at] | (file[at + 1] << 8));
}

// Record of the top card of a pile (-1 when empty).
int topOf(const std::vector<std::uint8_t>& file, int snapshot, int pile) {
    int best = -1;
    for (int r = 0; r < 52; ++r) {
        if (field(file, snapshot, r, 34) == pile && (best < 0 || field(file, snapshot, r, 36) > field(file, snapshot, best, 36))) {
            best = r;
        }
    }
    return best;
}

// Moves a record onto a pile at a row.
void place(std::vector<std::uint8_t>& f, int record, int pile, int row) {
    setField(f, 2, record, 34, pile);
    setField(f, 2, record, 36, row);
}

constexpr int kRank = 24, kSuit = 26, kColour = 32, kPile = 34, kRow = 36, kId = 40;

}  // namespace

// A damaged file resumes the deepest snapshot below which everything validates; without a
// valid deal nothing is resumed. Either way the fault is described once.
TEST(SaveStoreTest, DamagedFilesResumeTheDeepestValidSnapshotOrNothing) {
    // Position after 2 moves of a game whose moves used free cells and a foundation.
    const std::vector<Snapshot> snaps = playGame(11, 2);
    const std::vector<Corruption> cases = {
        {"untouched", [](auto&, int&, int&) {}, 2},
        {"truncated inside snapshot 1", [](auto& f, int&, int&) { f.resize(3000); }, 0},
        {"truncated inside the deal", [](auto& f, int&, int&) { f.resize(2000); }, -1},
        {"key deeper than the file", [](auto&, int& key, int&) { key = 3; }, 2},
        {"negative key", [](auto&, int& key, int&) { key = -1; }, -1},
        {"duplicate card", [](auto& f, int&, int&) {
             setField(f, 2, 1, kRank, field(f, 2, 0, kRank));
             setField(f, 2, 1, kSuit, field(f, 2, 0, kSuit));
             setField(f, 2, 1, kColour, field(f, 2, 0, kColour));
         }, 1},
        {"duplicate id", [](auto& f, int&, int&) { setField(f, 2, 1, kId, field(f, 2, 0, kId)); }, 1},
        {"rank 0", [](auto& f, int&, int&) { setField(f, 2, 5, kRank, 0); }, 1},
        {"suit 5", [](auto& f, int&, int&) { setField(f, 2, 5, kSuit, 5); }, 1},
        {"pile 17", [](auto& f, int&, int&) { setField(f, 2, 5, kPile, 17); }, 1},
        {"gap in rows", [](auto& f, int&, int&) { setField(f, 2, topOf(f, 2, 1), kRow, 9); }, 1},
        {"two cards in one free cell", [](auto& f, int&, int&) {
             place(f, topOf(f, 2, 6), 16, 1);
             place(f, topOf(f, 2, 7), 16, 2);
         }, 1},
        {"free cell beyond the count", [](auto& f, int&, int& cells) {
             cells = 2;
             place(f, topOf(f, 2, 6), 15, 1);
         }, 1},
        {"foundation not from the ace", [](auto& f, int&, int&) {
             const int a = field(f, 2, topOf(f, 2, 6), kRank) != 1 ? topOf(f, 2, 6) : topOf(f, 2, 7);
             place(f, a, 12, 1);
         }, 1},
        {"ids swapped against the deal", [](auto& f, int&, int&) {
             const int a = field(f, 1, 3, kId);
             setField(f, 1, 3, kId, field(f, 1, 4, kId));
             setField(f, 1, 4, kId, a);
         }, 0},
        {"deal snapshot broken", [](auto& f, int&, int&) { setField(f, 0, 7, kPile, 0); }, -1},
        {"free-cell count 5", [](auto&, int&, int& cells) { cells = 5; }, -1},
        {"free-cell count 0", [](auto&, int&, int& cells) { cells = 0; }, -1},
    };
    for (const Corruption& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        gametest::MemorySettings settings;
        SaveStore store(dir.path(), settings);
        for (int d = 0; d <= 2; ++d) ASSERT_TRUE(store.store(d, snaps[d]));
        std::vector<std::uint8_t> file(static_cast<std::size_t>(fileSize(store)));
        std::ifstream(store.path(), std::ios::binary).read(reinterpret_cast<char*>(file.data()),
                                                           static_cast<std::streamsize>(file.size()));
        int key = 2;
        int cells = 4;
        c.apply(file, key, cells);
        std::ofstream(store.path(), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        gametest::MemorySettings restarted({{"UndoCounter", key}});
        SaveStore again(dir.path(), restarted);
        const auto game = again.resume(cells);
        const bool clean = std::string(c.name) == "untouched";
        EXPECT_EQ(again.resumeProblem().empty(), clean) << again.resumeProblem();
        EXPECT_EQ(fs::exists(again.path()), c.resumed >= 0);
        ASSERT_EQ(game.has_value(), c.resumed >= 0);
        if (!game) continue;
        EXPECT_EQ(game->depth, c.resumed);
        EXPECT_EQ(layout(game->cards), layout(snaps[static_cast<std::size_t>(c.resumed)]));
        // The play layer stores the resumed position again: file and key then agree on it.
        ASSERT_TRUE(again.store(game->depth, snaps[static_cast<std::size_t>(c.resumed)]));
        EXPECT_EQ(fileSize(again), game::historyBytes(c.resumed));
        EXPECT_EQ(restarted.getInt("UndoCounter"), c.resumed);
        SaveStore third(dir.path(), restarted);
        ASSERT_TRUE(third.resume(cells));
        EXPECT_TRUE(third.resumeProblem().empty()) << third.resumeProblem();
    }
}

TEST(SaveStoreTest, AFileCutInsideSnapshotTwelveStillHoldsElevenMoves) {
    TempDir dir;
    gametest::MemorySettings settings;
    const std::vector<Snapshot> snaps = playGame(7, 12);
    SaveStore store(dir.path(), settings);
    for (int d = 0; d <= 12; ++d) ASSERT_TRUE(store.store(d, snaps[d]));
    fs::resize_file(store.path(), 12 * 2496 + 1000);

    SaveStore again(dir.path(), settings);
    const auto game = again.resume(4);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->depth, 11);
    EXPECT_EQ(layout(game->cards), layout(snaps[11]));
    for (int k = 0; k <= 11; ++k) EXPECT_EQ(layout(again.snapshot(k)), layout(snaps[static_cast<std::size_t>(k)])) << k;
    EXPECT_NE(again.resumeProblem().find("snapshot 12"), std::string::npos) << again.resumeProblem();
}

TEST(SaveStoreTest, ThreeFreeCellsReadAsFourAndALongerFileIsTrimmed) {
    TempDir dir;
    gametest::MemorySettings settings;
    const std::vector<Snapshot> snaps = playGame(5, 3);
    SaveStore store(dir.path(), settings);
    for (int d = 0; d <= 3; ++d) ASSERT_TRUE(store.store(d, snaps[d]));
    // The key lags one store behind the data, as after a crash before its commit.
    gametest::MemorySettings restarted({{"UndoCounter", 2}});
    SaveStore again(dir.path(), restarted);
    const auto game = again.resume(3);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->freeCellCount, 4);
    EXPECT_EQ(game->depth, 2);
    EXPECT_EQ(fileSize(again), 9984);
}

namespace {

// Runs `prepare` cleanly, then `operation` with a crash at every step in turn, and checks
// that each restart resumes the position before or after the operation.
void crashAtEveryStep(const std::function<void(SaveStore&)>& prepare, const std::function<void(SaveStore&)>& operation,
                      const Outcome& before, const Outcome& after) {
    for (int crashAt = 1;; ++crashAt) {
        TempDir dir;
        gametest::MemorySettings setup;
        {
            SaveStore store(dir.path(), setup);
            prepare(store);
        }
        CrashPlan plan(crashAt);
        CrashingFileSystem fs(plan);
        CrashingSettings settings(setup.durable(), plan);
        SaveStore store(dir.path(), settings, fs);
        bool crashed = false;
        try {
            if (before.resumed) store.resume(4);
            operation(store);
        } catch (const Crash&) {
            crashed = true;
        }
        const Outcome got = restartFrom(dir.path(), settings.durable());
        if (crashed) {
            EXPECT_TRUE(got == before || got == after) << "crash at step " << crashAt << ": depth " << got.depth;
        } else {
            EXPECT_EQ(got, after) << "no crash";
            EXPECT_GT(crashAt, 2) << "every operation has at least two steps";
            return;
        }
    }
}

}  // namespace

TEST(SaveStoreTest, ACrashAtAnyStepResumesBeforeOrAfter) {
    const std::vector<Snapshot> snaps = playGame(21, 6);
    auto at = [&snaps](int depth, int snap) { return Outcome{true, depth, layout(snaps[static_cast<std::size_t>(snap)])}; };
    auto storeUpTo = [&snaps](int depth) {
        return [&snaps, depth](SaveStore& s) {
            for (int d = 0; d <= depth; ++d) s.store(d, snaps[static_cast<std::size_t>(d)]);
        };
    };
    const auto nothing = [](SaveStore&) {};

    // The deal of a new game.
    crashAtEveryStep(nothing, [&](SaveStore& s) { s.store(0, snaps[0]); }, Outcome{}, at(0, 0));
    // Moves: the first (no resize), one that grows the file, and a later one.
    for (int d : {1, 2, 5}) {
        crashAtEveryStep(storeUpTo(d - 1), [&, d](SaveStore& s) { s.store(d, snaps[static_cast<std::size_t>(d)]); },
                         at(d - 1, d - 1), at(d, d));
    }
    // Undo, and a move after an undo overwriting the undone snapshot.
    crashAtEveryStep(storeUpTo(4), [](SaveStore& s) { s.setDepth(3); }, at(4, 4), at(3, 3));
    crashAtEveryStep(
        [&](SaveStore& s) {
            storeUpTo(4)(s);
            s.setDepth(3);
        },
        [&](SaveStore& s) { s.store(4, snaps[6]); }, at(3, 3), at(4, 6));
    // Another position at the same depth (a whole rewrite).
    crashAtEveryStep(storeUpTo(3), [&](SaveStore& s) { s.store(3, snaps[5]); }, at(3, 3), at(3, 5));
}

TEST(SaveStoreTest, AMoveWritesOneSnapshotNotTheHistory) {
    TempDir dir;
    gametest::MemorySettings settings;
    const std::vector<Snapshot> snaps = playGame(2, 6);
    gametest::CountingFileSystem counting;
    SaveStore store(dir.path(), settings, counting);
    for (int d = 0; d <= 5; ++d) store.store(d, snaps[static_cast<std::size_t>(d)]);
    counting.written = 0;
    store.store(6, snaps[6]);
    EXPECT_EQ(counting.written, 2496);
    // Re-storing the resumed position at the same depth writes nothing.
    counting.written = 0;
    store.store(6, snaps[6]);
    EXPECT_EQ(counting.written, 0);
}

namespace {

// A disk of a fixed size shared by the files of one directory: a write that would need more
// room than is left fails and writes nothing, as ENOSPC does.
class SmallDisk : public gametest::ForwardingFileSystem {
public:
    SmallDisk(std::string dir, std::int64_t capacity) : dir_(std::move(dir)), capacity_(capacity) {}
    void setCapacity(std::int64_t capacity) { capacity_ = capacity; }
    std::int64_t used() const {
        std::int64_t total = 0;
        for (const auto& entry : fs::directory_iterator(dir_)) total += static_cast<std::int64_t>(entry.file_size());
        return total;
    }

    bool create(const std::string& p, std::span<const std::uint8_t> b) override {
        return fits(static_cast<std::int64_t>(b.size()) - sizeOf(p)) && real().create(p, b);
    }
    bool writeAt(const std::string& p, std::int64_t o, std::span<const std::uint8_t> b) override {
        return fits(o + static_cast<std::int64_t>(b.size()) - sizeOf(p)) && real().writeAt(p, o, b);
    }
    bool resize(const std::string& p, std::int64_t s) override { return fits(s - sizeOf(p)) && real().resize(p, s); }

private:
    std::int64_t sizeOf(const std::string& p) { return real().size(p).value_or(0); }
    bool fits(std::int64_t growth) const { return growth <= 0 || used() + growth <= capacity_; }

    std::string dir_;
    std::int64_t capacity_;
};

}  // namespace

// One commit fails (the disk full for a moment); afterwards the disk has room for a few
// snapshots, not for a second copy of the history: the next move is still saved.
TEST(SaveStoreTest, AfterOneFailedCommitTheNextMoveIsSavedInPlace) {
    TempDir dir;
    gametest::MemorySettings settings;
    const std::vector<Snapshot> snaps = playGame(17, 12);
    SmallDisk disk(dir.path(), std::int64_t{1} << 30);
    SaveStore store(dir.path(), settings, disk);
    for (int d = 0; d <= 10; ++d) ASSERT_TRUE(store.store(d, snaps[static_cast<std::size_t>(d)]));

    settings.failCommits(true);
    EXPECT_FALSE(store.store(11, snaps[11]));
    settings.failCommits(false);
    disk.setCapacity(disk.used() + 3 * 2496);

    ASSERT_TRUE(store.store(12, snaps[12]));
    EXPECT_EQ(settings.durable().at("UndoCounter"), 12);
    gametest::MemorySettings restarted(settings.durable());
    const auto game = SaveStore(dir.path(), restarted).resume(4);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->depth, 12);
    EXPECT_EQ(layout(game->cards), layout(snaps[12]));
}

// A key whose commit failed stays out of every later commit: only a save that checks the
// commit moves the key on disk.
TEST(SaveStoreTest, AFailedKeyCommitIsNotWrittenByALaterOrdinaryCommit) {
    const std::vector<Snapshot> snaps = playGame(19, 4);
    struct Case {
        const char* what;
        std::function<void(SaveStore&)> whileFailing;
    };
    const Case cases[] = {
        {"move", [&](SaveStore& s) { EXPECT_FALSE(s.store(4, snaps[4])); }},
        {"undo", [](SaveStore& s) { EXPECT_FALSE(s.setDepth(1)); }},
    };
    for (const Case& c : cases) {
        TempDir dir;
        gametest::MemorySettings settings;
        SaveStore store(dir.path(), settings);
        for (int d = 0; d <= 3; ++d) ASSERT_TRUE(store.store(d, snaps[static_cast<std::size_t>(d)]));
        settings.failCommits(true);
        c.whileFailing(store);
        settings.failCommits(false);
        ASSERT_TRUE(settings.commit());  // the end of a frame
        EXPECT_EQ(settings.durable().at("UndoCounter"), 3) << c.what;
        EXPECT_EQ(settings.getInt("UndoCounter"), 3) << c.what;
    }
}
