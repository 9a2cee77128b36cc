/*
 * Tries the cards from the end of the deck and returns the first move that probeTarget accepts.
 * candidatesOf builds several kinds of selection for one card, and a kind whose probe fails gives
 * way to the next. The helpers rely on the deck being sorted by pile and, within a pile, by
 * ascending row. Empty places are listed only when no card yields a move.
 */
#include "game/model/HintSearch.h"

#include <optional>

namespace game {

namespace {

// c and every card of its column with a higher row (or only those above c).
Selection collectFrom(const Table& t, int index, bool includeCard) {
    Selection sel;
    const Card& c = t.deck[index];
    for (int i = static_cast<int>(t.deck.size()) - 1; i >= 0; --i) {
        const Card& k = t.deck[i];
        // Piles ascend through the deck, so once a lower one appears the whole column has been
        // seen.
        if (k.column < c.column) break;
        if (k.column != c.column) continue;
        // Inserting at the front turns the backward walk into ascending rows.
        if (k.row > c.row || (includeCard && k.row == c.row)) sel.insert(sel.begin(), i);
    }
    return sel;
}

bool isTopOfPile(const Table& t, int index) {
    return index + 1 == static_cast<int>(t.deck.size()) || t.deck[index + 1].column != t.deck[index].column;
}

// c lies directly on a blocked card of its column: it heads the ordered run.
bool headsRunOverBlocked(const Table& t, int index) {
    const Card& c = t.deck[index];
    if (!isTableau(c.column) || index == 0) return false;
    const Card& below = t.deck[index - 1];
    return below.column == c.column && below.row == c.row - 1 && below.blocked;
}

bool fitsAFoundation(const Table& t, const Card& c) {
    bool seen[kPileCount + 1] = {};
    for (int i = static_cast<int>(t.deck.size()) - 1; i >= 0; --i) {
        const Card& f = t.deck[i];
        // Only the first card met from the end, the top of its pile, counts; a 6 already covered
        // by its 7 is no longer a base.
        if (!isFoundation(f.column) || seen[f.column]) continue;
        seen[f.column] = true;
        if (f.symbol == c.symbol && f.typen == c.typen - 1) return true;
    }
    return false;
}

std::optional<Hint> probe(const Table& t, Selection sel, Hint::Candidate kind) {
    if (sel.empty()) return std::nullopt;
    const std::optional<Target> target = probeTarget(t, sel);
    if (!target) return std::nullopt;
    Hint h;
    h.kind = Hint::Kind::Move;
    h.candidate = kind;
    h.selection = std::move(sel);
    h.target = *target;
    return h;
}

std::optional<Hint> candidatesOf(const Table& t, int n) {
    const Card& c = t.deck[n];
    const bool tableau = isTableau(c.column);
    if (c.typen == 1 && (tableau || isFreeCell(c.column))) {
        if (auto h = probe(t, {n}, Hint::Candidate::Ace)) return h;
    }
    const bool heads = headsRunOverBlocked(t, n);
    if (c.typen == 13 && heads) {
        if (auto h = probe(t, collectFrom(t, n, true), Hint::Candidate::KingHeadingRun)) return h;
    }
    if (fitsAFoundation(t, c)) {
        // When c is covered, the cards above it are probed instead, to clear its way: for row 3 in
        // a column of five, rows 4 and 5.
        Selection sel = isTopOfPile(t, n) ? Selection{n} : collectFrom(t, n, false);
        if (auto h = probe(t, std::move(sel), Hint::Candidate::ForFoundation)) return h;
    }
    if (heads) {
        if (auto h = probe(t, collectFrom(t, n, true), Hint::Candidate::HeadOfRun)) return h;
    }
    if (isFreeCell(c.column)) {
        if (auto h = probe(t, {n}, Hint::Candidate::FreeCellCard)) return h;
    }
    // A row-1 card has nothing beneath it and so never counts as heading a run. Kings are left
    // out, since no higher rank exists for them to lie on.
    if (c.typen <= 12 && tableau && c.row == 1) {
        if (auto h = probe(t, collectFrom(t, n, true), Hint::Candidate::WholeColumn)) return h;
    }
    return std::nullopt;
}

}  // namespace

Hint findHint(const Table& table) {
    for (int n = static_cast<int>(table.deck.size()) - 1; n >= 0; --n) {
        const Card& c = table.deck[n];
        if (c.blocked || isFoundation(c.column)) continue;
        if (auto h = candidatesOf(table, n)) return *h;
    }
    Hint none;
    for (int pile = kFirstFreeCell; pile <= kPileCount; ++pile) {
        // The first cell is pile 13, so with two free cells only 13 and 14 pass.
        if (table.isEmpty(pile) && pile - 12 <= table.freeCellCount) none.places.push_back(pile);
    }
    for (int pile = 1; pile <= kColumns; ++pile) {
        if (table.isEmpty(pile)) none.places.push_back(pile);
    }
    none.kind = none.places.empty() ? Hint::Kind::NoMoves : Hint::Kind::EmptyPlaces;
    return none;
}

}  // namespace game
