#pragma once
// The nearest legal target under a dragged run, from the bounding boxes of the table.

#include <array>
#include <optional>
#include <span>

#include "game/model/MoveRules.h"

namespace game {

struct DropScene {
    Rect dragged;                   // the first selected card where it is drawn now
    std::span<const Rect> cards;    // bounding box of every deck card, by deck index
    // Bounding boxes of the pile places that exist, by pile number (index 0 unused).
    std::array<std::optional<Rect>, kPileCount + 1> places;
};

struct DropChoice {
    DropCandidate candidate;
    Target target;
};

// A tableau card's drop zone reaches from its top edge 300 card heights down; any other
// card's zone is its own box. Empty column places use the tableau zone.
Rect dropZone(const Rect& box, int pile);

// Legal cards first (the nearer on both axes wins, ties to the one met first), then empty
// columns, then foundation places and free cells (nearer on the vertical axis).
std::optional<DropChoice> chooseDropTarget(const Table& table, const Selection& selection, const DropScene& scene);

}  // namespace game
