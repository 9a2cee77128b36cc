#pragma once
// One card of the table as the rules see it, and the pile numbers.

namespace game {

struct Point {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const Point&, const Point&) = default;
};

// Pile numbers: 1-8 tableau columns, 9-12 foundations, 13-16 free cells.
constexpr int kColumns = 8;
constexpr int kFirstFoundation = 9;
constexpr int kFirstFreeCell = 13;
constexpr int kPileCount = 16;
constexpr int kCardCount = 52;
constexpr int kNotSelected = 99;

constexpr bool isTableau(int pile) { return pile >= 1 && pile <= 8; }
constexpr bool isFoundation(int pile) { return pile >= 9 && pile <= 12; }
constexpr bool isFreeCell(int pile) { return pile >= 13 && pile <= 16; }
constexpr bool isPile(int pile) { return pile >= 1 && pile <= kPileCount; }

// A stored free-cell count as the game plays it: 1, 2 and 4 as they are, 3 read as 4; 0 for
// a count the game cannot play.
constexpr int playableFreeCells(int count) {
    if (count == 3) return 4;
    return count == 1 || count == 2 || count == 4 ? count : 0;
}

// The same, with 4 for a count the game cannot play.
constexpr int playableFreeCellsOrFour(int count) {
    const int playable = playableFreeCells(count);
    return playable != 0 ? playable : 4;
}

struct Card {
    int column = 0;       // pile number 1-16
    int typen = 0;        // rank 1-13
    int symbol = 0;       // suit: 1 clubs, 2 spades, 3 hearts, 4 diamonds
    int actionCheck = 0;  // a move animation runs on the card
    int back = 0;         // 1 face down
    int colour = 0;       // 1 black, 0 red
    int stack = 0;
    int undoFlag = 0;     // moved by the move being recorded
    int idxn = kNotSelected;
    int row = 0;          // 1 = deepest card of its pile
    int turnFlag = 0;
    Point portraitPosition;
    Point landscapePosition;
    Point position;       // where the card is drawn now
    int cardId = 0;       // identity 1-52 within a game
    int blocked = 0;

    const Point& restingPlace(bool landscape) const { return landscape ? landscapePosition : portraitPosition; }

    friend bool operator==(const Card&, const Card&) = default;
};

// Colour of a suit: 1 black for clubs and spades, 0 red for hearts and diamonds.
constexpr int colourOf(int suit) { return suit == 3 || suit == 4 ? 0 : 1; }

// The suit word of the face frame; a suit outside 1-4 reads as clubs.
const char* suitWord(int suit);

// A face-down card with the given rank, suit and id; a suit outside 1-4 becomes a club.
Card makeCard(int rank, int suit, int id);

}  // namespace game
