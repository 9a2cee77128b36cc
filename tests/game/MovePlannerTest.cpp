/*
 * Checks how moving a run of cards is split into single-card steps over free cells and empty
 * columns. A helper picks the run, finds its target, applies the move to its own copy of the table
 * and only then asks for the plan. Three tests compare fixed positions with known steps; the last
 * one builds many positions and replays each plan on simulated stacks, so it needs no expected
 * step list.
 */
#include <gtest/gtest.h>

#include <map>

#include "TableFixture.h"
#include "game/model/MovePlanner.h"

using namespace gametest;
using game::MovePlan;
using game::PlanStep;
using game::Table;
using Kind = game::PlanStep::Kind;

namespace {

struct Expected {
    int rank;
    Kind kind;
    int pile;  // 0 for Final
    // Cards already lying in the empty column under the one that lands; 0 for steps to a free cell
    // or to the target.
    int depth;
};

struct Planned {
    // State after the move: the run's cards already carry the resting places that the final steps
    // must reach.
    Table table;
    game::Selection run;
    MovePlan plan;
};

// Moves the run headed by `head` from column 1 onto the top card of column 2 and plans it.
Planned planMove(Table t, const char* head) {
    const game::Selection run = pick(t, head);
    const auto target = game::tapTarget(t, run);
    EXPECT_TRUE(target);
    EXPECT_EQ(target->pile, 2);
    // The move is applied before planning, so the table already shows the run on column 2. That is
    // why the planner is told separately that the cards came from column 1.
    game::applyMove(t, run, *target, places(), game::rowStep(1));
    MovePlan plan = game::planRunMove(t, run, 1, places(), game::rowStep(1), false);
    return {t, run, plan};
}

// A failed ASSERT in here leaves only this helper; the calling test goes on with its next line.
void expectSteps(const Planned& p, const std::vector<Expected>& expected, float finish) {
    ASSERT_EQ(p.plan.outcome, MovePlan::Outcome::Complete);
    ASSERT_EQ(p.plan.steps.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const PlanStep& s = p.plan.steps[i];
        const Expected& e = expected[i];
        EXPECT_EQ(p.table.deck[s.cardIndex].typen, e.rank) << "step " << i;
        EXPECT_EQ(s.kind, e.kind) << "step " << i;
        if (e.kind != Kind::Final) {
            EXPECT_EQ(s.pile, e.pile) << "step " << i;
        }
        EXPECT_EQ(s.depth, e.depth) << "step " << i;
        // Steps start 0.1 apart and last 0.08, so each card lands before the next one leaves.
        EXPECT_NEAR(s.delay, 0.1f * static_cast<float>(i), 1e-5f) << "step " << i;
        EXPECT_FLOAT_EQ(s.duration, 0.08f);
    }
    // The last step also counts for a full 0.1: five steps finish at 0.5, not at 0.4 + 0.08 =
    // 0.48.
    EXPECT_NEAR(p.plan.finishTime, finish, 1e-5f);
}

}  // namespace

// Columns 3-8 are filled with cards that cannot take the 5h, so only the two cells help: 2 + 1 = 3
// cards, exactly the length of the run.
TEST(MovePlannerTest, ThreeCardsThroughTwoFreeCells) {
    Table t = table({{1, "Kc 5h 4s 3h"}, {2, "Kd 6c"}, {3, "Qd"}, {4, "Qs"}, {5, "Qh"}, {6, "Jd"}, {7, "Js"},
                     {8, "Jh"}},
                    2);
    const Planned p = planMove(t, "5h");
    expectSteps(p,
                {{3, Kind::FreeCell, 13, 0},
                 {4, Kind::FreeCell, 14, 0},
                 {5, Kind::Final, 0, 0},
                 {4, Kind::Final, 0, 0},
                 {3, Kind::Final, 0, 0}},
                0.5f);
    // Parking spots are the free cells' places; the last card lands on its resting place.
    EXPECT_EQ(p.plan.steps[0].destination, places()[13].portrait);
    EXPECT_EQ(p.plan.steps[4].destination, p.table.deck[p.plan.steps[4].cardIndex].portraitPosition);
}

