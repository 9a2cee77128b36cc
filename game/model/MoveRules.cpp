/*
 * Picks where a selected run may go and then writes the move into the table. Tap, probe and drop
 * requests share one ordered search, whose helpers either return a target or pass to the next
 * rule; they only read the table. The chosen target then goes to applyMove, which changes pile,
 * row and positions but leaves the deck order alone, so deck indexes held in the selection and
 * target stay valid. The searches depend on that order: within a pile, the card nearest the end of
 * the deck counts as its top.
 */
#include "game/model/MoveRules.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Tap and Probe take the first target that fits; Drop accepts a target only where the candidate
// lies.
enum class Mode { Tap, Probe, Drop };

bool matches(const std::optional<DropCandidate>& candidate, const Card& card) {
    return candidate && candidate->column == card.column && candidate->row == card.row;
}

// 0 can mean "none" because piles are numbered from 1.
int firstEmpty(const Table& table, int from, int to) {
    for (int p = from; p <= to; ++p) {
        if (table.isEmpty(p)) return p;
    }
    return 0;
}

std::optional<Target> aceToEmptyFoundation(const Table& t, const Selection& sel, Mode mode,
                                           const std::optional<DropCandidate>& cand) {
    const Card& s = t.deck[sel.front()];
    if (sel.size() != 1 || s.typen != 1) return std::nullopt;
    if (mode == Mode::Drop) {
        if (cand && isFoundation(cand->column) && t.isEmpty(cand->column)) {
            return Target{Target::Kind::EmptyFoundation, cand->column, -1};
        }
        return std::nullopt;
    }
    const int f = firstEmpty(t, 9, 12);
    if (f == 0) return std::nullopt;
    return Target{Target::Kind::EmptyFoundation, f, -1};
}

std::optional<Target> ontoFoundation(const Table& t, const Selection& sel, Mode mode,
                                     const std::optional<DropCandidate>& cand) {
    if (sel.size() != 1) return std::nullopt;
    const Card& s = t.deck[sel.front()];
    // Walking from the back, the first card met in a pile is its top. The pile is marked before
    // the card is tested, so a buried card can't match after its top has failed.
    bool seen[kPileCount + 1] = {};
    for (int i = static_cast<int>(t.deck.size()) - 1; i >= 0; --i) {
        const Card& f = t.deck[i];
        if (!isFoundation(f.column) || seen[f.column]) continue;
        seen[f.column] = true;
        if (f.symbol != s.symbol || s.typen != f.typen + 1) continue;
        if (mode == Mode::Drop && !matches(cand, f)) continue;
        return Target{Target::Kind::FoundationCard, f.column, i};
    }
    return std::nullopt;
}

std::optional<Target> ontoTableauCard(const Table& t, const Selection& sel, Mode mode,
                                      const std::optional<DropCandidate>& cand) {
    // The target column isn't empty, so all empty columns remain available for parking and none is
    // deducted.
    if (!runFits(t, static_cast<int>(sel.size()), false)) return std::nullopt;
    const Card& s = t.deck[sel.front()];
    bool seen[kPileCount + 1] = {};
    for (int i = static_cast<int>(t.deck.size()) - 1; i >= 0; --i) {
        const Card& c = t.deck[i];
        // The run's own column is skipped, so a run can't be offered the column it already lies
        // in.
        if (!isTableau(c.column) || c.column == s.column || seen[c.column]) continue;
        seen[c.column] = true;
        if (c.back != 0 || c.colour == s.colour || c.typen != s.typen + 1) continue;
        if (mode == Mode::Drop && !matches(cand, c)) continue;
        return Target{Target::Kind::TableauCard, c.column, i};
    }
    return std::nullopt;
}

std::optional<Target> intoEmptyColumn(const Table& t, const Selection& sel, Mode mode,
                                      const std::optional<DropCandidate>& cand) {
    // An empty column that receives the run can't also serve as parking, so the capacity is
    // halved. In a drop this depends on the candidate alone, not on whether some other column is
    // empty.
    const bool toEmpty = mode == Mode::Drop ? cand && isTableau(cand->column) && t.isEmpty(cand->column)
                                            : t.emptyColumns() > 0;
    if (!runFits(t, static_cast<int>(sel.size()), toEmpty)) return std::nullopt;
    for (int c = 1; c <= kColumns; ++c) {
        if (!t.isEmpty(c)) continue;
        if (mode == Mode::Drop && !(cand && cand->column == c)) continue;
        return Target{Target::Kind::EmptyColumn, c, -1};
    }
    return std::nullopt;
}

