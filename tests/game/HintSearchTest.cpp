#include <gtest/gtest.h>

#include "TableFixture.h"
#include "game/model/HintSearch.h"

using namespace gametest;
using game::Hint;
using game::Table;

namespace {

std::vector<std::string> names(const Table& t, const game::Selection& sel) {
    std::vector<std::string> out;
    for (int i : sel) {
        const game::Card& c = t.deck[i];
        out.push_back(std::string(1, "A23456789TJQK"[c.typen - 1]) + "cshd"[c.symbol - 1]);
    }
    return out;
}

// Every position below holds all 52 cards. Columns the case does not need hold the other
// cards so that every card but the top one is blocked and no top card fits another top card
// or a foundation: they offer the search nothing.

// The ace on column 1 and nothing else: spades and diamonds home, clubs up to the eight.
const std::vector<PileSpec> kAceOnColumnOne = {
    {10, kAllSpades}, {11, kAllDiamonds}, {12, "Ac 2c 3c 4c 5c 6c 7c 8c"},
    {1, "9c Ah"}, {2, "2h 3h 4h 5h"}, {3, "6h 7h 8h"}, {4, "9h Th"}, {5, "Jh Qh Kh"}, {6, "Tc Jc Qc Kc"}};

// Clubs home to the eight, spades to the six, hearts to the seven, diamonds to the nine;
// columns 3-6 hold the rest of the cards with a king or a jack on top.
std::vector<PileSpec> withOpenTens(std::vector<PileSpec> piles) {
    const std::vector<PileSpec> rest = {
        {9, "Ac 2c 3c 4c 5c 6c 7c 8c"}, {10, "As 2s 3s 4s 5s 6s"}, {11, "Ah 2h 3h 4h 5h 6h 7h"},
        {12, "Ad 2d 3d 4d 5d 6d 7d 8d 9d"}, {3, "9c 7s 8h Ks"}, {4, "Td Qc Qh Kh"}, {5, "9s Ts Qs Jd Jc"},
        {6, "Th Qd Jh Js"}};
    piles.insert(piles.end(), rest.begin(), rest.end());
    return piles;
}

Table full(const std::vector<PileSpec>& piles, int freeCells = 4) { return wholeTable(piles, freeCells); }

}  // namespace

TEST(HintSearchTest, EachCandidateKindOnItsOwnPosition) {
    struct Case {
        const char* name;
        Table table;
        Hint::Candidate kind;
        std::vector<std::string> selection;
        int targetPile;
    };
    const Case cases[] = {
        {"ace", full(kAceOnColumnOne), Hint::Candidate::Ace, {"Ah"}, 9},
        {"king heading the run",
         full({{11, "Ah 2h 3h 4h 5h 6h 7h 8h 9h Th Jh Qh"}, {10, kAllSpades}, {12, kAllDiamonds}, {1, "2c Kh"},
               {2, "Ac 3c 4c 5c 6c 7c"}, {3, "8c 9c Tc Jc Qc Kc"}}),
         Hint::Candidate::KingHeadingRun, {"Kh"}, 11},
        {"cards covering a foundation card",
         full({{9, "Ah 2h"}, {10, "Ac 2c 3c 4c 5c 6c 7c"}, {1, "8c 3h 2s"}, {2, "9c 3d"}, {3, "As 3s 4s 5s 6s 7s Ks"},
               {4, "8s 9s Ts Qs Js"}, {5, "Ad 2d 4d 5d 6d 7d Kd"}, {6, "8d 9d Td Jd Qd Qc Jc"},
               {7, "4h 5h 6h 7h 8h Kh"}, {8, "9h Th Jh Qh Tc Kc"}}),
         Hint::Candidate::ForFoundation, {"2s"}, 2},
        {"head of a run", full(withOpenTens({{1, "Kc 9h 8s"}, {2, "Kd Tc"}})), Hint::Candidate::HeadOfRun,
         {"9h", "8s"}, 2},
        {"free-cell card", full(withOpenTens({{13, "9h"}, {1, "Kc 8s"}, {2, "Kd Tc"}})),
         Hint::Candidate::FreeCellCard, {"9h"}, 2},
        {"whole ordered column", full(withOpenTens({{1, "9h 8s"}, {2, "Kd Tc"}, {7, "Kc"}})),
         Hint::Candidate::WholeColumn, {"9h", "8s"}, 2},
    };
    for (const Case& c : cases) {
        const Hint h = game::findHint(c.table);
        ASSERT_EQ(h.kind, Hint::Kind::Move) << c.name;
        EXPECT_EQ(h.candidate, c.kind) << c.name;
        EXPECT_EQ(names(c.table, h.selection), c.selection) << c.name;
        EXPECT_EQ(h.target.pile, c.targetPile) << c.name;
    }
}

