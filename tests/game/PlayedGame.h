#pragma once
// A seeded game played by taps on top cards, as save-file snapshots.

#include <random>
#include <vector>

#include "TableFixture.h"
#include "game/model/MoveRules.h"
#include "game/model/Shuffle.h"
#include "game/model/Snapshot.h"
#include "game/model/Table.h"
#include "platform/libc/Rand48.h"

namespace gametest {

// A seeded game played by taps on top cards: snapshot k is the position after k moves.
inline std::vector<game::Snapshot> playGame(unsigned seed, int moves) {
    platform::Rand48 rng(static_cast<long>(seed));
    game::Table t;
    t.freeCellCount = 4;
    t.deck = game::shuffleFreeCell(rng);
    game::dealToColumns(t.deck, gametest::places(), 9.0f);
    std::vector<game::Snapshot> snaps = {game::takeSnapshot(t.deck)};
    t.calculateDeckOrder();
    std::mt19937 pickRng(seed);
    while (static_cast<int>(snaps.size()) <= moves) {
        const int pile = static_cast<int>(pickRng() % 16) + 1;
        const int top = t.topIndex(pile);
        if (top < 0 || game::isFoundation(pile)) continue;
        const game::Selection sel = t.pickRun(top);
        const auto target = game::tapTarget(t, sel);
        if (sel.empty() || !target) continue;
        game::applyMove(t, sel, *target, gametest::places(), 9.0f);
        for (game::Card& c : t.deck) c.actionCheck = 0;
        t.calculateDeckOrder();
        snaps.push_back(game::takeSnapshot(t.deck));
    }
    return snaps;
}

}  // namespace gametest
