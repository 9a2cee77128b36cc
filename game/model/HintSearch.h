#pragma once
// The hint: the first candidate selection, in deck order from the end, that the probe of
// the move rules finds a target for. It builds its own selections and never reads or
// changes the player's.

#include <vector>

#include "game/model/MoveRules.h"

namespace game {

struct Hint {
    enum class Kind {
        Move,        // selection and target are set
        EmptyPlaces, // no move: the empty free cells and columns are highlighted ("selectCell")
        NoMoves,     // nothing to show but "noMoves"
    };
    // Which candidate of a card found the move, in the order they are tried.
    enum class Candidate { Ace, KingHeadingRun, ForFoundation, HeadOfRun, FreeCellCard, WholeColumn };

    Kind kind = Kind::NoMoves;
    Candidate candidate = Candidate::Ace;
    Selection selection;     // deck indices in ascending row, the probed card first
    Target target;
    std::vector<int> places; // EmptyPlaces: free cells 13.. then columns 1..8
};

Hint findHint(const Table& table);

}  // namespace game
