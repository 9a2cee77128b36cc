#pragma once
// Move legality, run capacity, target choice and the move's new places.

#include <array>
#include <optional>
#include <vector>

#include "game/model/Table.h"

namespace game {

// A legal target of a move. cardIndex is the deck index of the target card for the card
// kinds and -1 for a pile place.
struct Target {
    enum class Kind { EmptyFoundation, FoundationCard, TableauCard, EmptyColumn, FreeCell };
    Kind kind = Kind::EmptyFoundation;
    int pile = 0;
    int cardIndex = -1;
    friend bool operator==(const Target&, const Target&) = default;
};

// What lies under the dragged cards: a card (its pile and row) or a pile place (row 0).
struct DropCandidate {
    int column = 0;
    int row = 0;
};

// Resting places of one pile place in both layouts.
struct PlacePositions {
    Point portrait;
    Point landscape;
};
// Indexed by pile number 1-16; index 0 is unused.
using PilePlaces = std::array<PlacePositions, kPileCount + 1>;

// (free cells - occupied + 1) x 2^(empty columns - (toEmptyColumn ? 1 : 0)), truncated.
int runCapacity(const Table& table, bool toEmptyColumn);
// One card always fits; a run fits when the capacity holds it.
bool runFits(const Table& table, int count, bool toEmptyColumn);

// Tap: the first target in tap order (ace home, foundation, columns 8..1, empty column, free cell).
std::optional<Target> tapTarget(const Table& table, const Selection& selection);
// Hint probe: aces to an empty foundation, foundation builds and tableau cards only.
std::optional<Target> probeTarget(const Table& table, const Selection& selection);
// Drop: legal only onto the candidate under the dragged cards.
std::optional<Target> dropTarget(const Table& table, const Selection& selection,
                                 const std::optional<DropCandidate>& candidate);

struct MoveOutcome {
    int foundationCards = 0;  // each scores +10
};

// The resting places of a card from its pile and row alone: a tableau card lies rowStep below
// the card beneath it, a foundation or free-cell card on its place. A card outside piles 1-16
// keeps the places it has.
PlacePositions restingPlaces(const Card& card, const PilePlaces& places, float rowStep);
// Every card of the deck on the resting places of its pile and row.
void layOutOnPlaces(std::vector<Card>& deck, const PilePlaces& places, float rowStep);

// Gives every selected card its new pile, row and resting places and marks it moved and
// moving (undoFlag, actionCheck). The deck is not re-sorted: the caller does that after the
// animation plan is made.
MoveOutcome applyMove(Table& table, const Selection& selection, const Target& target, const PilePlaces& places,
                      float rowStep);

}  // namespace game
