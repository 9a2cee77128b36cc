// The hint on the table: card copies that fly to the landing point or pulse in place, the
// empty places with "selectCell", "noMoves", and ending a hint.

#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "play/PositionFixture.h"

namespace playtest {
namespace {

// Presses the hint button on fixed positions and follows the nodes the hint adds, frame by frame,
// until they are gone. Those nodes are recognised by their shared name: card copies are children
// of the card batch, highlights and the message are children of the layer. The expanded setting
// chooses between copies that fly to the target and copies that pulse in place. Tests compare the
// nodes with the engine's hint flags, because the flag must stay set as long as a part of the hint
// is showing and drop when the last one goes.
class HintTest : public PositionFixture {
protected:
    // The hint's nodes: card copies in the batch, highlights and the message on the layer.
    std::vector<engine::Sprite*> copies() const { return named(engine->getCardBatch()); }
    std::vector<engine::Sprite*> onLayer() const { return named(engine); }
    // A label is a sprite too and carries the same name, so the message has to be filtered out by
    // type.
    std::vector<engine::Sprite*> highlights() const {
        std::vector<engine::Sprite*> out;
        for (engine::Sprite* s : onLayer())
            if (!dynamic_cast<engine::LabelTTF*>(s)) out.push_back(s);
        return out;
    }
    // Returns null when the hint shows no message, so tests assert on it before reading the text.
    engine::LabelTTF* message() const {
        for (engine::Sprite* s : onLayer())
            if (auto* label = dynamic_cast<engine::LabelTTF*>(s)) return label;
        return nullptr;
    }

