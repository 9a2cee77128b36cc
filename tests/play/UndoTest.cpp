// Undo: the cards of the last move back on their places, the foundation penalty, and the
// save file following the undo so that a restart resumes the position on the screen.

#include <algorithm>

#include "play/PositionFixture.h"

namespace playtest {
namespace {

// Each test starts a position written as text, plays a move by tapping and takes it back. Cards
// are named by text such as "3h" and looked up again after each step, because a move re-sorts the
// deck and an index kept from before may then mean another card.
class UndoTest : public PositionFixture {
protected:
    int undoSounds() const { return int(std::count(host.sounds.begin(), host.sounds.end(), "pushUndo")); }
    // Reads the place from the card's own record, so comparing a sprite with it shows that the two
    // agree, not that the place is right for the pile.
    engine::Vec2 restingPlace(std::string_view text) const {
        const game::Card& c = cardOf(text);
        const game::Point& p = engine->landscapeLayout ? c.landscapePosition : c.portraitPosition;
        return {p.x, p.y};
    }
    // A card still in flight fails the last check, so after an undo the tests first step past its
    // 0.15 s.
    void expectOn(std::string_view text, int column, int row) const {
        EXPECT_EQ(cardOf(text).column, column) << text;
        EXPECT_EQ(cardOf(text).row, row) << text;
        EXPECT_EQ(spritePos(indexOf(text)), restingPlace(text)) << text;
    }
};

TEST_F(UndoTest, AFoundationUndoCostsThePenaltyOfTheScoringMode) {
    struct Case {
        bool vegas;  // "SettingDarkenRow": scoring mode 3
        int penalty;
    };
    for (const Case c : {Case{false, 10}, Case{true, 5}}) {
        SCOPED_TRACE(c.vegas);
        settings().setBool("SettingDarkenRow", c.vegas);
        // A fresh host puts points, moves and sounds back to zero, or the second scoring mode
        // would start from the first one's totals.
        host = RecordingHost();
        ASSERT_NE(startOn(kAceOnTop), nullptr);
        tapCard("Ad");
        stepSeconds(0.5f);
        ASSERT_TRUE(game::isFoundation(cardOf("Ad").column));
        ASSERT_EQ(host.points, 10);

        engine->pushUndoFkt();
        // The move earned 10, so the undo leaves 10 - 10 = 0 in one mode and 10 - 5 = 5 in the
        // other.
        EXPECT_EQ(host.points, 10 - c.penalty);
        EXPECT_EQ(host.moves, 2);  // the move and the undo
        EXPECT_EQ(undoSounds(), 1);
        EXPECT_EQ(engine->getUndoState(), 0);
        stepSeconds(0.2f);
        expectOn("Ad", 8, 2);
    }
}

TEST_F(UndoTest, ARunComesBackInOneStepWithoutPenalty) {
    ASSERT_NE(startOn(kRunOntoFourOfSpades), nullptr);
    const engine::Vec2 home = spritePos(indexOf("3h"));
    tapCard("3h");
    stepSeconds(0.5f);
    ASSERT_EQ(cardOf("3h").column, 2);
    ASSERT_EQ(cardOf("2c").column, 2);

    engine->pushUndoFkt();
    stepSeconds(0.1f);
    EXPECT_NE(spritePos(indexOf("3h")), home);  // still on its 0.15 s way
    stepSeconds(0.1f);
    expectOn("3h", 5, 1);
    expectOn("2c", 5, 2);
    EXPECT_EQ(spritePos(indexOf("3h")), home);
    // The sound comes once for each card brought back, not once for each undo: the 3h and the 2c
    // make two.
    EXPECT_EQ(undoSounds(), 2);
    EXPECT_EQ(host.points, 0);
    EXPECT_EQ(engine->getUndoState(), 0);
    EXPECT_FALSE(engine->table().anyMoving());
}

TEST_F(UndoTest, AtDepthZeroOrDuringADragUndoDoesNothing) {
    ASSERT_NE(startOn(kRunOntoFourOfSpades), nullptr);
    // Copied by value; a reference would compare the deck with itself after the undo.
    const std::vector<game::Card> deck = engine->table().deck;
    engine->pushUndoFkt();
    EXPECT_EQ(host.moves, 0);
    EXPECT_EQ(undoSounds(), 0);
    EXPECT_EQ(engine->table().deck, deck);

    // A real move has to come first, or depth zero alone would explain why the undo during the
    // drag changes nothing.
    tapCard("3h");
    stepSeconds(0.5f);
    const engine::Vec2 at = touchOnCard("2c");
    touchBegin(at);
    touchMove(at + engine::Vec2(0.f, 30.f));
    ASSERT_TRUE(engine->dragActive);
    engine->pushUndoFkt();
    EXPECT_EQ(engine->getUndoState(), 1);
    EXPECT_EQ(cardOf("3h").column, 2);
}

// A restored card lands on the resting place of its pile and row in the layout in use, whatever
// place its snapshot stores (the snapshot may come from another window size).
TEST_F(UndoTest, ARestoredCardLandsOnThePlaceOfTheLayoutInUse) {
    struct Case {
        const char* name;
        bool landscape;
        Position before, after;  // the 4h or the Ad moves
        const char* card;
        const char* place;
        int rowsBelow;  // rows under the card on its pile
    };
    const Position ontoColumnSeven = {
        {1, "Ac 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc"}, {2, "As 5s 6s 7s 8s 9s Ts Js Qs Ks 4s"},
        {3, "Ah 5h 6h 7h 8h 9h Th Jh Qh Kh"}, {4, "3d 4d Ad 5d 6d 7d 8d 9d Td Jd Qd Kd"},
        {5, "3h 2c"}, {6, "2s"}, {7, "2h 4h"}, {8, "2d"}, {13, "3c"}, {14, "3s"}};
    // kAceOnTop with the Ad moved from column 8 to the first foundation, pile 9. The entry is
    // replaced by index, so column 8 must stay the eighth entry of that list.
    Position aceHome = kAceOnTop;
    aceHome[7] = {8, "2d"};
    aceHome.push_back({9, "Ad"});
    const Case cases[] = {
        {"free cell, portrait", false, kRunOntoFourOfSpades, ontoColumnSeven, "4h", "FreeCardStack3", 0},
        {"foundation, landscape", true, aceHome, kAceOnTop, "Ad", "TypeCardStack1", 0},
        {"tableau column, landscape", true, ontoColumnSeven, kRunOntoFourOfSpades, "4h", "CardStack7", 1},
    };
    const game::Point junk{-77.f, -99.f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        designSize(c.landscape ? 480.f : 320.f, c.landscape ? 320.f : 480.f);
        const int id = gametest::card(c.card).cardId;
        ASSERT_NE(startOnHistory({c.before, c.after}, 4,
                                 [&](Snapshots& s) {
                                     // Only the first snapshot, the one the undo goes back to, is
                                     // spoiled, and for both layouts, so a card sent to a stored
                                     // place misses the expected point by far.
                                     for (game::Card& card : s[0])
                                         if (card.cardId == id) card.portraitPosition = card.landscapePosition = junk;
                                 }),
                  nullptr);
        ASSERT_EQ(engine->getUndoState(), 1);
        ASSERT_EQ(engine->landscapeLayout, c.landscape);
        engine->pushUndoFkt();
        stepSeconds(0.2f);
        // A pile's node marks the place of its first card, and each further row lies one step
        // lower: the 4h on top of the 2h has rowsBelow 1.
        const engine::Vec2 expected =
            engine->getChildByName(c.place)->getPosition() - engine::Vec2(0.f, float(c.rowsBelow) * engine->rowStepPoints());
        EXPECT_EQ(spritePos(indexOf(c.card)), expected);
        EXPECT_EQ(restingPlace(c.card), expected);
    }
}

TEST_F(UndoTest, TheSaveFileFollowsTheUndoSoARestartResumesTheUndonePosition) {
    ASSERT_NE(startOn(kAceOnTop), nullptr);
    tapCard("Ad");
    stepSeconds(0.5f);
    ASSERT_EQ(committedDepth(), 1);
    engine->pushUndoFkt();
    stepSeconds(0.2f);
    EXPECT_EQ(committedDepth(), 0);
    // This is also the size after a first move, so the undo lowers the committed depth without
    // shortening the file.
    EXPECT_EQ(saveSize(), 4992u);

    host = RecordingHost();
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(engine->getUndoState(), 0);
    expectOn("Ad", 8, 2);
    EXPECT_EQ(host.points, 0);  // the penalty is not taken again

    // A new move replaces the undone one: undoing it restores only its own cards.
    tapCard("3h");
    stepSeconds(0.5f);
    ASSERT_EQ(cardOf("3h").column, 2);
    // The second restart shows which move the file now holds: the single undo after it must bring
    // back the 3h and leave the Ad alone on column 8.
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(engine->getUndoState(), 1);
    EXPECT_EQ(cardOf("3h").column, 2);
    expectOn("Ad", 8, 2);
    engine->pushUndoFkt();
    stepSeconds(0.2f);
    expectOn("3h", 5, 1);
    expectOn("Ad", 8, 2);
    EXPECT_EQ(undoSounds(), 2);
}

}  // namespace
}  // namespace playtest
