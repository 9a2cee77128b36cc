/*
 * Checks where a picked run may go, how long it may be and what applying a move writes to the
 * cards. The target test is a table of cases: each one is built into a position, sent through tap,
 * probe or drop, and its result compared by kind and pile. The capacity test counts cells and
 * empty columns directly, and the last test applies moves and reads back rows, resting places and
 * the foundation count.
 */
#include <gtest/gtest.h>

#include <optional>

#include "TableFixture.h"

using namespace gametest;
using game::DropCandidate;
using game::Table;
using game::Target;
using Kind = game::Target::Kind;

namespace {

// Eight filled columns of blocked filler, so no column is empty unless a case clears one.
const char* kFiller[8] = {"Kc 2d", "Kd 2s", "Ks 3d", "Kh 3c", "Qc 4d", "Qd 4c", "Qs 5d", "Qh 5c"};

// Tap and probe look for a target by themselves; a drop is judged against the one place the case
// names.
enum class Mode { Tap, Probe, Drop };

struct MoveCase {
    const char* name;
    std::vector<PileSpec> piles;
    int freeCells;
    const char* picked;
    Mode mode;
    // Column and row that the drop hit, with row 0 for an empty place. Read only in drop mode.
    std::optional<DropCandidate> candidate;
    std::optional<std::pair<Kind, int>> expected;  // kind and pile, or no target
};

Table build(const MoveCase& c) {
    Table t;
    t.freeCellCount = c.freeCells;
    std::vector<PileSpec> piles = c.piles;
    // A pile given as "" counts as given, so it gets no filler, and having no cards it stays
    // empty. This is how a case clears a column.
    for (int col = 1; col <= 8; ++col) {
        bool given = false;
        for (const PileSpec& p : piles) given = given || p.pile == col;
        if (!given) piles.push_back({col, kFiller[col - 1]});
    }
    for (const PileSpec& p : piles) {
        int row = 1;
        // Cards are two characters and a space, so each starts 3 after the last: "Kc 7h 6s" is
        // read at 0, 3 and 6 and gets rows 1, 2 and 3.
        for (std::size_t i = 0; i < p.cards.size(); i += 3) {
            game::Card card = gametest::card(std::string_view(p.cards).substr(i, 2));
            card.column = p.pile;
            card.row = row++;
            t.deck.push_back(card);
        }
    }
    // Runs after the last pile is in, since piles are added in the case's order with the filler
    // columns behind them.
    t.calculateDeckOrder();
    return t;
}

std::optional<Target> run(const Table& t, const MoveCase& c) {
    const game::Selection sel = pick(t, c.picked);
    switch (c.mode) {
        case Mode::Tap: return game::tapTarget(t, sel);
        case Mode::Probe: return game::probeTarget(t, sel);
        case Mode::Drop: return game::dropTarget(t, sel, c.candidate);
    }
    return std::nullopt;
}

using P = std::pair<Kind, int>;
// Stands for both a missing candidate and a missing target, as it converts to either optional
// type.
constexpr auto none = std::nullopt;

}  // namespace