    void pressHint(bool expanded) {
        // The setting is written before the press, so that this very hint runs in the chosen mode.
        settings().setBool("SettingExpandetHint", expanded);
        engine->pushShowHintFunc();
    }

private:
    // Looks at direct children only, in child order, which the tests rely on when they index the
    // result. The static cast requires that every node of this name is a sprite.
    static std::vector<engine::Sprite*> named(engine::Node* parent) {
        std::vector<engine::Sprite*> out;
        for (engine::Node* n : parent->getChildren())
            if (n->getNamed() == "HintEffect") out.push_back(static_cast<engine::Sprite*>(n));
        return out;
    }
};

TEST_F(HintTest, CopiesFlyToTheLandingPointAndLeaveTheRealCardsAlone) {
    struct Case {
        const char* name;
        const Position* position;
        std::vector<const char*> cards;
        const char* onto;    // the target card, or null for the foundation place
        bool lowered;        // one more row step per copy below the target
    };
    const Case cases[] = {
        {"run onto a tableau card", &kRunOntoFourOfSpades, {"3h", "2c"}, "4s", true},
        {"ace to an empty foundation", &kAceOnTop, {"Ad"}, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(startOn(*c.position), nullptr);
        std::vector<engine::Vec2> before;
        // Records all 52 real cards, so that a hint moving any of them, not just the hinted ones,
        // is noticed at the end.
        for (int i = 0; i < 52; ++i) before.push_back(spritePos(i));
        pressHint(true);

        ASSERT_EQ(copies().size(), c.cards.size());
        EXPECT_TRUE(engine->hintShowing);
        EXPECT_TRUE(engine->hintUsed);
        // For a foundation the test takes whichever pile the engine's probe chose and only
        // requires that it is a foundation.
        const engine::Vec2 onto = c.onto ? spritePos(indexOf(c.onto))
                                         : engine->pilePlace(engine->probeResult->pile)->getPosition();
        if (!c.onto) {
            EXPECT_TRUE(game::isFoundation(engine->probeResult->pile));
        }
        for (size_t k = 0; k < c.cards.size(); ++k) {
            const auto* card = engine->cardSprite(indexOf(c.cards[k]));
            // Copy k belongs to card k of the run, and starts exactly on it with the same picture.
            EXPECT_EQ(copies()[k]->getPosition(), card->getPosition());
            EXPECT_EQ(copies()[k]->getTextureRect(), card->getTextureRect());
        }
        stepSeconds(0.85f);  // grown and flown
        for (size_t k = 0; k < c.cards.size(); ++k) {
            // For the run onto the 4s, the copy of 3h lands one row step below it and the copy of
            // 2c two steps; the ace lands on the place itself.
            const float drop = c.lowered ? engine->rowStepPoints() * float(k + 1) : 0.f;
            const engine::Vec2 landing = onto - engine::Vec2(0.f, drop);
            EXPECT_NEAR(copies()[k]->getPositionX(), landing.x, 1e-3f) << k;
            EXPECT_NEAR(copies()[k]->getPositionY(), landing.y, 1e-3f) << k;
        }
        stepSeconds(0.2f);  // 1.05 s: faded out and removed
        EXPECT_TRUE(copies().empty());
        EXPECT_FALSE(engine->hintShowing);
        EXPECT_TRUE(engine->hintSelection.empty());
        for (int i = 0; i < 52; ++i) EXPECT_EQ(spritePos(i), before[i]) << i;
    }
}

TEST_F(HintTest, PulseStaysInPlaceForOnePointEightSeconds) {
    ASSERT_NE(startOn(kRunOntoFourOfSpades), nullptr);
    pressHint(false);
    const engine::Vec2 home = spritePos(indexOf("3h"));
    ASSERT_EQ(copies().size(), 2u);
    // At 60 frames a second 1.8 s are 108 frames: the copies must survive 107 of them and be gone
    // after the next.
    for (int frame = 0; frame < 107; ++frame) {
        step(1);
        ASSERT_EQ(copies().size(), 2u) << frame;
        ASSERT_EQ(copies()[0]->getPosition(), home) << frame;
    }
    step(1);
    EXPECT_TRUE(copies().empty());
    EXPECT_FALSE(engine->hintShowing);
}

TEST_F(HintTest, WithoutAMoveTheEmptyPlacesAreHighlightedWithSelectCell) {
    struct Case {
        const char* name;
        const Position* position;
        int freeCells;
        std::vector<const char*> places;
    };
    const Case cases[] = {
        {"free cell and column", &kEmptyCellAndColumn, 4, {"FreeCardStack4", "CardStack8"}},
        {"cells beyond the count are never highlighted", &kEmptyColumnTwoCells, 2, {"CardStack8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(startOn(*c.position, c.freeCells), nullptr);
        ASSERT_EQ(engine->freeCellCount, c.freeCells);
        pressHint(true);
        const auto lit = highlights();
        // The sizes must match before the loop, which pairs each highlight with the place name at
        // the same index.
        ASSERT_EQ(lit.size(), c.places.size());
        for (size_t i = 0; i < lit.size(); ++i)
            EXPECT_EQ(lit[i]->getPosition(), engine->getChildByName(c.places[i])->getPosition()) << c.places[i];
        ASSERT_NE(message(), nullptr);
        EXPECT_EQ(message()->getString(), "selectCell");
        EXPECT_EQ(message()->getFontSize(), 12.f);
        EXPECT_TRUE(engine->hintUsed);
        EXPECT_TRUE(copies().empty());
        // Just past the message's 1.4 s, the longer of the two, so the whole hint is over.
        stepSeconds(1.45f);  // highlights 0.85 s, message 1.4 s
        EXPECT_TRUE(onLayer().empty());
        EXPECT_FALSE(engine->hintShowing);
    }
}

TEST_F(HintTest, NoMoveAndNoEmptyPlaceShowsNoMovesUntilTheMessageHasGone) {
    ASSERT_NE(startOn(kNoMoves), nullptr);
    pressHint(true);
    EXPECT_TRUE(highlights().empty());
    ASSERT_NE(message(), nullptr);
    EXPECT_EQ(message()->getString(), "noMoves");
    EXPECT_EQ(message()->getFontSize(), 20.f);
    // Being told that there is no move does not count as using a hint, unlike the highlighted
    // places above.
    EXPECT_FALSE(engine->hintUsed);
    EXPECT_TRUE(engine->hintSelection.empty());
    stepSeconds(1.3f);
    EXPECT_TRUE(engine->hintShowing);
    pressHint(true);  // ignored while the message shows
    EXPECT_EQ(onLayer().size(), 1u);
    // Now 1.45 s after the first press. Had the second press restarted the message, it would still
    // be showing here.
    stepSeconds(0.15f);
    EXPECT_FALSE(engine->hintShowing);
    EXPECT_TRUE(onLayer().empty());
}

TEST_F(HintTest, SecondPressRestartsWithoutExpandedHintAndWaitsWithIt) {
    ASSERT_NE(startOn(kRunOntoFourOfSpades), nullptr);
    pressHint(true);
    // Kept to tell by identity whether a later press reuses the running copy or makes a new one;
    // it is only compared, never dereferenced.
    engine::Sprite* first = copies().at(0);
    stepSeconds(0.5f);
    pressHint(true);
    ASSERT_EQ(copies().size(), 2u);
    EXPECT_EQ(copies()[0], first);  // the flight goes on

    // Switching to the pulse replaces the running flight at once instead of waiting for it.
    pressHint(false);
    ASSERT_EQ(copies().size(), 2u);
    EXPECT_NE(copies()[0], first);
    EXPECT_EQ(copies()[0]->getPosition(), spritePos(indexOf("3h")));  // a new pulse in place
    EXPECT_TRUE(engine->pulseHint);
}

// Everything a hint added goes at once, and the parts of an ended hint never end the next.
TEST_F(HintTest, EndingAHintRemovesAllItAddedAndItsStepsNeverEndTheNextHint) {
    ASSERT_NE(startOn(kEmptyCellAndColumn), nullptr);
    pressHint(false);  // pulsing highlights (1.8 s) and the message (1.4 s)
    ASSERT_EQ(highlights().size(), 2u);
    stepSeconds(1.0f);
    // Any parts still running, here the message with 0.4 s left and the pulses with 0.8 s, must go
    // with this touch.
    touchBegin({5.f, 5.f});
    touchEnd({5.f, 5.f});
    EXPECT_TRUE(onLayer().empty());
    EXPECT_FALSE(engine->hintShowing);
    EXPECT_FALSE(engine->pulseHint);

    pressHint(true);  // a new hint 1 s into the old one
    // The old message would have ended 0.4 s into the new hint and the old pulses would end at 0.8
    // s. At 0.6 s the new hint must still be whole.
    stepSeconds(0.6f);  // past the end of the old message and close to the old pulses' end
    EXPECT_TRUE(engine->hintShowing);
    EXPECT_EQ(message()->getString(), "selectCell");
    // At 1.5 s the new message's own 1.4 s are over, so this end belongs to the new hint.
    stepSeconds(0.9f);
    EXPECT_FALSE(engine->hintShowing);
    EXPECT_TRUE(onLayer().empty());
}

TEST_F(HintTest, AHintDuringADragLeavesTheDragIntact) {
    ASSERT_NE(startOn(kRunOntoFourOfSpades), nullptr);
    const int run = indexOf("3h");
    const engine::Vec2 at = touchOnCard("3h");
    touchBegin(at);
    // Moves far enough from the touch point to turn the touch into a drag, which the next check
    // confirms.
    touchMove(at + engine::Vec2(0.f, 30.f));
    ASSERT_TRUE(engine->dragActive);
    const game::Selection dragged = engine->selectionIndices();
    ASSERT_EQ(dragged.size(), 2u);
    // Both modes are tried during the same drag, as either could otherwise replace the selection
    // or add copies.
    for (bool expanded : {false, true}) {
        pressHint(expanded);
        EXPECT_TRUE(engine->dragActive);
        EXPECT_EQ(engine->selectionIndices(), dragged);
        EXPECT_TRUE(copies().empty());
        EXPECT_FALSE(engine->hintShowing);
    }
    // The drag still drops: onto the 4s.
    const engine::Vec2 onto = spritePos(indexOf("4s")) - engine::Vec2(0.f, engine->rowStepPoints());
    const engine::Vec2 offset = onto - spritePos(run);
    touchMove(at + offset);
    touchEnd(at + offset);
    // Column 2 is the one with the 4s. Both cards must arrive, which shows that the selection
    // still held the whole run.
    EXPECT_EQ(cardOf("3h").column, 2);
    EXPECT_EQ(cardOf("2c").column, 2);
}

}  // namespace
}  // namespace playtest
