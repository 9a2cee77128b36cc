#pragma once
// A made-up position as the save file the play layer resumes: the cards laid on the pile
// places of a running layout, depth 0. Shared by the finish and win-flow tests and the host's
// fixture writer.

#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "game/model/Card.h"
#include "game/model/MoveRules.h"
#include "game/model/Snapshot.h"

namespace winflow {

// One card: rank, suit (1 clubs, 2 spades, 3 hearts, 4 diamonds), pile (1-16).
struct Placed {
    int rank;
    int suit;
    int pile;
};

// Every card on its foundation (clubs 9, spades 10, hearts 11, diamonds 12) but the listed
// ones, which lie in the given piles in list order (the first one deepest).
inline std::vector<Placed> allHomeBut(const std::vector<Placed>& out) {
    std::vector<Placed> cards;
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank) {
            const bool isOut =
                std::any_of(out.begin(), out.end(), [&](const Placed& p) { return p.rank == rank && p.suit == suit; });
            if (!isOut) cards.push_back({rank, suit, 8 + suit});
        }
    cards.insert(cards.end(), out.begin(), out.end());
    return cards;
}

// The cards in record order with their resting positions on the places.
inline std::vector<game::Card> layOut(const std::vector<Placed>& position, const game::PilePlaces& places, float rowStep) {
    std::vector<game::Card> deck;
    std::array<int, 17> rows{};
    for (const Placed& p : position) {
        game::Card c = game::makeCard(p.rank, p.suit, static_cast<int>(deck.size()) + 1);
        c.back = 0;
        c.column = p.pile;
        c.row = ++rows[p.pile];
        const float drop = game::isTableau(p.pile) ? rowStep * static_cast<float>(c.row - 1) : 0.f;
        c.portraitPosition = {places[p.pile].portrait.x, places[p.pile].portrait.y - drop};
        c.landscapePosition = {places[p.pile].landscape.x, places[p.pile].landscape.y - drop};
        deck.push_back(c);
    }
    std::sort(deck.begin(), deck.end(), [](const game::Card& a, const game::Card& b) {
        return a.column != b.column ? a.column < b.column : a.row < b.row;
    });
    return deck;
}

// Writes the save file of depth 0 (the caller stores "UndoCounter" 0). False when it fails.
inline bool writeSaveFile(const std::string& path, const std::vector<game::Card>& deck) {
    const game::Snapshot snapshot = game::encodeSnapshot(deck);
    std::vector<char> bytes(game::kSnapshotPairSize, 0);
    std::copy(snapshot.begin(), snapshot.end(), bytes.begin());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Deck index of the card of that rank and suit, or -1.
inline int indexOf(const std::vector<game::Card>& deck, int rank, int suit) {
    for (std::size_t i = 0; i < deck.size(); ++i)
        if (deck[i].typen == rank && deck[i].symbol == suit) return static_cast<int>(i);
    return -1;
}

}  // namespace winflow