// The length cases follow from the capacity. With 1 cell and no empty column only 2 cards move, so
// a run of 3 is refused. Emptying column 3 raises this to 4 for a drop onto a card, but a drop
// into column 3 itself uses up that column and leaves 2. With 2 cells free and 2 columns empty, a
// run into one of them may have 3 * 2 = 6 cards, so 5 fit.
TEST(MoveRulesTest, TargetsByMode) {
    // A column given as "" is empty; columns not named hold blocked filler.
    const std::vector<MoveCase> cases = {
        {"lone ace goes to the first empty foundation", {{9, "As"}, {1, "Kc Ah"}}, 4, "Ah", Mode::Tap, none,
         P{Kind::EmptyFoundation, 10}},
        {"foundation before tableau", {{9, "Ac 2c"}, {1, "Kc 3c"}, {2, "Kd 4h"}}, 4, "3c", Mode::Tap, none,
         P{Kind::FoundationCard, 9}},
        {"tableau columns from 8 down", {{1, "Kc 6c"}, {2, "Kd 7h"}, {7, "Ks 7d"}}, 4, "6c", Mode::Tap, none,
         P{Kind::TableauCard, 7}},
        {"red on red is refused", {{1, "Kc 6h"}, {2, "Ks 7d"}}, 1, "6h", Mode::Drop, DropCandidate{2, 2}, none},
        {"rank must be one lower", {{1, "Kc 5h"}, {2, "Ks 7s"}}, 1, "5h", Mode::Drop, DropCandidate{2, 2}, none},
        {"drop must hit the top card", {{1, "Kc 6h"}, {2, "7c 8d"}}, 1, "6h", Mode::Drop, DropCandidate{2, 1}, none},
        {"drop onto the top card", {{1, "Kc 6h"}, {2, "8d 7c"}}, 1, "6h", Mode::Drop, DropCandidate{2, 2},
         P{Kind::TableauCard, 2}},
        {"non-ace on an empty foundation", {{1, "Kc 2h"}}, 4, "2h", Mode::Drop, DropCandidate{9, 0}, none},
        {"ace dropped on a foundation place", {{1, "Kc Ah"}}, 4, "Ah", Mode::Drop, DropCandidate{11, 0},
         P{Kind::EmptyFoundation, 11}},
        {"foundation build needs the same suit", {{9, "Ah"}, {1, "Kc 2d"}}, 4, "2d", Mode::Drop,
         DropCandidate{9, 1}, none},
        {"run of 3, 1 cell, no empty column", {{1, "Kc 7h 6s 5h"}, {2, "Ks 8c"}}, 1, "7h", Mode::Tap, none, none},
        {"run of 3 with an empty column goes onto a card", {{1, "Kc 7h 6s 5h"}, {2, "Ks 8c"}, {3, ""}}, 1, "7h",
         Mode::Drop, DropCandidate{2, 2}, P{Kind::TableauCard, 2}},
        {"run of 3 does not fit into the empty column", {{1, "Kc 7h 6s 5h"}, {2, "Ks 8d"}, {3, ""}}, 1, "7h",
         Mode::Drop, DropCandidate{3, 0}, none},
        {"run of 5 into an empty column, 2 of 4 cells used, 2 empty", {{1, "Kc 9h 8s 7h 6s 5h"}, {3, ""}, {4, ""},
         {13, "Jd"}, {14, "Jh"}}, 4, "9h", Mode::Drop, DropCandidate{4, 0}, P{Kind::EmptyColumn, 4}},
        {"tap into the first empty column", {{1, "Kc 9h 8s"}, {3, ""}, {5, ""}}, 1, "9h", Mode::Tap, none,
         P{Kind::EmptyColumn, 3}},
        {"single card to the first free cell", {{1, "Kc 9h"}, {13, "Jd"}}, 4, "9h", Mode::Tap, none,
         P{Kind::FreeCell, 14}},
        {"two cells full: columns 15 and 16 do not exist", {{1, "Kc 9h"}, {13, "Jd"}, {14, "Jh"}}, 2, "9h",
         Mode::Tap, none, none},
        {"drop on a free cell beyond the count", {{1, "Kc 9h"}}, 2, "9h", Mode::Drop, DropCandidate{15, 0}, none},
        {"free-cell card moves to another free cell", {{13, "9h"}}, 4, "9h", Mode::Tap, none, P{Kind::FreeCell, 14}},
        {"no run into a free cell", {{1, "Kc 9h 8s"}}, 4, "9h", Mode::Drop, DropCandidate{13, 0}, none},
        {"probe never offers an empty column", {{1, "Kc 9h"}, {3, ""}}, 4, "9h", Mode::Probe, none, none},
        {"probe never offers a free cell", {{1, "Kc 9h"}}, 4, "9h", Mode::Probe, none, none},
        {"probe finds a tableau card", {{1, "Kc 9h"}, {2, "Ks Tc"}}, 4, "9h", Mode::Probe, none,
         P{Kind::TableauCard, 2}},
    };
    for (const MoveCase& c : cases) {
        const Table t = build(c);
        const std::optional<Target> got = run(t, c);
        if (!c.expected) {
            EXPECT_FALSE(got) << c.name;
        } else {
            // Has to stop the test here, because the next lines read the target; the cases after a
            // missing one are then not run.
            ASSERT_TRUE(got) << c.name;
            EXPECT_EQ(got->kind, c.expected->first) << c.name;
            EXPECT_EQ(got->pile, c.expected->second) << c.name;
        }
    }
}