TEST(HintSearchTest, CardsAreTriedFromTheEndOfTheDeck) {
    // A free-cell card with a move comes before the ace on column 1.
    const Table cellFirst = full({{10, kAllSpades}, {11, kAllDiamonds}, {12, "Ac 2c 3c 4c 5c 6c 7c 8c"}, {13, "9h"},
                                  {1, "9c Ah"}, {2, "2h 3h 4h 5h"}, {3, "6h 7h 8h"}, {4, "Th"}, {5, "Jh Qh Kh"},
                                  {6, "Jc Qc Kc Tc"}});
    EXPECT_EQ(game::findHint(cellFirst).candidate, Hint::Candidate::FreeCellCard);
    EXPECT_EQ(game::findHint(full(kAceOnColumnOne)).candidate, Hint::Candidate::Ace);
    // A move from column 8 comes before the ace on column 1.
    const Table highColumn = full({{10, "As 2s 3s 4s"}, {11, kAllDiamonds}, {12, "Ac 2c 3c 4c 5c 6c 7c 8c"},
                                   {1, "9c Ah"}, {2, "2h 3h 5h 4h"}, {3, "6h 9h Th"}, {4, "Jh Qh Kh"},
                                   {5, "Tc Jc Qc Kc"}, {6, "5s 7s 8s 9s Ts Qs Js"}, {7, "8h 7h"}, {8, "Ks 6s"}});
    const Hint h = game::findHint(highColumn);
    EXPECT_EQ(names(highColumn, h.selection), std::vector<std::string>{"6s"});
    EXPECT_EQ(h.target.pile, 7);
}

TEST(HintSearchTest, WithoutAMoveTheEmptyPlacesOrNoMoves) {
    // Two free cells in play: cells 15 and 16 are never offered.
    const Table empty = full({{9, "Ah"}, {10, kAllSpades}, {11, "Ad 2d 3d 4d 5d 6d 7d 8d 9d"},
                              {12, "Ac 2c 3c 4c 5c 6c 7c 8c"}, {13, "Jd"}, {2, "2h 3h 4h 5h"}, {3, "9c 6h 7h 8h"},
                              {4, "Td 9h Th"}, {5, "Jh Qh Kh"}, {7, "Tc Jc Qc Kc"}, {8, "Qd Kd"}},
                             2);
    const Hint places = game::findHint(empty);
    EXPECT_EQ(places.kind, Hint::Kind::EmptyPlaces);
    EXPECT_EQ(places.places, (std::vector<int>{14, 1, 6}));
    EXPECT_TRUE(places.selection.empty());

    const Table none = full({{9, "Ah"}, {10, kAllSpades}, {11, "Ad 2d 3d 4d 5d 6d 7d 8d 9d"},
                             {12, "Ac 2c 3c 4c 5c 6c 7c 8c"}, {13, "Jd"}, {14, "Kd"}, {1, "2h 3h"}, {2, "4h 5h"},
                             {3, "9c 6h"}, {4, "7h 8h"}, {5, "Td 9h"}, {6, "Th Qh Jh"}, {7, "Tc Jc Qc Kh"},
                             {8, "Qd Kc"}},
                            2);
    const Hint noMoves = game::findHint(none);
    EXPECT_EQ(noMoves.kind, Hint::Kind::NoMoves);
    EXPECT_TRUE(noMoves.places.empty());
}