std::optional<Target> intoFreeCell(const Table& t, const Selection& sel, Mode mode,
                                   const std::optional<DropCandidate>& cand) {
    const Card& s = t.deck[sel.front()];
    if (sel.size() != 1 || !(isTableau(s.column) || isFreeCell(s.column))) return std::nullopt;
    // Free cells start at pile 13: with a count of 2, piles 13 and 14 exist and 15 does not.
    const auto exists = [&t](int pile) { return pile - 12 <= t.freeCellCount; };
    if (mode == Mode::Drop) {
        if (cand && isFreeCell(cand->column) && t.isEmpty(cand->column) && exists(cand->column)) {
            return Target{Target::Kind::FreeCell, cand->column, -1};
        }
        return std::nullopt;
    }
    const int f = firstEmpty(t, 13, 16);
    // The lowest empty place decides: if it lies beyond the count, so do all higher ones.
    if (f == 0 || !exists(f)) return std::nullopt;
    return Target{Target::Kind::FreeCell, f, -1};
}

std::optional<Target> search(const Table& t, const Selection& sel, Mode mode,
                             const std::optional<DropCandidate>& cand) {
    if (sel.empty()) return std::nullopt;
    if (auto r = aceToEmptyFoundation(t, sel, mode, cand)) return r;
    if (auto r = ontoFoundation(t, sel, mode, cand)) return r;
    if (auto r = ontoTableauCard(t, sel, mode, cand)) return r;
    // A probe ends here, so a move that merely parks cards is not reported.
    if (mode == Mode::Probe) return std::nullopt;
    if (auto r = intoEmptyColumn(t, sel, mode, cand)) return r;
    return intoFreeCell(t, sel, mode, cand);
}

Point lowered(Point p, float steps, float rowStep) { return {p.x, p.y - steps * rowStep}; }

}  // namespace

// With 4 free cells, 1 occupied, and 2 empty columns, the result is (4 - 1 + 1) x 2^2 = 16, or 8
// when one of those columns is the target. ldexp also takes a negative exponent, which a shift
// would not.
int runCapacity(const Table& table, bool toEmptyColumn) {
    int filled = 0;
    for (int p = 1; p <= kColumns; ++p) filled += table.isEmpty(p) ? 0 : 1;
    int occupied = 0;
    for (int p = kFirstFreeCell; p <= kPileCount; ++p) occupied += table.isEmpty(p) ? 0 : 1;
    const int exponent = kColumns - filled - (toEmptyColumn ? 1 : 0);
    return static_cast<int>(std::ldexp(static_cast<double>(table.freeCellCount - occupied + 1), exponent));
}

bool runFits(const Table& table, int count, bool toEmptyColumn) {
    return count == 1 || runCapacity(table, toEmptyColumn) >= count;
}

// The empty candidate is harmless here, since only Drop reads it.
std::optional<Target> tapTarget(const Table& table, const Selection& selection) {
    return search(table, selection, Mode::Tap, std::nullopt);
}

std::optional<Target> probeTarget(const Table& table, const Selection& selection) {
    return search(table, selection, Mode::Probe, std::nullopt);
}

// Without a candidate every rule declines, so the result is empty.
std::optional<Target> dropTarget(const Table& table, const Selection& selection,
                                 const std::optional<DropCandidate>& candidate) {
    return search(table, selection, Mode::Drop, candidate);
}

PlacePositions restingPlaces(const Card& card, const PilePlaces& places, float step) {
    if (!isPile(card.column)) return {card.portraitPosition, card.landscapePosition};
    const PlacePositions& place = places[card.column];
    if (!isTableau(card.column)) return place;
    // Rows count from 1: row 4 lies three steps down, while row 0 is treated like row 1.
    const float below = static_cast<float>(std::max(card.row, 1) - 1);
    return {lowered(place.portrait, below, step), lowered(place.landscape, below, step)};
}

void layOutOnPlaces(std::vector<Card>& deck, const PilePlaces& places, float step) {
    for (Card& card : deck) {
        const PlacePositions rest = restingPlaces(card, places, step);
        card.portraitPosition = rest.portrait;
        card.landscapePosition = rest.landscape;
    }
}

// Legality isn't checked again, so the target must come from a search on this same table.
MoveOutcome applyMove(Table& table, const Selection& selection, const Target& target, const PilePlaces& places,
                      float step) {
    MoveOutcome outcome;
    // A pile place has no card beneath, hence row 0.
    const int ontoRow = target.cardIndex >= 0 ? table.deck[target.cardIndex].row : 0;
    for (int k = 0; k < static_cast<int>(selection.size()); ++k) {
        Card& m = table.deck[selection[k]];
        int row = 1;
        switch (target.kind) {
            case Target::Kind::EmptyFoundation:
            case Target::Kind::FreeCell: break;
            case Target::Kind::FoundationCard: row = ontoRow + 1; break;
            // The run keeps its order: onto a card in row 5, three cards get rows 6, 7 and 8.
            case Target::Kind::TableauCard: row = ontoRow + k + 1; break;
            case Target::Kind::EmptyColumn: row = k + 1; break;
        }
        if (isFoundation(target.pile)) ++outcome.foundationCards;
        m.column = target.pile;
        m.row = row;
        m.undoFlag = 1;
        m.actionCheck = 1;
        // Pile and row must be set by now, because the resting places are derived from them.
        const PlacePositions rest = restingPlaces(m, places, step);
        m.portraitPosition = rest.portrait;
        m.landscapePosition = rest.landscape;
    }
    return outcome;
}

}  // namespace game
