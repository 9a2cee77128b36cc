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

// Columns not named are filled with blocked pairs that offer no move.
Table position(std::vector<PileSpec> piles, int freeCells = 4) {
    const char* filler[8] = {"Kc 2d", "Kd 2h", "Qc 5c", "Qd 5h", "9c Kh", "9d Ks", "Qs Jc", "Jh Js"};
    for (int col = 1; col <= 8; ++col) {
        bool given = false;
        for (const PileSpec& p : piles) given = given || p.pile == col;
        if (!given) piles.push_back({col, filler[col - 1]});
    }
    Table t;
    t.freeCellCount = freeCells;
    for (const PileSpec& p : piles) {
        Table one = table({p}, freeCells);
        t.deck.insert(t.deck.end(), one.deck.begin(), one.deck.end());
    }
    t.calculateDeckOrder();
    return t;
}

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
        {"ace", position({{1, "9c Ah"}}), Hint::Candidate::Ace, {"Ah"}, 9},
        {"king heading the run", position({{11, "Ah 2h 3h 4h 5h 6h 7h 8h 9h Th Jh Qh"}, {1, "2c Kh"}}),
         Hint::Candidate::KingHeadingRun, {"Kh"}, 11},
        {"cards covering a foundation card", position({{9, "Ah 2h"}, {1, "8c 3h 2s"}, {2, "9c 3d"}}),
         Hint::Candidate::ForFoundation, {"2s"}, 2},
        {"head of a run", position({{1, "Kc 9h 8s"}, {2, "Kd Tc"}}), Hint::Candidate::HeadOfRun, {"9h", "8s"}, 2},
        {"free-cell card", position({{13, "9h"}, {2, "Kd Tc"}}), Hint::Candidate::FreeCellCard, {"9h"}, 2},
        {"whole ordered column", position({{1, "9h 8s"}, {2, "Kd Tc"}}), Hint::Candidate::WholeColumn,
         {"9h", "8s"}, 2},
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
    // A free-cell card with a move comes before an ace on a tableau column.
    const Table cellFirst = position({{13, "9h"}, {2, "Kd Tc"}, {3, "9c Ad"}});
    EXPECT_EQ(game::findHint(cellFirst).candidate, Hint::Candidate::FreeCellCard);
    // A move from column 8 comes before an ace on column 3.
    const Table highColumn = position({{3, "9c Ad"}, {8, "Kd 6s"}, {7, "Kh 7d"}});
    const Hint h = game::findHint(highColumn);
    EXPECT_EQ(names(highColumn, h.selection), std::vector<std::string>{"6s"});
    EXPECT_EQ(h.target.pile, 7);
}

TEST(HintSearchTest, WithoutAMoveTheEmptyPlacesOrNoMoves) {
    // Two free cells in play: cells 15 and 16 are never offered.
    const Table empty = position({{1, ""}, {6, ""}, {13, "Jd"}}, 2);
    const Hint places = game::findHint(empty);
    EXPECT_EQ(places.kind, Hint::Kind::EmptyPlaces);
    EXPECT_EQ(places.places, (std::vector<int>{14, 1, 6}));
    EXPECT_TRUE(places.selection.empty());

    const Table full = position({{13, "Jd"}, {14, "9s"}}, 2);
    const Hint none = game::findHint(full);
    EXPECT_EQ(none.kind, Hint::Kind::NoMoves);
    EXPECT_TRUE(none.places.empty());
}
