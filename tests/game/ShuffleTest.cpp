/*
 * Checks deck building and dealing against fixed expectations: two shuffles driven by a seeded
 * generator, the ordered deck behind the easy one, the column layout and decks read from rank and
 * suit pairs. The shuffle tests seed a generator, validate the whole deck, compare chosen faces,
 * then count the draws by replaying the same seed. Expected faces and draw counts belong together,
 * so a change in how the generator is consumed can break both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "TableFixture.h"
#include "game/model/Shuffle.h"

using game::Card;

namespace {

using Face = std::pair<int, int>;

std::vector<Face> faces(const std::vector<Card>& deck, std::size_t from, std::size_t count) {
    std::vector<Face> out;
    for (std::size_t i = from; i < from + count; ++i) out.emplace_back(deck[i].typen, deck[i].symbol);
    return out;
}

// Number of draws the generator made since it was seeded with `seed`.
int drawsSince(long seed, const platform::Rand48& used) {
    // The states are compared before each draw, so an untouched generator gives 0; one that is not
    // matched within 999 draws gives -1.
    platform::Rand48 probe(seed);
    for (int n = 0; n < 1000; ++n) {
        if (probe.state() == used.state()) return n;
        probe.next();
    }
    return -1;
}

void expectFullDeck(const std::vector<Card>& deck) {
    // A wrong size ends this helper, not the calling test.
    ASSERT_EQ(deck.size(), 52u);
    std::set<Face> seen;
    std::set<int> ids;
    for (const Card& c : deck) {
        seen.emplace(c.typen, c.symbol);
        ids.insert(c.cardId);
        // The id follows from the face and runs from 1 to 52: {6, 2} gives 4 * 5 + 2 = 22.
        EXPECT_EQ(c.cardId, 4 * (c.typen - 1) + c.symbol);
        EXPECT_EQ(c.colour, c.symbol <= 2 ? 1 : 0);
    }
    EXPECT_EQ(seen.size(), 52u);
    EXPECT_EQ(ids.size(), 52u);
}

}  // namespace

TEST(ShuffleTest, PlainShuffleSeededWithOneGivesTheKnownDealIn103Draws) {
    platform::Rand48 rng(1);
    const std::vector<Card> deck = game::shuffleFreeCell(rng);
    expectFullDeck(deck);
    EXPECT_EQ(faces(deck, 0, 8),
              (std::vector<Face>{{6, 2}, {11, 2}, {2, 4}, {11, 4}, {5, 4}, {6, 4}, {4, 3}, {13, 1}}));
    EXPECT_EQ(faces(deck, 51, 1), (std::vector<Face>{{9, 3}}));
    // An extra or missing draw would shift every later value taken from the same generator, even
    // if this deck stayed right.
    EXPECT_EQ(drawsSince(1, rng), 103);

    platform::Rand48 again(1);
    EXPECT_EQ(game::shuffleFreeCell(again), deck);
}

TEST(ShuffleTest, EasyDeckIsOrderedBeforeTheSwaps) {
    const std::vector<Card> deck = game::easyOrderedDeck();
    // No generator is involved: 24 cards from king down to eight come first, then the 28 cards
    // from seven to ace.
    const std::vector<Face> expected = {
        {13, 4}, {13, 3}, {13, 2}, {13, 1}, {12, 4}, {12, 3}, {12, 2}, {12, 1}, {11, 4}, {11, 3}, {11, 2},
        {11, 1}, {10, 4}, {10, 3}, {10, 2}, {10, 1}, {9, 4},  {9, 3},  {9, 2},  {9, 1},  {8, 4},  {8, 3},
        {8, 2},  {8, 1},  {1, 1},  {1, 2},  {2, 2},  {2, 4},  {3, 2},  {3, 4},  {4, 2},  {4, 4},  {5, 2},
        {5, 4},  {6, 2},  {6, 4},  {7, 2},  {7, 4},  {7, 3},  {7, 1},  {6, 3},  {6, 1},  {5, 3},  {5, 1},
        {4, 3},  {4, 1},  {3, 3},  {3, 1},  {2, 3},  {2, 1},  {1, 3},  {1, 4}};
    EXPECT_EQ(faces(deck, 0, 52), expected);
}

TEST(ShuffleTest, EasyShuffleSeededWithOneGivesTheKnownDeal) {
    platform::Rand48 rng(1);
    const std::vector<Card> deck = game::shuffleEasy(rng);
    expectFullDeck(deck);
    EXPECT_EQ(faces(deck, 0, 8),
              (std::vector<Face>{{13, 2}, {8, 3}, {9, 2}, {10, 3}, {12, 4}, {11, 1}, {10, 4}, {12, 3}}));
    // The sum is 117 draws for this seed.
    EXPECT_EQ(drawsSince(1, rng), 5 + 104 + 4 * 2);  // two cross swaps
}

TEST(ShuffleTest, DealPutsCardKOnColumnKMod8AtRowKDiv8) {
    platform::Rand48 rng(42);
    std::vector<Card> deck = game::shuffleFreeCell(rng);
    const game::PilePlaces places = gametest::places();
    game::dealToColumns(deck, places, game::rowStep(2));
    std::vector<int> perColumn(9, 0);
    for (int k = 0; k < 52; ++k) {
        EXPECT_EQ(deck[k].column, k % 8 + 1);
        EXPECT_EQ(deck[k].row, k / 8 + 1);
        EXPECT_EQ(deck[k].back, 0);
        ++perColumn[deck[k].column];
    }
    // Slot 0 stays empty because columns start at 1; 52 = 6 * 8 + 4, so the first four columns get
    // a seventh card.
    EXPECT_EQ(perColumn, (std::vector<int>{0, 7, 7, 7, 7, 6, 6, 6, 6}));
    // The seventh card of column 1 rests 180 points below its place at HD factor 2.
    EXPECT_FLOAT_EQ(deck[48].portraitPosition.y, places[1].portrait.y - 180.0f);
    // Card 48 has column 48 % 8 + 1 = 1 and row 48 / 8 + 1 = 7; the fixture puts column 1 at y =
    // 1000, so 820 is expected in both orientations.
    EXPECT_FLOAT_EQ(deck[48].landscapePosition.y, places[1].landscape.y - 180.0f);
}

TEST(ShuffleTest, FixedDealsAreTakenInOrderAndBadOnesRefused) {
    std::vector<float> pairs;
    for (int rank = 1; rank <= 13; ++rank) {
        for (int suit = 1; suit <= 4; ++suit) {
            pairs.push_back(static_cast<float>(rank));
            pairs.push_back(static_cast<float>(suit));
        }
    }
    auto deck = game::cardsFromDeal(pairs);
    ASSERT_TRUE(deck);
    // Index 5 follows the four aces and {2, 1}, so it reads floats 10 and 11.
    EXPECT_EQ((*deck)[5].typen, 2);
    EXPECT_EQ((*deck)[5].symbol, 2);
    EXPECT_EQ((*deck)[5].cardId, 6);  // position in the deal + 1

    struct Bad {
        const char* name;
        std::size_t at;
        float value;
    };
    // The huge and NaN values have no int equivalent, so they test refusal beyond a plain range
    // such as rank 14.
    for (const Bad& bad : {Bad{"rank 0", 0, 0.0f}, Bad{"rank 14", 0, 14.0f}, Bad{"suit 5", 1, 5.0f},
                           Bad{"duplicate", 2, 1.0f}, Bad{"huge", 0, 1e30f}, Bad{"nan", 1, std::nanf("")}}) {
        std::vector<float> broken = pairs;
        broken[bad.at] = bad.value;
        // Float 2 is already 1, so changing the suit in float 3 from 2 to 1 is what makes the
        // cards equal.
        if (std::string(bad.name) == "duplicate") broken[3] = 1.0f;  // second card = first card
        EXPECT_FALSE(game::cardsFromDeal(broken)) << bad.name;
    }
    // 100 floats make only 50 cards.
    EXPECT_FALSE(game::cardsFromDeal(std::span<const float>(pairs).first(100)));
}
