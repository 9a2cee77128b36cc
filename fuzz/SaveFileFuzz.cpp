// The save-file reader under libFuzzer. Each input either is a whole file (first byte odd) or
// patches a real saved game: a seeded game of a few moves, whose bytes the input overwrites
// and cuts. The stored depth and free-cell count come from the input too. Whatever resume
// accepts must be a valid position at the depth it reports and at the deal.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "game/TableFixture.h"
#include "game/model/MoveRules.h"
#include "game/model/SaveStore.h"
#include "game/model/Shuffle.h"
#include "game/model/Snapshot.h"
#include "game/model/Table.h"
#include "platform/libc/Rand48.h"

namespace {

class Settings : public game::SettingsHook {
public:
    int getInt(const std::string& key) override { return values[key]; }
    void setInt(const std::string& key, int value) override { values[key] = value; }
    bool commitInt(const std::string& key, int value) override {
        values[key] = value;
        return true;
    }
    std::map<std::string, int> values;
};

// The history of a seeded game played by tapping top cards: snapshot k after k moves.
std::vector<std::uint8_t> playedHistory(int moves) {
    platform::Rand48 rng(7);
    game::Table t;
    t.freeCellCount = 4;
    t.deck = game::shuffleFreeCell(rng);
    const game::PilePlaces places = gametest::places();
    game::dealToColumns(t.deck, places, 9.0f);
    std::vector<std::uint8_t> history;
    auto keep = [&] {
        const game::Snapshot s = game::takeSnapshot(t.deck);
        history.insert(history.end(), s.begin(), s.end());
    };
    keep();
    t.calculateDeckOrder();
    for (int tries = 0; tries < 2000 && static_cast<int>(history.size() / game::kSnapshotSize) <= moves; ++tries) {
        const int pile = tries % 16 + 1;
        const int top = t.topIndex(pile);
        if (top < 0 || game::isFoundation(pile)) continue;
        const game::Selection sel = t.pickRun(top);
        const auto target = game::tapTarget(t, sel);
        if (sel.empty() || !target) continue;
        game::applyMove(t, sel, *target, places, 9.0f);
        for (game::Card& c : t.deck) c.actionCheck = 0;
        t.calculateDeckOrder();
        keep();
    }
    history.resize(static_cast<std::size_t>(game::historyBytes(moves)), 0);
    return history;
}

const std::vector<std::uint8_t>& baseFile() {
    static const std::vector<std::uint8_t> base = playedHistory(3);
    return base;
}

std::string scratchDir() {
    static std::string dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/fc_savefuzz_XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) std::abort();
        return std::string(buf.data());
    }();
    return dir;
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> fileFromInput(const std::uint8_t* data, std::size_t size) {
    if (data[0] & 1) return {data + 3, data + size};
    std::vector<std::uint8_t> file = baseFile();
    std::size_t i = 3;
    if (i < size) {  // cut the tail by up to 255 x 97 bytes
        const std::size_t cut = std::size_t(data[i++]) * 97;
        file.resize(file.size() > cut ? file.size() - cut : 0);
    }
    while (i + 2 < size && !file.empty()) {  // (offset high, offset low, value) patches
        const std::size_t offset = (std::size_t(data[i]) << 8 | data[i + 1]) * 3 % file.size();
        file[offset] = data[i + 2];
        i += 3;
    }
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const int depth = static_cast<int8_t>(data[1]) % 8;  // negative depths too
    const int storedFreeCells = data[2] % 8;
    const std::string dir = scratchDir();
    Settings settings;
    settings.values[game::SaveStore::kDepthKey] = depth;
    game::SaveStore store(dir, settings);
    writeFile(store.path(), fileFromInput(data, size));

    const std::optional<game::ResumedGame> game = store.resume(storedFreeCells);
    if (game) {
        const int cells = game->freeCellCount;
        if (cells != 1 && cells != 2 && cells != 4) std::abort();
        if (game->cards.size() != game::kCardCount) std::abort();
        if (!game::isValidPosition(store.snapshot(game->depth), cells)) std::abort();
        if (!game::isValidPosition(store.snapshot(0), cells)) std::abort();
    }
    store.remove();
    return 0;
}