TEST(MovePlannerTest, FiveCardsThroughTwoFreeCellsAndAnEmptyColumn) {
    Table t = table({{1, "Kc 5h 4s 3h 2s Ah"}, {2, "Kd 6c"}, {4, "Qs"}, {5, "Qh"}, {6, "Jd"}, {7, "Js"}, {8, "Jh"}},
                    2);
    const Planned p = planMove(t, "5h");
    // Column 3 is the only empty one, so up to (2 + 1) * 2 = 6 cards fit. The 3, 2 and ace are
    // first stacked there through the cells, the 5 and 4 then reach column 2 with one cell's help,
    // and the small stack is unpacked the same way.
    expectSteps(p,
                {{1, Kind::FreeCell, 13, 0},
                 {2, Kind::FreeCell, 14, 0},
                 {3, Kind::Column, 3, 0},
                 {3, Kind::Column, 3, 0},  // a step in place
                 {2, Kind::Column, 3, 1},
                 {1, Kind::Column, 3, 2},
                 {4, Kind::FreeCell, 13, 0},
                 {5, Kind::Final, 0, 0},
                 {4, Kind::Final, 0, 0},
                 {1, Kind::FreeCell, 13, 0},
                 {2, Kind::FreeCell, 14, 0},
                 {3, Kind::Column, 3, 0},
                 {3, Kind::Final, 0, 0},
                 {2, Kind::Final, 0, 0},
                 {1, Kind::Final, 0, 0}},
                1.5f);
    // Step 5 puts the ace on the 3 and the 2, at depth 2, so it lies two row steps below the
    // column's place.
    EXPECT_FLOAT_EQ(p.plan.steps[5].destination.y, places()[3].portrait.y - 2 * game::rowStep(1));
}

// A lone card has its own outcome and a longer flight, 0.15 instead of 0.08, so the shared step
// check does not apply.
TEST(MovePlannerTest, OneCardFliesStraight) {
    Table t = table({{1, "Kc 5h"}, {2, "Kd 6c"}});
    const Planned p = planMove(t, "5h");
    ASSERT_EQ(p.plan.outcome, MovePlan::Outcome::SingleCard);
    ASSERT_EQ(p.plan.steps.size(), 1u);
    EXPECT_FLOAT_EQ(p.plan.steps[0].duration, 0.15f);
    EXPECT_EQ(p.plan.steps[0].destination, p.table.deck[p.run[0]].portraitPosition);
}

