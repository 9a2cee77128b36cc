#pragma once
// The card-by-card route of a run through the free cells and empty columns, planned at once
// after the model has already made the move.

#include <vector>

#include "game/model/MoveRules.h"

namespace game {

struct PlanStep {
    enum class Kind { FreeCell, Column, Final };
    int cardIndex = 0;     // deck index of the card
    float delay = 0.0f;    // seconds after the plan starts
    float duration = 0.0f;  // length of the flight
    Kind kind = Kind::Final;
    int pile = 0;          // the free cell or column parked on; the target for Final
    int depth = 0;         // cards already parked on that column place
    Point destination;
};

struct MovePlan {
    enum class Outcome {
        SingleCard,  // one card flies straight to its place
        Complete,    // the steps, then the final callback at finishTime
        Fallback,    // no animation: every card goes to its place at once
    };
    Outcome outcome = Outcome::Fallback;
    std::vector<PlanStep> steps;
    float finishTime = 0.0f;
    int passes = 0;
};

constexpr int kMaxPlanPasses = 53;

// table: every moved card already has its new pile, row and resting places; the deck is in
// its order of before the move. selection: the moved cards, head first. freeCellPlaces: how
// many free-cell places lie on the table (-1: the table's free-cell count).
MovePlan planRunMove(const Table& table, const Selection& selection, int sourceColumn, const PilePlaces& places,
                     float rowStep, bool landscape, int freeCellPlaces = -1);

}  // namespace game
