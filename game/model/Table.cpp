/*
 * Sorts the deck by pile and row, marks which tableau cards cannot be lifted, and turns a touch
 * into the deck indices to pick up. calculateDeckOrder has to run after cards change pile or row,
 * because calculateDarkShadow compares neighbours in the deck and the picking methods rely on the
 * marks it leaves. Sorting moves cards, so a Selection taken earlier may then point at other
 * cards.
 */
#include "game/model/Table.h"

#include <algorithm>

namespace game {

namespace {

// Cards outside the piles (never in a sound position) keep their order after all piles.
int sortKey(const Card& c) {
    if (!isPile(c.column) || c.row < 1 || c.row > kCardCount) return (kPileCount + 1) * 64;
    // 64 exceeds the highest row, so piles never overlap: pile 1 row 52 gives 116, pile 2 row 1
    // gives 129.
    return c.column * 64 + c.row;
}

}  // namespace

void Table::calculateDeckOrder() {
    std::stable_sort(deck.begin(), deck.end(),
                     [](const Card& a, const Card& b) { return sortKey(a) < sortKey(b); });
    for (Card& c : deck) c.idxn = kNotSelected;
    calculateDarkShadow();
}

void Table::calculateDarkShadow() {
    bool runBroken = false;
    for (int i = static_cast<int>(deck.size()) - 1; i >= 0; --i) {
        Card& c = deck[i];
        c.blocked = 1;
        if (!isTableau(c.column)) {
            c.blocked = 0;
            continue;
        }
        const bool last = i + 1 == static_cast<int>(deck.size());
        if (last || deck[i + 1].column != c.column) {
            c.blocked = 0;
            runBroken = false;
            continue;
        }
        // A card beneath the break stays blocked even if it fits its neighbour: in black 8, red 7,
        // black 7 only the last is free.
        if (runBroken) continue;
        const Card& above = deck[i + 1];
        if (above.typen == c.typen - 1 && above.colour != c.colour) {
            c.blocked = 0;
        } else {
            runBroken = true;
        }
    }
}

int Table::cardsIn(int pile) const {
    return static_cast<int>(std::count_if(deck.begin(), deck.end(), [pile](const Card& c) { return c.column == pile; }));
}

int Table::topIndex(int pile) const {
    // Compares rows instead of relying on deck order, so it also works before a sort.
    int best = -1;
    for (int i = 0; i < static_cast<int>(deck.size()); ++i) {
        if (deck[i].column == pile && (best < 0 || deck[i].row > deck[best].row)) best = i;
    }
    return best;
}

int Table::emptyColumns() const {
    int n = 0;
    for (int p = 1; p <= kColumns; ++p) n += isEmpty(p) ? 1 : 0;
    return n;
}

bool Table::tableauOrCellMoving() const {
    return std::any_of(deck.begin(), deck.end(), [](const Card& c) {
        return c.actionCheck != 0 && (isTableau(c.column) || isFreeCell(c.column));
    });
}

bool Table::anyMoving() const {
    return std::any_of(deck.begin(), deck.end(), [](const Card& c) { return c.actionCheck != 0; });
}

Selection Table::pickRun(int index) const {
    Selection picked;
    const Card& touched = deck[index];
    if (isFreeCell(touched.column)) {
        for (int i = static_cast<int>(deck.size()) - 1; i >= 0; --i) {
            if (deck[i].column == touched.column && deck[i].back == 0) return {i};
        }
        return {};
    }
    if (!isTableau(touched.column) || touched.blocked) return {};
    for (int i = static_cast<int>(deck.size()) - 1; i >= 0; --i) {
        const Card& c = deck[i];
        // Walking backwards and inserting in front gives ascending indices, with the touched card
        // first.
        if (c.column == touched.column && !c.blocked && c.row >= touched.row) picked.insert(picked.begin(), i);
    }
    return picked;
}

PickResult Table::pickAt(std::span<const Rect> boxes, const Rect& hitSquare, int hdFactor) const {
    PickResult result;
    const float widen = 1.5f * static_cast<float>(hdFactor);
    const int n = std::min(static_cast<int>(deck.size()), static_cast<int>(boxes.size()));
    // Going from the back, the higher row is met first where cards of a column overlap.
    for (int i = n - 1; i >= 0; --i) {
        const Card& c = deck[i];
        const Rect& b = boxes[i];
        const Rect hit{b.x - widen, b.y, b.w + 2 * widen, b.h};
        if (c.blocked || !hit.intersects(hitSquare)) continue;
        if (c.actionCheck) {
            result.kind = PickResult::Kind::Animating;
            return result;
        }
        // Set before the foundation test, so a touched foundation card counts although it is never
        // picked.
        result.touchedCard = true;
        if (isFoundation(c.column)) continue;
        Selection picked = pickRun(i);
        if (picked.empty()) continue;
        result.kind = PickResult::Kind::Picked;
        result.selection = std::move(picked);
        return result;
    }
    return result;
}

}  // namespace game
