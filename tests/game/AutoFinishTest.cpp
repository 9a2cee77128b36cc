#include <gtest/gtest.h>

#include "TableFixture.h"
#include "game/model/AutoFinish.h"

using namespace gametest;
using game::FinishPoll;
using game::Table;

namespace {

const char* kClubs = "Ac 2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Qc";
const char* kSpades = "As 2s 3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks";
const char* kHearts = "Ah 2h 3h 4h 5h 6h 7h 8h 9h Th Jh Qh Kh";
const char* kDiamonds = "Ad 2d 3d 4d 5d 6d 7d 8d 9d Td Jd Qd Kd";

}  // namespace

TEST(AutoFinishTest, WinTestWithAndWithoutAutomaticCompletion) {
    struct Case {
        const char* name;
        Table table;
        bool withAuto;
        bool withoutAuto;
    };
    const Case cases[] = {
        {"all home", table({{9, std::string(kClubs) + " Kc"}, {10, kSpades}, {11, kHearts}, {12, kDiamonds}}), true,
         true},
        {"ordered columns", table({{9, kClubs}, {10, kSpades}, {11, kHearts}, {1, "Kc"}, {2, "Kd Qc Jd"},
                                   {3, "Qd Jc Td 9c 8d 7c 6d 5c 4d 3c 2d"}, {4, "Ad"}}),
         true, false},
        {"one card in a free cell", table({{9, kClubs}, {10, kSpades}, {11, kHearts}, {12, kDiamonds}, {13, "Kc"}}),
         true, false},
        {"a blocked card", table({{9, kClubs}, {10, kSpades}, {11, kHearts}, {1, "Kc Kd"}, {2, "Qd Jd"},
                                  {3, "Ad 2d 3d 4d 5d 6d 7d 8d 9d Td"}}),
         false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::canFinish(c.table, true), c.withAuto) << c.name;
        EXPECT_EQ(game::canFinish(c.table, false), c.withoutAuto) << c.name;
    }
}

TEST(AutoFinishTest, PollWaitsForMovingCardsAndStopsWhenUndone) {
    Table t = table({{9, kClubs}, {10, kSpades}, {11, kHearts}, {12, kDiamonds}, {13, "Kc"}});
    EXPECT_EQ(game::pollFinish(t, true), FinishPoll::Start);
    t.deck[at(t, "Kd")].actionCheck = 1;
    EXPECT_EQ(game::pollFinish(t, true), FinishPoll::Wait);
    // An undo put a blocking pair back while the poll waited.
    Table undone = table({{9, kClubs}, {10, kSpades}, {11, kHearts}, {1, "Kc Kd"}, {2, "Qd Jd"},
                          {3, "Ad 2d 3d 4d 5d 6d 7d 8d 9d Td"}});
    EXPECT_EQ(game::pollFinish(undone, true), FinishPoll::Stop);
    EXPECT_EQ(game::pollFinish(t, false), FinishPoll::Stop);
}

TEST(AutoFinishTest, FinishSendsCardsHomeInDeckOrderWithStaggeredDelays) {
    Table t = table({{9, kClubs}, {10, kSpades}, {11, kHearts}, {13, "Ad"}, {1, "Kc"}, {2, "4d 3d 2d"},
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
    Table t = table({{1, "2c Ac"}, {2, "Ah"}, {13, "As"}});
    const auto steps = game::planFinish(t);
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(t.deck[steps[0].cardIndex].symbol, 2);  // the free cell first
    EXPECT_EQ(steps[0].foundation, 9);
    EXPECT_EQ(t.deck[steps[1].cardIndex].symbol, 3);  // then column 2
    EXPECT_EQ(steps[1].foundation, 10);
    EXPECT_EQ(steps[2].foundation, 11);  // Ac
    EXPECT_EQ(steps[3].foundation, 11);  // 2c on it

    Table done = table({{9, "Ac"}});
    EXPECT_TRUE(game::planFinish(done).empty());
    // A position where nothing can go home ends the plan instead of looping.
    Table stuck = table({{1, "2c"}, {2, "3h"}});
    EXPECT_TRUE(game::planFinish(stuck).empty());
}
