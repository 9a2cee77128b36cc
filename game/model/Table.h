#pragma once
// The 52 cards of a game in deck order (by pile 1-16, then row) and what can be picked.

#include <span>
#include <vector>

#include "game/model/Card.h"
#include "game/model/Geometry.h"

namespace game {

// Indices into Table::deck, the touched card (lowest row) first.
using Selection = std::vector<int>;

struct PickResult {
    enum class Kind {
        Nothing,    // no pickable card under the hit square
        Animating,  // the first card met is still flying: the touch does nothing
        Picked,
    };
    Kind kind = Kind::Nothing;
    Selection selection;
    bool touchedCard = false;  // an unblocked card was met (ends the first-game glow)
};

class Table {
public:
    std::vector<Card> deck;
    int freeCellCount = 4;

    // Sorts the deck by pile and row, resets idxn to 99 and recomputes the blocked cards.
    void calculateDeckOrder();
    // Marks every tableau card beneath the ordered run at the foot of its column as blocked.
    void calculateDarkShadow();

    int cardsIn(int pile) const;
    bool isEmpty(int pile) const { return cardsIn(pile) == 0; }
    // Deck index of the card with the highest row in the pile, or -1.
    int topIndex(int pile) const;
    int emptyColumns() const;
    // A move animation runs on a card of the tableau or a free cell.
    bool tableauOrCellMoving() const;
    bool anyMoving() const;

    // The touched tableau card and every unblocked card lying on it, or the free-cell card.
    Selection pickRun(int index) const;
    // The touch scan over the cards' bounding boxes (one per deck card) with the hit square.
    PickResult pickAt(std::span<const Rect> boxes, const Rect& hitSquare, int hdFactor) const;
};

}  // namespace game
