#pragma once
// A process end at a chosen step of the save file's writes: the file-system and settings
// doubles count their steps, the chosen one does half its write or nothing and throws Crash,
// and every step after it (a dead process) does nothing and throws too. A restart then
// resumes what the file and the durable keys hold.

#include <map>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/model/SaveStore.h"
#include "game/model/Snapshot.h"

#include "FileSystemDoubles.h"
#include "MemorySettings.h"

namespace gametest {

struct Crash {};

class CrashPlan {
public:
    enum class Fate { Runs, Dies, Dead };
    explicit CrashPlan(int crashAt) : crashAt_(crashAt) {}
    Fate next() {
        ++steps_;
        if (steps_ < crashAt_) return Fate::Runs;
        return steps_ == crashAt_ ? Fate::Dies : Fate::Dead;
    }
    bool crashed() const { return steps_ >= crashAt_; }
    int steps() const { return steps_; }

private:
    int crashAt_;
    int steps_ = 0;
};

class CrashingFileSystem : public ForwardingFileSystem {
public:
    explicit CrashingFileSystem(CrashPlan& plan) : plan_(plan) {}
    bool create(const std::string& p, std::span<const std::uint8_t> b) override {
        if (dies()) {
            real().create(p, b.first(b.size() / 2));
            throw Crash{};
        }
        return real().create(p, b);
    }
    bool writeAt(const std::string& p, std::int64_t o, std::span<const std::uint8_t> b) override {
        if (dies()) {
            real().writeAt(p, o, b.first(b.size() / 2));
            throw Crash{};
        }
        return real().writeAt(p, o, b);
    }
    bool resize(const std::string& p, std::int64_t s) override { return step() && real().resize(p, s); }
    bool sync(const std::string& p) override { return step() && real().sync(p); }
    bool replace(const std::string& f, const std::string& t) override { return step() && real().replace(f, t); }
    bool syncDirectory(const std::string& d) override { return step() && real().syncDirectory(d); }
    bool remove(const std::string& p) override { return step() && real().remove(p); }

private:
    // True when this write is the one that dies: it writes half its bytes and throws.
    bool dies() {
        switch (plan_.next()) {
            case CrashPlan::Fate::Runs: return false;
            case CrashPlan::Fate::Dies: return true;
            case CrashPlan::Fate::Dead: throw Crash{};
        }
        return false;
    }
    bool step() {
        if (plan_.next() != CrashPlan::Fate::Runs) throw Crash{};
        return true;
    }
    CrashPlan& plan_;
};

class CrashingSettings : public MemorySettings {
public:
    CrashingSettings(std::map<std::string, int> durable, CrashPlan& plan) : MemorySettings(std::move(durable)), plan_(plan) {}

protected:
    void beforeCommit() override {
        if (plan_.next() != CrashPlan::Fate::Runs) throw Crash{};
    }

private:
    CrashPlan& plan_;
};

// Pile, row and id of every record: what a resume rebuilds from.
inline std::vector<std::tuple<int, int, int>> layout(const std::vector<game::Card>& cards) {
    std::vector<std::tuple<int, int, int>> out;
    for (const game::Card& c : cards) out.emplace_back(c.column, c.row, c.cardId);
    return out;
}

inline std::vector<std::tuple<int, int, int>> layout(std::span<const std::uint8_t, game::kSnapshotSize> s) {
    return layout(game::decodeSnapshot(s));
}

// What a process started after the crash resumes: nothing, or a depth and its position.
struct Outcome {
    bool resumed = false;
    int depth = -1;
    std::vector<std::tuple<int, int, int>> cards;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

inline Outcome restartFrom(const std::string& dir, const std::map<std::string, int>& durable) {
    MemorySettings settings(durable);
    const auto game = game::SaveStore(dir, settings).resume(4);
    if (!game) return {};
    return {true, game->depth, layout(game->cards)};
}

}  // namespace gametest
