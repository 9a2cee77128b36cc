// Picking, the drag threshold, lifting, dropping on a legal target and flying back.

#include "game/model/Snapshot.h"
#include "play/PlayFixture.h"

namespace playtest {
namespace {

class TouchDragTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        ASSERT_NE(startDealt(), nullptr);
    }
    engine::Vec2 placePos(int pile) const { return engine->pilePlace(pile)->getPosition(); }
};

TEST_F(TouchDragTest, TouchPicksTheRunUnderTheHitSquare) {
    const int touched = top(3);
    const engine::Vec2 at = touchOn(spritePos(touched));
    touchBegin(at);
    EXPECT_EQ(engine->selectionIndices(), game::Selection{touched});
    EXPECT_TRUE(engine->cardPicked);
    EXPECT_EQ(engine->pickPosition.x, spritePos(touched).x);
    EXPECT_EQ(engine->pickPosition.y, spritePos(touched).y);
    touchEnd(at);  // a tap with tap-to-move off keeps the selection
    EXPECT_EQ(engine->selectionIndices(), game::Selection{touched});
    EXPECT_EQ(engine->table().deck[touched].column, 3);
}

TEST_F(TouchDragTest, TouchOnBareTableOperatesTheBarAndTheSettings) {
    const engine::Vec2 bare(engine->portraitWidth / 2, 100.f);
    touchBegin(bare);
    touchEnd(bare);
    EXPECT_TRUE(engine->selectionIndices().empty());
    EXPECT_EQ(host.hides, 1);
    touchBegin({5.f, 100.f});
    EXPECT_EQ(host.settings, 1);
    touchEnd({5.f, 100.f});
    touchBegin({100.f, 0.f});  // on the bar itself: 0 + touchOffset <= 30
    touchEnd({100.f, 0.f});
    EXPECT_EQ(host.hides, 1);
    host.barShown = false;
    touchBegin({5.f, 100.f});
    EXPECT_EQ(host.settingsFast, 1);
}

TEST_F(TouchDragTest, MovesWithinTheThresholdStayATapAndOneBeyondLiftsTheRun) {
    const int touched = top(5);
    const engine::Vec2 at = touchOn(spritePos(touched));
    const float normal = engine->portraitCardScale;
    touchBegin(at);
    touchMove(at + engine::Vec2(4.f, -4.f));  // exactly 4 x hdFactor on both axes
    EXPECT_FALSE(engine->dragActive);
    EXPECT_FLOAT_EQ(engine->cardSprite(touched)->getScale(), normal);
    touchMove(at + engine::Vec2(4.5f, 0.f));
    EXPECT_TRUE(engine->dragActive);
    step(12);  // the 0.2 s lift
    EXPECT_FLOAT_EQ(engine->cardSprite(touched)->getScale(), normal * 1.13f);
    EXPECT_EQ(engine->cardSprite(touched)->getChildByName("Shadow")->getOpacity(), 114);
    // Without the drag animation the card moves by each event's delta from the drag's start on.
    EXPECT_FLOAT_EQ(spritePos(touched).x, engine->pickPosition.x + 0.5f);
}

TEST_F(TouchDragTest, ReleaseOverNothingFliesBackAndChangesNothing) {
    const int touched = top(2);
    const game::Card before = engine->table().deck[touched];
    const engine::Vec2 at = touchOn(spritePos(touched));
    touchBegin(at);
    const engine::Vec2 away = at + engine::Vec2(0.f, -120.f);  // below every column's cards
    touchMove(at + engine::Vec2(0.f, -60.f));
    touchMove(away);
    touchEnd(away);
    EXPECT_TRUE(engine->selectionIndices().empty());
    EXPECT_FALSE(engine->dragActive);
    EXPECT_EQ(engine->table().deck[touched].actionCheck, 1);
    EXPECT_FLOAT_EQ(engine->cardSprite(touched)->getScale(), engine->portraitCardScale);
    step(9);
    EXPECT_NEAR(spritePos(touched).x, before.portraitPosition.x, 1e-3);
    EXPECT_NEAR(spritePos(touched).y, before.portraitPosition.y, 1e-3);
    EXPECT_EQ(engine->table().deck[touched].actionCheck, 0);
    EXPECT_EQ(engine->table().deck[touched].column, before.column);
    EXPECT_EQ(engine->undoDepth, 0);
    EXPECT_EQ(host.moves, 0);
}

