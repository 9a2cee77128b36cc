#include <gtest/gtest.h>

#include "TableFixture.h"
#include "game/model/AutoFinish.h"

using namespace gametest;
using game::FinishPoll;
using game::Table;

namespace {

// Every position holds all 52 cards (wholeTable fails the test otherwise).
const char* kClubsToQueen = "Ac 2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Qc";

}  // namespace

TEST(AutoFinishTest, WinTestWithAndWithoutAutomaticCompletion) {
    struct Case {
        const char* name;
        Table table;
        bool withAuto;
        bool withoutAuto;
    };
    const Case cases[] = {
        {"all home", wholeTable({{9, kAllClubs}, {10, kAllSpades}, {11, kAllHearts}, {12, kAllDiamonds}}), true,
         true},
        {"ordered columns",
         wholeTable({{9, "Ac 2c"}, {10, kAllSpades}, {11, kAllHearts}, {1, "Kc"}, {2, "Kd Qc Jd Tc 9d 8c 7d 6c 5d 4c 3d"},
                     {3, "Qd Jc Td 9c 8d 7c 6d 5c 4d 3c 2d"}, {4, "Ad"}}),
         true, false},
        {"one card in a free cell",
         wholeTable({{9, kClubsToQueen}, {10, kAllSpades}, {11, kAllHearts}, {12, kAllDiamonds}, {13, "Kc"}}), true,
         false},
        {"a blocked card", wholeTable({{9, kClubsToQueen}, {10, kAllSpades}, {11, kAllHearts}, {1, "Kc Kd"}, {2, "Qd Jd"},
                                       {3, "Ad 2d 3d 4d 5d 6d 7d 8d 9d Td"}}),
         false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::canFinish(c.table, true), c.withAuto) << c.name;
        EXPECT_EQ(game::canFinish(c.table, false), c.withoutAuto) << c.name;
    }
}

TEST(AutoFinishTest, PollWaitsForMovingCardsAndStopsWhenUndone) {
    Table t = wholeTable({{9, kClubsToQueen}, {10, kAllSpades}, {11, kAllHearts}, {12, kAllDiamonds}, {13, "Kc"}});
    EXPECT_EQ(game::pollFinish(t, true), FinishPoll::Start);
    t.deck[at(t, "Kd")].actionCheck = 1;
    EXPECT_EQ(game::pollFinish(t, true), FinishPoll::Wait);
    // An undo put a blocking pair back while the poll waited.
    Table undone = wholeTable({{9, kClubsToQueen}, {10, kAllSpades}, {11, kAllHearts}, {1, "Kc Kd"}, {2, "Qd Jd"},
                               {3, "Ad 2d 3d 4d 5d 6d 7d 8d 9d Td"}});
    EXPECT_EQ(game::pollFinish(undone, true), FinishPoll::Stop);
    EXPECT_EQ(game::pollFinish(t, false), FinishPoll::Stop);
}

TEST(AutoFinishTest, FinishSendsCardsHomeInDeckOrderWithStaggeredDelays) {
    Table t = wholeTable({{9, kClubsToQueen}, {10, kAllSpades}, {11, kAllHearts}, {13, "Ad"}, {1, "Kc"}, {2, "4d 3d 2d"},
                          {3, "Kd Qd Jd Td 9d 8d 7d 6d 5d"}});
    const std::vector<game::FinishStep> steps = game::planFinish(t);
    ASSERT_EQ(steps.size(), 14u);
    std::vector<std::string> order;
    for (const auto& s : steps) {
        const game::Card& c = t.deck[s.cardIndex];
        order.push_back(std::string(1, "A23456789TJQK"[c.typen - 1]) + "cshd"[c.symbol - 1]);
        EXPECT_EQ(c.column, s.foundation);
        EXPECT_EQ(c.row, c.typen);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Ad", "2d", "3d", "4d", "5d", "6d", "7d", "8d", "9d", "Td", "Jd",
                                               "Qd", "Kd", "Kc"}));
    EXPECT_EQ(steps.front().foundation, 12);  // the first foundation with no card
    EXPECT_EQ(steps.back().foundation, 9);
    float stagger = 0.0f;
    for (std::size_t m = 0; m < steps.size(); ++m) {
        EXPECT_FLOAT_EQ(steps[m].delay, 1.1f + stagger);
        EXPECT_EQ(steps[m].last, m + 1 == steps.size());
        stagger += 0.02f;
    }
    EXPECT_TRUE(game::canFinish(t, false));
}

TEST(AutoFinishTest, AcesTakeFoundationsInTheOrderPickedAndNothingLeftMeansWinAtOnce) {
    // Diamonds home; the other aces out: As in a free cell, Ah alone on column 2, Ac on the 2c
    // at the foot of column 1, the rest of the cards beneath them and on column 3.
    Table t = wholeTable({{12, kAllDiamonds}, {13, "As"}, {2, "Ah"}, {3, "3c 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc"},
                          {1, "Ks Qs Js Ts 9s 8s 7s 6s 5s 4s 3s 2s Kh Qh Jh Th 9h 8h 7h 6h 5h 4h 3h 2h 2c Ac"}});
    const auto steps = game::planFinish(t);
    ASSERT_EQ(steps.size(), 39u);
    EXPECT_EQ(t.deck[steps[0].cardIndex].symbol, 2);  // the free cell first
    EXPECT_EQ(steps[0].foundation, 9);
    EXPECT_EQ(t.deck[steps[1].cardIndex].symbol, 3);  // then column 2
    EXPECT_EQ(steps[1].foundation, 10);
    EXPECT_EQ(steps[2].foundation, 11);  // Ac
    EXPECT_EQ(steps[3].foundation, 11);  // 2c on it

    Table done = wholeTable({{9, kAllClubs}, {10, kAllSpades}, {11, kAllHearts}, {12, kAllDiamonds}});
    EXPECT_TRUE(game::planFinish(done).empty());
    // A damaged deck of two cards, where nothing can go home, ends the plan instead of
    // looping (a whole deck always has a card to send).
    Table stuck = table({{1, "2c"}, {2, "3h"}});
    EXPECT_TRUE(game::planFinish(stuck).empty());
}
