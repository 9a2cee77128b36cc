// Drops onto tableau cards and foundations, found on the first seed whose deal offers them.

#include "play/PlayFixture.h"

namespace playtest {
namespace {

using game::Card;

// Plays real deals and drags cards with touches, then checks the table, the score and the tint.
// Each test reads deck indices from the dealt table, mostly after trying seeds until the deal
// offers the move it needs, and hands them to the drag helper or sends the touches itself. A drop
// changes the table at once, while the sprite needs some frames to arrive, so tests step the layer
// before they compare sprite positions. Cards are copied or remembered by id before a drop,
// because the drop changes the deck they came from.
class DropTargetTest : public PlayFixture {
protected:
    // Deals with seeds 1, 2, ... until `wanted` finds a move on the dealt table (at most 200).
    template <class Find>
    bool dealUntil(Find wanted) {
        // The lambda captures the seed by value, so every call during one deal returns the same
        // number.
        for (long seed = 1; seed <= 200; ++seed) {
            GameEngine::setSeedSource([seed] { return seed; });
            // A save left by the previous seed could be resumed in place of a new deal.
            std::filesystem::remove(savePath());
            startDealt();
            // The table of the matching seed stays in place, so indices stored by the callback are
            // valid for the caller.
            if (wanted()) return true;
        }
        return false;
    }

    // Drags the card at deck index `from` so that its centre lands on `onto` and releases.
    void drag(int from, const engine::Vec2& onto) {
        const engine::Vec2 at = touchOn(spritePos(from));
        // The finger need not be on the card's centre, so the centre-to-centre distance is added
        // to the touch point.
        const engine::Vec2 offset = onto - spritePos(from);
        touchBegin(at);
        touchMove(at + offset * 0.5f);
        touchMove(at + offset);
        touchEnd(at + offset);
    }

    // Finds a card after a move, when its old deck index may no longer be right. The id must be in
    // the deck, as the search result is dereferenced directly.
    const Card& byId(int id) const {
        const auto& deck = engine->table().deck;
        return *std::find_if(deck.begin(), deck.end(), [&](const Card& c) { return c.cardId == id; });
    }
};

TEST_F(DropTargetTest, ACardDroppedOnAFittingTopCardJoinsItsColumn) {
    int source = -1, target = -1;
    ASSERT_TRUE(dealUntil([&] {
        for (int a = 1; a <= 8; ++a)
            for (int b = 1; b <= 8; ++b) {
                const Card& s = engine->table().deck[top(a)];
                const Card& t = engine->table().deck[top(b)];
                // A card fits on one of the other colour that is one rank higher, such as a 7 on
                // an 8.
                if (a != b && t.typen == s.typen + 1 && t.colour != s.colour) {
                    source = top(a);
                    target = top(b);
                    return true;
                }
            }
        return false;
    }));
    // These are copies, since the drop rewrites the column and row that the checks compare with.
    const Card s = engine->table().deck[source];
    const Card t = engine->table().deck[target];
    // Aims one row step below the target, where the joined card comes to rest; y grows upwards,
    // hence the minus.
    drag(source, spritePos(target) + engine::Vec2(0.f, -engine->rowStepPoints()));

    const Card& moved = byId(s.cardId);
    EXPECT_EQ(moved.column, t.column);
    EXPECT_EQ(moved.row, t.row + 1);
    EXPECT_FLOAT_EQ(moved.portraitPosition.x, t.portraitPosition.x);
    EXPECT_FLOAT_EQ(moved.portraitPosition.y, t.portraitPosition.y - engine->rowStepPoints());
    EXPECT_EQ(engine->undoDepth, 1);
    EXPECT_EQ(host.moves, 1);
    EXPECT_EQ(host.points, 0);
    // The model was right straight after the release; the sprite gets nine frames, 0.15 s at 60 a
    // second, to settle.
    step(9);
    const int index = top(t.column);
    EXPECT_EQ(engine->cardSprite(index)->cardId, s.cardId);
    EXPECT_NEAR(spritePos(index).y, moved.portraitPosition.y, 1e-3);
    EXPECT_EQ(moved.actionCheck, 0);
}

TEST_F(DropTargetTest, AnAceDroppedOnAnEmptyFoundationScoresTen) {
    int ace = -1;
    ASSERT_TRUE(dealUntil([&] {
        for (int col = 1; col <= 8; ++col)
            if (engine->table().deck[top(col)].typen == 1) return (ace = top(col)) >= 0;
        return false;
    }));
    const int id = engine->table().deck[ace].cardId;
    // Drops the sounds of the deal, so the counts below cover the drag alone.
    host.sounds.clear();
    drag(ace, engine->pilePlace(10)->getPosition());
    const Card& home = byId(id);
    EXPECT_EQ(home.column, 10);
    EXPECT_EQ(home.row, 1);
    EXPECT_EQ(host.points, 10);
    EXPECT_EQ(host.moves, 1);
    EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), "beep"), 1);
    EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), "takeCard"), 1);
}

