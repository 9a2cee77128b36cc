#include <gtest/gtest.h>

#include "TableFixture.h"
#include "game/model/DropTargetSearch.h"

using namespace gametest;
using game::Rect;
using game::Table;

namespace {

constexpr float kW = 10, kH = 20;

// Card boxes on a grid: column n at x = 100 n, rows 9 points apart from y = 1000; other
// piles in a top row at y = 1200.
struct Scene {
    std::vector<Rect> cards;
    game::DropScene scene;
};

Rect boxAt(float cx, float cy) { return {cx - kW / 2, cy - kH / 2, kW, kH}; }

Scene sceneFor(const Table& t, const Rect& dragged) {
    Scene s;
    for (const game::Card& c : t.deck) {
        const float x = 100.0f * static_cast<float>(c.column);
        const float y = game::isTableau(c.column) ? 1000.0f - 9.0f * static_cast<float>(c.row - 1) : 1200.0f;
        s.cards.push_back(boxAt(x, y));
    }
    for (int pile = 1; pile <= game::kPileCount; ++pile) {
        if (!game::isFreeCell(pile) || pile - 12 <= t.freeCellCount) {
            s.scene.places[pile] = boxAt(100.0f * static_cast<float>(pile), game::isTableau(pile) ? 1000.0f : 1200.0f);
        }
    }
    s.scene.dragged = dragged;
    s.scene.cards = s.cards;
    return s;
}

std::optional<game::DropChoice> drop(const Table& t, const char* picked, const Rect& dragged) {
    Scene s = sceneFor(t, dragged);
    return game::chooseDropTarget(t, pick(t, picked), s.scene);
}

}  // namespace

TEST(DropTargetSearchTest, NearestLegalCardOnBothAxesElseTheHigherColumn) {
    const Table t = table({{1, "Kc 6c"}, {2, "Ks Qd 8h 7d"}, {3, "7h"}});
    // Centred between both columns, level with neither top card: the one met first wins.
    auto tie = drop(t, "6c", {200, 980, 100, 20});
    ASSERT_TRUE(tie);
    EXPECT_EQ(tie->candidate.column, 3);
    // Nearer to column 2's top card on both axes.
    auto nearer = drop(t, "6c", {196, 960, 100, 20});
    ASSERT_TRUE(nearer);
    EXPECT_EQ(nearer->candidate.column, 2);
    EXPECT_EQ(nearer->target.kind, game::Target::Kind::TableauCard);
}

TEST(DropTargetSearchTest, PhasesPreferCardsThenColumnsThenFoundationsThenCells) {
    // The foundation's top card is a phase-1 candidate; the free cell only a phase-4 one.
    const Table t = table({{1, "Kc 3c"}, {9, "Ac 2c"}});
    auto home = drop(t, "3c", {895, 1190, 410, 20});
    ASSERT_TRUE(home);
    EXPECT_EQ(home->target.kind, game::Target::Kind::FoundationCard);

    // An ace over an empty foundation place and an empty free cell goes home.
    const Table aces = table({{1, "Kc Ah"}});
    auto ace = drop(aces, "Ah", {995, 1190, 310, 20});
    ASSERT_TRUE(ace);
    EXPECT_EQ(ace->target.kind, game::Target::Kind::EmptyFoundation);
    EXPECT_EQ(ace->candidate.column, 10);

    // Over an empty column place and a free cell: the column.
    const Table empty = table({{1, "Kc 9h"}, {2, "Kd"}});
    auto column = drop(empty, "9h", {295, 990, 1010, 220});
    ASSERT_TRUE(column);
    EXPECT_EQ(column->target.kind, game::Target::Kind::EmptyColumn);
    EXPECT_EQ(column->candidate.column, 3);

    // Over nothing legal: sent back.
    EXPECT_FALSE(drop(t, "3c", {5000, 5000, 10, 20}));
    // Over its own column only.
    EXPECT_FALSE(drop(t, "3c", {95, 990, 10, 20}));
}

TEST(DropTargetSearchTest, TableauZoneReachesFarBelowTheColumn) {
    const Table t = table({{1, "Kc 6c"}, {2, "7h"}});
    auto low = drop(t, "6c", {197, 200, 10, 20});  // 800 points below column 2's card
    ASSERT_TRUE(low);
    EXPECT_EQ(low->candidate.column, 2);
    EXPECT_FALSE(drop(t, "6c", {197, 1100, 10, 20}));  // above its top edge
}
