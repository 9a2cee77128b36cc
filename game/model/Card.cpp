/*
 * Supplies suit words and fresh cards; both functions fall back to clubs for a suit outside 1-4,
 * so word and stored suit agree.
 */
#include "game/model/Card.h"

namespace game {

const char* suitWord(int suit) {
    switch (suit) {
        case 2: return "Pik";
        case 3: return "Herz";
        case 4: return "Karo";
        default: return "Kreuz";
    }
}

Card makeCard(int rank, int suit, int id) {
    Card c;
    c.typen = rank;
    c.symbol = suit >= 1 && suit <= 4 ? suit : 1;
    c.colour = colourOf(c.symbol);
    c.cardId = id;
    c.back = 1;
    return c;
}

}  // namespace game
