#pragma once
// Small positions for the rule tests, written as piles of cards in the deal notation.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "game/model/MoveRules.h"
#include "game/model/Snapshot.h"
#include "game/model/Table.h"

namespace gametest {

// "Kc" -> rank 13, suit 1.
inline game::Card card(std::string_view text, int id = 0) {
    const std::string ranks = "A23456789TJQK";
    const std::string suits = "cshd";
    const int rank = static_cast<int>(ranks.find(text[0])) + 1;
    const int suit = static_cast<int>(suits.find(text[1])) + 1;
    game::Card c = game::makeCard(rank, suit, id ? id : 4 * (rank - 1) + suit);
    c.back = 0;
    return c;
}

// Builds a table from piles: {pile, "Kc Qh Jc"} bottom card first.
struct PileSpec {
    int pile;
    std::string cards;
};

inline game::Table tableOf(const std::vector<PileSpec>& piles, int freeCells) {
    game::Table t;
    t.freeCellCount = freeCells;
    for (const PileSpec& p : piles) {
        int row = 1;
        for (std::size_t i = 0; i + 1 < p.cards.size() || i < p.cards.size(); i += 3) {
            game::Card c = card(std::string_view(p.cards).substr(i, 2));
            c.column = p.pile;
            c.row = row++;
            t.deck.push_back(c);
        }
    }
    t.calculateDeckOrder();
    return t;
}

inline game::Table table(std::initializer_list<PileSpec> piles, int freeCells = 4) {
    return tableOf(std::vector<PileSpec>(piles), freeCells);
}

// A position of all 52 cards, as a game can reach it: a fixture that is not one fails.
inline game::Table wholeTable(const std::vector<PileSpec>& piles, int freeCells = 4) {
    game::Table t = tableOf(piles, freeCells);
    if (t.deck.size() != static_cast<std::size_t>(game::kCardCount) ||
        !game::isValidPosition(game::encodeSnapshot(t.deck), freeCells))
        ADD_FAILURE() << "the fixture is not a whole position of 52 cards";
    return t;
}

inline constexpr const char* kAllClubs = "Ac 2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc";
inline constexpr const char* kAllSpades = "As 2s 3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks";
inline constexpr const char* kAllHearts = "Ah 2h 3h 4h 5h 6h 7h 8h 9h Th Jh Qh Kh";
inline constexpr const char* kAllDiamonds = "Ad 2d 3d 4d 5d 6d 7d 8d 9d Td Jd Qd Kd";

// Deck index of the card written as "Kc".
inline int at(const game::Table& t, std::string_view text) {
    const game::Card want = card(text);
    for (int i = 0; i < static_cast<int>(t.deck.size()); ++i) {
        if (t.deck[i].typen == want.typen && t.deck[i].symbol == want.symbol) return i;
    }
    return -1;
}

// The touched card and everything unblocked on it.
inline game::Selection pick(const game::Table& t, std::string_view text) { return t.pickRun(at(t, text)); }

// Pile places on a simple grid: column n at x = 100 n, y = 1000; foundations and free
// cells in a top row.
inline game::PilePlaces places() {
    game::PilePlaces p{};
    for (int pile = 1; pile <= game::kPileCount; ++pile) {
        const float x = 100.0f * static_cast<float>(pile);
        const float y = game::isTableau(pile) ? 1000.0f : 1200.0f;
        p[pile] = {{x, y}, {x + 5000.0f, y}};
    }
    return p;
}

}  // namespace gametest