TEST_F(DropTargetTest, ANonAceDroppedOnAnEmptyFoundationFliesBack) {
    startDealt();
    int card = -1;
    // No seed search is needed: four aces can top at most four of the eight columns, so another
    // card is always found.
    for (int col = 1; col <= 8 && card < 0; ++col)
        if (engine->table().deck[top(col)].typen != 1) card = top(col);
    ASSERT_GE(card, 0);
    const Card before = engine->table().deck[card];
    drag(card, engine->pilePlace(9)->getPosition());
    step(9);
    EXPECT_EQ(engine->table().deck[card].column, before.column);
    EXPECT_EQ(engine->undoDepth, 0);
    EXPECT_NEAR(spritePos(card).y, before.portraitPosition.y, 1e-3);
}

// The tint follows the dragged card: a legal target is tinted while the card is over it, and
// over a column that refuses it nothing is, as the release there flies the card back.
TEST_F(DropTargetTest, LeavingALegalTargetForAnIllegalColumnLeavesNothingTinted) {
    int source = -1, target = -1, refusing = -1;
    auto accepts = [&](int onto, int from) {
        const Card& s = engine->table().deck[from];
        const Card& t = engine->table().deck[top(onto)];
        return t.typen == s.typen + 1 && t.colour != s.colour;
    };
    ASSERT_TRUE(dealUntil([&] {
        for (int a = 1; a <= 8; ++a)
            for (int b = 1; b <= 8; ++b)
                for (int c = 1; c <= 8; ++c) {
                    if (a == b || a == c || b == c || !accepts(b, top(a))) continue;
                    // c and its neighbours (whose zones a card over c may touch) all refuse it.
                    bool refused = true;
                    // The range is cut at the table's edges, so c = 1 checks columns 1 and 2. The
                    // source column is exempt, but an accepting neighbour rules c out, which also
                    // keeps the target away from c.
                    for (int n = std::max(1, c - 1); n <= std::min(8, c + 1); ++n)
                        refused = refused && (n == a || !accepts(n, top(a)));
                    if (!refused) continue;
                    source = top(a);
                    target = top(b);
                    refusing = top(c);
                    return true;
                }
        return false;
    }));
    constexpr engine::Color3B kTint{191, 191, 255};
    auto tinted = [&] {
        int n = 0;
        // Each comparison adds 0 or 1, so a tint on an unexpected card or place shows up in the
        // total as well.
        for (int i = 0; i < 52; ++i) n += engine->cardSprite(i)->getColor() == kTint;
        for (int pile = 1; pile <= game::kPileCount; ++pile)
            if (const auto* place = engine->pilePlace(pile)) n += place->getColor() == kTint;
        return n;
    };
    const Card before = engine->table().deck[source];
    const engine::Vec2 at = touchOn(spritePos(source));
    const engine::Vec2 below(0.f, -engine->rowStepPoints());
    touchBegin(at);
    touchMove(at + (spritePos(target) + below - spritePos(source)));
    EXPECT_EQ(engine->cardSprite(target)->getColor(), kTint);
    EXPECT_EQ(tinted(), 1);
    const engine::Vec2 over = at + (spritePos(refusing) + below - spritePos(source));
    touchMove(over);
    EXPECT_EQ(tinted(), 0);
    // Releases at the point just checked, so no further move can change the tint or the target.
    touchEnd(over);
    step(9);
    EXPECT_EQ(engine->table().deck[source].column, before.column) << "the release flew it back";
    EXPECT_EQ(engine->undoDepth, 0);
}

}  // namespace
}  // namespace playtest