TEST(MoveRulesTest, RunCapacityByFreeCellsAndEmptyColumns) {
    struct Case {
        int cells, occupied, empty;
        bool toEmpty;
        int capacity;
    };
    // Capacity is the free cells plus one, doubled for each empty column, where a target column
    // that is itself empty does not count. 4 cells with 2 used and 2 empty columns give 3 * 2 = 6
    // into an empty column; 4 unused cells and 4 empty columns give 5 * 16 = 80 onto a card but 5
    // * 8 = 40 into an empty column.
    const Case cases[] = {
        {1, 0, 0, false, 2}, {1, 0, 1, false, 4}, {1, 0, 1, true, 2},  {1, 1, 0, false, 1},
        {2, 0, 0, false, 3}, {2, 2, 0, false, 1}, {2, 1, 3, true, 8},  {2, 0, 4, false, 48},
        {4, 0, 0, false, 5}, {4, 2, 2, true, 6},  {4, 3, 1, false, 4}, {4, 0, 4, false, 80},
        {4, 0, 4, true, 40}, {4, 1, 2, true, 8},
    };
    for (const Case& c : cases) {
        Table t;
        t.freeCellCount = c.cells;
        // One card is enough to make a column count as filled; the last columns stay empty.
        for (int col = 1; col <= 8 - c.empty; ++col) {
            game::Card k = card(kFiller[col - 1]);
            k.column = col;
            k.row = 1;
            t.deck.push_back(k);
        }
        // Three cards suffice, as no case occupies more than three cells.
        const char* cellCards[] = {"Jd", "Jh", "Js"};
        for (int i = 0; i < c.occupied; ++i) {
            game::Card k = card(cellCards[i]);
            k.column = 13 + i;
            k.row = 1;
            t.deck.push_back(k);
        }
        t.calculateDeckOrder();
        EXPECT_EQ(game::runCapacity(t, c.toEmpty), c.capacity)
            << c.cells << " cells, " << c.occupied << " used, " << c.empty << " empty, toEmpty " << c.toEmpty;
        EXPECT_TRUE(game::runFits(t, c.capacity, c.toEmpty));
        // The right side is true only for a capacity of 0, where the one extra card would be a
        // lone card. Each case here has at least 1, so one card over the limit must be refused.
        EXPECT_EQ(game::runFits(t, c.capacity + 1, c.toEmpty), c.capacity + 1 == 1);
    }
}

TEST(MoveRulesTest, ApplyMoveSetsRowsAndRestingPlaces) {
    Table t = table({{1, "Kc 7h 6s 5h"}, {2, "Ks 8c"}, {3, "Qd"}});
    const game::PilePlaces places = gametest::places();
    const float step = game::rowStep(1);
    // Set by hand, with a different x for each orientation, so the checks below show that the
    // moved cards take their places from the card they land on and not from the column's place.
    t.deck[at(t, "8c")].portraitPosition = {200, 991};
    t.deck[at(t, "8c")].landscapePosition = {5200, 991};
    const game::Selection run = pick(t, "7h");
    const auto target = game::tapTarget(t, run);
    ASSERT_TRUE(target);
    game::applyMove(t, run, *target, places, step);
    for (int k = 0; k < 3; ++k) {
        const game::Card& m = t.deck[run[k]];
        EXPECT_EQ(m.column, 2);
        // Column 2 already holds two cards, so the run gets rows 3, 4 and 5 and lies one, two and
        // three steps below the 8c.
        EXPECT_EQ(m.row, 3 + k);
        EXPECT_EQ(m.undoFlag, 1);
        EXPECT_EQ(m.actionCheck, 1);
        EXPECT_FLOAT_EQ(m.portraitPosition.y, 991 - step * static_cast<float>(k + 1));
        EXPECT_FLOAT_EQ(m.landscapePosition.x, 5200);
    }

    // Into an empty column: rows from 1, the place lowered by k steps; a foundation scores.
    Table u = table({{1, "Kc 7h 6s"}, {9, "Ac"}, {13, "2c"}});
    // No black eight is on the table, so the tap falls through to an empty column. The 7h rests on
    // the column's place and the 6s one step lower.
    const game::Selection pair = pick(u, "7h");
    const auto toEmpty = game::tapTarget(u, pair);
    ASSERT_TRUE(toEmpty);
    EXPECT_EQ(toEmpty->kind, Kind::EmptyColumn);
    EXPECT_EQ(game::applyMove(u, pair, *toEmpty, places, step).foundationCards, 0);
    EXPECT_EQ(u.deck[pair[1]].row, 2);
    EXPECT_FLOAT_EQ(u.deck[pair[1]].portraitPosition.y, places[toEmpty->pile].portrait.y - step);
    const game::Selection two = pick(u, "2c");
    const auto home = game::tapTarget(u, two);
    ASSERT_TRUE(home);
    // The 2c leaves its free cell for the ace on pile 9, so it becomes row 2 there and counts as
    // one foundation card.
    EXPECT_EQ(game::applyMove(u, two, *home, places, step).foundationCards, 1);
    EXPECT_EQ(u.deck[two[0]].row, 2);
}