TEST_F(TouchDragTest, ReleaseOverAnEmptyFreeCellMovesTheCardAndRecordsTheMove) {
    const int touched = top(4);
    const int id = engine->table().deck[touched].cardId;
    const engine::Vec2 from = spritePos(touched);
    const engine::Vec2 at = touchOn(from);
    touchBegin(at);
    const engine::Vec2 offset = placePos(13) - from;
    touchMove(at + offset * 0.5f);
    touchMove(at + offset);
    EXPECT_EQ(engine->pilePlace(13)->getColor(), (engine::Color3B{191, 191, 255}));  // the target is tinted
    touchEnd(at + offset);

    const auto& deck = engine->table().deck;
    const auto it = std::find_if(deck.begin(), deck.end(), [&](const game::Card& c) { return c.cardId == id; });
    ASSERT_NE(it, deck.end());
    EXPECT_EQ(it->column, 13);
    EXPECT_EQ(it->row, 1);
    EXPECT_EQ(it->actionCheck, 1);
    EXPECT_EQ(engine->undoDepth, 1);
    EXPECT_EQ(host.moves, 1);
    EXPECT_EQ(committedDepth(), 1);
    EXPECT_EQ(saveSize(), 4992u);
    EXPECT_EQ(deck.back().cardId, id);  // re-sorted: the free cell comes after the tableau

    // Touches wait for the flight to a free cell.
    const int other = top(6);
    touchBegin(touchOn(spritePos(other)));
    EXPECT_TRUE(engine->selectionIndices().empty());
    touchEnd(touchOn(spritePos(other)));

    step(9);
    const int index = int(it - deck.begin());
    EXPECT_EQ(it->actionCheck, 0);
    EXPECT_NEAR(spritePos(index).x, placePos(13).x, 1e-3);
    EXPECT_NEAR(spritePos(index).y, placePos(13).y, 1e-3);
}

TEST_F(TouchDragTest, ARelayoutDuringAFlightLeavesNoCardMarkedAsMoving) {
    const int touched = top(4);
    const engine::Vec2 at = touchOn(spritePos(touched));
    const engine::Vec2 offset = placePos(14) - spritePos(touched);
    touchBegin(at);
    touchMove(at + offset);
    touchEnd(at + offset);
    ASSERT_TRUE(engine->table().anyMoving());
    step(3);
    engine->updateRotationNew(1, 1);
    EXPECT_FALSE(engine->table().anyMoving());
    const int cell = top(14);
    ASSERT_GE(cell, 0);
    EXPECT_EQ(spritePos(cell), placePos(14));
    // And the table takes touches again at once.
    touchBegin(touchOn(spritePos(top(6))));
    EXPECT_EQ(engine->selectionIndices(), game::Selection{top(6)});
}

TEST_F(TouchDragTest, DragAnimationEasesTheLeadTowardsTheFinger) {
    engine->dragAnimation = true;
    const int touched = top(1);
    const engine::Vec2 from = spritePos(touched);
    const engine::Vec2 at = touchOn(from);
    touchBegin(at);
    touchMove(at + engine::Vec2(40.f, 0.f));
    EXPECT_EQ(spritePos(touched), from);  // moved by the frame step only
    step(1);
    EXPECT_NEAR(spritePos(touched).x, from.x + 40.f * 0.35f, 1e-3);
    // Moving right by 14 points turns it clockwise by 28 degrees; the tilt is capped at 45.
    EXPECT_FLOAT_EQ(engine->cardSprite(touched)->getRotation(), 28.f);
    touchMove(at + engine::Vec2(200.f, 0.f));
    step(1);
    EXPECT_FLOAT_EQ(engine->tiltAngle, -45.f);
}

TEST_F(TouchDragTest, TapToMoveSendsTheCardToItsFirstTargetOrShakesIt) {
    settings().setBool("SettingTapToMove", true);
    const int touched = top(7);
    const int id = engine->table().deck[touched].cardId;
    const engine::Vec2 at = touchOn(spritePos(touched));
    touchBegin(at);
    touchEnd(at);
    EXPECT_TRUE(engine->selectionIndices().empty());
    // With four empty free cells any single top card has a target.
    EXPECT_EQ(engine->undoDepth, 1);
    const auto& deck = engine->table().deck;
    const auto it = std::find_if(deck.begin(), deck.end(), [&](const game::Card& c) { return c.cardId == id; });
    EXPECT_NE(it->column, 7);
}

// A selection kept by a tap outlives nothing that re-sorts the deck: after an undo the next
// drag lifts the card tapped (or none), never a card that now stands at its old index.
TEST_F(TouchDragTest, AnUndoAfterAKeptTapLeavesTheNextDragNoStrangerCard) {
    dragTopCardTo(4, 13);  // columns 5-8 move up one place in the deck when this is undone
    ASSERT_EQ(engine->undoDepth, 1);
    const int tapped = top(8);
    const int tappedId = engine->table().deck[tapped].cardId;
    const engine::Vec2 at = touchOn(spritePos(tapped));
    touchBegin(at);
    touchEnd(at);
    ASSERT_EQ(engine->selectionIndices(), game::Selection{tapped});
    engine->pushUndoFkt();
    step(10);

    const int nowTop = top(8);
    ASSERT_EQ(engine->table().deck[nowTop].cardId, tappedId) << "the undo left column 8 alone";
    const engine::Vec2 offset = placePos(14) - spritePos(nowTop);
    touchBegin(at);
    touchMove(at + offset * 0.5f);
    touchMove(at + offset);
    for (int index : engine->selectionIndices()) EXPECT_EQ(engine->table().deck[index].cardId, tappedId);
    touchEnd(at + offset);
    step(10);

    const auto& deck = engine->table().deck;
    for (const game::Card& c : deck) {
        if (c.column == 14) {
            EXPECT_EQ(c.cardId, tappedId) << "only the tapped card may reach the free cell";
        }
    }
    EXPECT_TRUE(game::isValidPosition(game::encodeSnapshot(deck), 4)) << "no row gap, no covered card pulled out";
}

}  // namespace
}  // namespace playtest