// Every run length up to the capacity, with 0-4 free cells and 0-4 empty columns: each step
// takes a top card and lands on an empty place or on a card one rank higher of the other
// colour, and the run ends in order on its target; or the plan falls back with no step.
TEST(MovePlannerTest, EveryPlanMovesLegallyOrFallsBackCleanly) {
    const char* cellFiller[] = {"Kd", "Qd", "Jd", "Td"};
    // Filler is all diamonds and the head of each run is a heart, so no filler column can take the
    // run and column 2 stays the target.
    const char* columnFiller[] = {"9d", "8d", "7d", "6d", "5d", "4d"};
    int completed = 0;
    for (int freeCells = 0; freeCells <= 4; ++freeCells) {
        for (int empty = 0; empty <= 4; ++empty) {
            // Each empty column doubles what the cells allow: 2 cells and 1 empty column give 3 <<
            // 1 = 6.
            const int capacity = (freeCells + 1) << empty;
            // The cap of 12 keeps the target card, one rank above the head, within the king.
            for (int length = 2; length <= std::min(capacity, 12); ++length) {
                // Run: ranks length..1 alternating hearts and spades onto a club one higher.
                std::string run = "Kc";
                for (int r = length, i = 0; r >= 1; --r, ++i) {
                    run += ' ';
                    run += "A23456789TJQK"[r - 1];
                    run += i % 2 == 0 ? 'h' : 's';
                }
                std::string target = "Kh ";
                target += "A23456789TJQK"[length];
                target += 'c';
                std::vector<PileSpec> piles = {{1, run}, {2, target}};
                for (int col = 3 + empty, f = 0; col <= 8; ++col, ++f) piles.push_back({col, columnFiller[f]});
                // All four cells are in play; the ones meant to be unavailable are occupied from
                // 13 up. With one cell free, 13-15 are filled and 16 is open.
                for (int cell = 0; cell < 4 - freeCells; ++cell) piles.push_back({13 + cell, cellFiller[cell]});
                Table t;
                t.freeCellCount = 4;
                for (const PileSpec& ps : piles) {
                    Table one = table({ps}, 4);
                    t.deck.insert(t.deck.end(), one.deck.begin(), one.deck.end());
                }
                t.calculateDeckOrder();
                const std::string head = run.substr(3, 2);
                const Planned p = planMove(t, head.c_str());
                const std::string where = std::to_string(freeCells) + " cells, " + std::to_string(empty) +
                                          " empty, run " + std::to_string(length);
                if (p.plan.outcome == MovePlan::Outcome::Fallback) {
                    EXPECT_TRUE(p.plan.steps.empty()) << where;
                    continue;
                }
                ASSERT_EQ(p.plan.outcome, MovePlan::Outcome::Complete) << where;
                ++completed;
                // Simulate the stacks.
                std::map<int, std::vector<int>> stacks;
                // The helper moved its own copy, so this table still has the run in column 1. The
                // replay relies on a card having the same index in both decks.
                Table before = t;
                for (int i = 0; i < static_cast<int>(before.deck.size()); ++i) {
                    int pile = before.deck[i].column;
                    if (std::find(p.run.begin(), p.run.end(), i) != p.run.end()) pile = 1;
                    stacks[pile].push_back(i);
                }
                std::sort(stacks[1].begin(), stacks[1].end());
                std::map<int, int> location;
                for (auto& [pile, cards] : stacks) {
                    for (int c : cards) location[c] = pile;
                }
                const auto& deck = p.table.deck;
                auto fits = [&deck](int under, int card) {
                    return deck[under].typen == deck[card].typen + 1 && deck[under].colour != deck[card].colour;
                };
                for (const PlanStep& s : p.plan.steps) {
                    std::vector<int>& from = stacks[location[s.cardIndex]];
                    ASSERT_FALSE(from.empty()) << where;
                    ASSERT_EQ(from.back(), s.cardIndex) << where << ": moves a covered card";
                    // The card is taken off before the landing pile is looked at, because both can
                    // be the same pile: a step in place at depth 0 must find its column empty.
                    from.pop_back();
                    const int pile = s.kind == Kind::Final ? 2 : s.pile;
                    std::vector<int>& to = stacks[pile];
                    if (s.kind == Kind::FreeCell) {
                        ASSERT_TRUE(to.empty()) << where;
                    }
                    if (s.kind == Kind::Column) {
                        ASSERT_EQ(static_cast<int>(to.size()), s.depth) << where;
                    }
                    if (!to.empty()) {
                        ASSERT_TRUE(fits(to.back(), s.cardIndex)) << where;
                    }
                    to.push_back(s.cardIndex);
                    location[s.cardIndex] = pile;
                }
                // The king and the target card stay beneath; the last cards of column 2 must be
                // the run, head first.
                std::vector<int> landed(stacks[2].end() - static_cast<long>(p.run.size()), stacks[2].end());
                EXPECT_EQ(landed, p.run) << where;
            }
        }
    }
    // Falling back is allowed for single positions, so this keeps the test from passing on
    // fallbacks alone: the loops build 184 positions, and more than 100 need a full plan.
    EXPECT_GT(completed, 100);
}
