/*
 * Builds a 52-card deck in deal order and sets it out on the eight columns. The deck comes from
 * one of two shuffles, which turn the caller's random draws into insertions and swaps, or from a
 * fixed list that is checked card by card. The number and order of draws decide the result, so
 * even an unused draw has to stay.
 */
#include "game/model/Shuffle.h"

#include <array>
#include <utility>

namespace game {

namespace {

long draw(platform::Rand48& rng, long n) { return rng.next() % n; }

Card shuffledCard(int rank, int suit) { return makeCard(rank, suit, 4 * (rank - 1) + suit); }

// With a and b in 0-7, lower and middle are 14-21 and upper is 9-23, so no remainder below divides
// by zero. For a = 3 and b = 5 the zones start at 0, 17 and 36.
void easyZoneSwaps(std::vector<Card>& deck, platform::Rand48& rng) {
    const long a = draw(rng, 8);
    const long b = draw(rng, 8);
    long c1 = draw(rng, 4) + 1;
    long c2 = draw(rng, 4) + 1;
    long c3 = draw(rng, 4) + 1;
    const long lower = a + 14;
    const long upperStart = a + b + 28;
    const long middle = upperStart - lower;
    const long upper = 51 - upperStart;
    for (int pass = 0; pass < 2; ++pass) {
        for (long i = 0; i < kCardCount; ++i) {
            const long r = rng.next();
            long j;
            if (i <= lower) {
                j = r % lower;
            } else if (i <= upperStart) {
                j = r % middle + lower;
            } else {
                j = r % upper + upperStart;
            }
            std::swap(deck[i], deck[j]);
        }
    }
    // The bound shrinks as c1 falls: with c1 = 4 and c2 = c3 = 1 the loop ends after three swaps.
    for (long k = 0; k < c1 + c2 + c3; ++k) {
        if (c1 <= 0) continue;
        const long x = rng.next();
        const long y = rng.next();
        const long z = rng.next();
        const long w = rng.next();
        --c1;
        const long p = z % lower;
        const long q = (w % 2 == 1) ? x % middle + lower : y % upper + upperStart;
        std::swap(deck[p], deck[q]);
    }
}

}  // namespace

std::vector<Card> shuffleFreeCell(platform::Rand48& rng) {
    std::vector<Card> deck;
    deck.reserve(kCardCount);
    for (int rank = 1; rank <= 13; ++rank) {
        for (int suit = 1; suit <= 4; ++suit) {
            Card c = shuffledCard(rank, suit);
            if (deck.empty()) {
                deck.push_back(c);
                continue;
            }
            rng.next();
            // The index is below the current size, so nothing goes behind the first card, which
            // stays last until the closing swap.
            const long at = draw(rng, static_cast<long>(deck.size()));
            deck.insert(deck.begin() + at, c);
        }
    }
    std::swap(deck[51], deck[draw(rng, 52)]);
    return deck;
}

std::vector<Card> easyOrderedDeck() {
    std::vector<Card> deck;
    deck.reserve(kCardCount);
    for (int rank = 1; rank <= 13; ++rank) {
        for (int suit = 1; suit <= 4; ++suit) {
            Card c = shuffledCard(rank, suit);
            // Ranks 8-13 end up at indices 0-23, the first three rows of the deal, with rank 13 in
            // front.
            if (rank >= 8) {
                deck.insert(deck.begin(), c);
            } else if (rank >= 2) {
                deck.insert(deck.begin() + static_cast<long>(deck.size() / 2), c);
            } else {
                deck.push_back(c);
            }
        }
    }
    return deck;
}

std::vector<Card> shuffleEasy(platform::Rand48& rng) {
    std::vector<Card> deck = easyOrderedDeck();
    easyZoneSwaps(deck, rng);
    return deck;
}

std::optional<std::vector<Card>> cardsFromDeal(std::span<const float> pairs) {
    if (pairs.size() != 2 * kCardCount) return std::nullopt;
    std::array<bool, kCardCount> seen{};
    std::vector<Card> deck;
    deck.reserve(kCardCount);
    for (int k = 0; k < kCardCount; ++k) {
        const float rf = pairs[2 * k];
        const float sf = pairs[2 * k + 1];
        // Range test on the float first: truncating an out-of-range float is undefined.
        if (!(rf >= 1.0f && rf < 14.0f && sf >= 1.0f && sf < 5.0f)) return std::nullopt;
        const int rank = static_cast<int>(rf);
        const int suit = static_cast<int>(sf);
        // Keys run from 0 to 51, so 52 pairs without a repeat must hold every card; no final count
        // is needed.
        const int key = 4 * (rank - 1) + suit - 1;
        if (seen[key]) return std::nullopt;
        seen[key] = true;
        deck.push_back(makeCard(rank, suit, k + 1));
    }
    return deck;
}

void dealToColumns(std::vector<Card>& deck, const PilePlaces& places, float rowStep) {
    for (int k = 0; k < static_cast<int>(deck.size()); ++k) {
        Card& c = deck[k];
        // Card 51 lands in column 4, row 7: columns 1-4 get seven cards, the others six.
        c.column = k % 8 + 1;
        c.row = k / 8 + 1;
        c.back = 0;
    }
    layOutOnPlaces(deck, places, rowStep);
}

}  // namespace game
