#include <gtest/gtest.h>

#include "TableFixture.h"

using namespace gametest;
using game::Card;
using game::Table;

namespace {

std::vector<int> blockedFlags(const Table& t, int pile) {
    std::vector<int> flags;
    for (const Card& c : t.deck) {
        if (c.column == pile) flags.push_back(c.blocked);
    }
    return flags;
}

}  // namespace

TEST(TableTest, DeckOrderIsByPileThenRow) {
    Table t = table({{14, "5d"}, {9, "Ac 2c"}, {3, "Kh Qs"}, {1, "9c"}});
    std::swap(t.deck[0], t.deck[5]);
    t.deck[2].idxn = 4;
    t.calculateDeckOrder();
    std::vector<std::pair<int, int>> order;
    for (const Card& c : t.deck) order.emplace_back(c.column, c.row);
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{1, 1}, {3, 1}, {3, 2}, {9, 1}, {9, 2}, {14, 1}}));
    for (const Card& c : t.deck) EXPECT_EQ(c.idxn, game::kNotSelected);
}

TEST(TableTest, BlockedCardsLieBeneathTheOrderedRun) {
    // Column 1: an alternating run 5h 4s 3d on top stays free. Column 2: a same-colour pair
    // (5c on 6c) blocks the 6c and everything under it. Column 3: a rank gap blocks.
    Table t = table({{1, "Kc 5h 4s 3d"}, {2, "9h 6c 5c 4h"}, {3, "8d 6s"}, {9, "Ac"}, {13, "Qd"}});
    EXPECT_EQ(blockedFlags(t, 1), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(blockedFlags(t, 2), (std::vector<int>{1, 1, 0, 0}));
    EXPECT_EQ(blockedFlags(t, 3), (std::vector<int>{1, 0}));
    EXPECT_EQ(blockedFlags(t, 9), (std::vector<int>{0}));
    EXPECT_EQ(blockedFlags(t, 13), (std::vector<int>{0}));
}

TEST(TableTest, PickRunTakesTheTouchedCardAndWhatLiesOnIt) {
    Table t = table({{1, "Kc 5h 4s 3d"}, {13, "Qd"}});
    auto names = [&t](const game::Selection& s) {
        std::vector<int> ranks;
        for (int i : s) ranks.push_back(t.deck[i].typen);
        return ranks;
    };
    EXPECT_EQ(names(pick(t, "4s")), (std::vector<int>{4, 3}));
    EXPECT_EQ(names(pick(t, "5h")), (std::vector<int>{5, 4, 3}));
    EXPECT_TRUE(pick(t, "Kc").empty());  // blocked
    EXPECT_EQ(names(pick(t, "Qd")), (std::vector<int>{12}));
}

TEST(TableTest, PickAtScansFromTheTopAndSkipsFoundationsAndMovingCards) {
    Table t = table({{1, "Kc 5h"}, {9, "Ac"}});
    // Boxes by deck index: Kc, 5h overlap vertically in column 1; Ac far away.
    std::vector<game::Rect> boxes = {{0, 0, 10, 20}, {0, -9, 10, 20}, {100, 0, 10, 20}};
    const game::Rect onBoth{4, 5, 2, 2};
    auto r = t.pickAt(boxes, onBoth, 1);
    ASSERT_EQ(r.kind, game::PickResult::Kind::Picked);
    EXPECT_EQ(r.selection, (game::Selection{at(t, "5h")}));

    auto foundation = t.pickAt(boxes, {104, 5, 2, 2}, 1);
    EXPECT_EQ(foundation.kind, game::PickResult::Kind::Nothing);
    EXPECT_TRUE(foundation.touchedCard);  // still ends the first-game glow

    // The 1.5-point widening reaches a square just beside the card.
    EXPECT_EQ(t.pickAt(boxes, {11, 5, 0.4f, 2}, 1).kind, game::PickResult::Kind::Picked);
    EXPECT_EQ(t.pickAt(boxes, {12, 5, 0.4f, 2}, 1).kind, game::PickResult::Kind::Nothing);

    t.deck[at(t, "5h")].actionCheck = 1;
    EXPECT_EQ(t.pickAt(boxes, onBoth, 1).kind, game::PickResult::Kind::Animating);
}
