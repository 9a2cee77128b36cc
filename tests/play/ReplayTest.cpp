// Replay: the same deal again on the same layer, the win animation gone first, the free-cell
// places of a changed count, and the save file describing the replayed deal.

#include <map>
#include <tuple>

#include "engine/actions/Interval.h"
#include "engine/actions/Sequence.h"
#include "game/model/Snapshot.h"
#include "play/PlayFixture.h"
#include "widgets/CallbackAction.h"

namespace playtest {
namespace {

using Placement = std::map<int, std::tuple<int, int, int, int>>;  // id -> column, row, rank, suit

class ReplayTest : public PlayFixture {
protected:
    // Keyed by card id, so two tables compare equal whatever the order of their decks. Rank and
    // suit are included so that an id given to another card shows up as a difference.
    Placement placement() const {
        Placement out;
        for (const game::Card& c : engine->table().deck) out[c.cardId] = {c.column, c.row, c.typen, c.symbol};
        return out;
    }
    // Drags the top card of column 4 into free cell 1.
    void moveToFreeCell() { dragTopCardTo(4, 13); }
    // Record k of snapshot 0 is the k-th card dealt: column k mod 8 + 1, row k / 8 + 1.
    void expectSnapshotZeroInDealOrder() const {
        // Reads the deal back from the save file rather than the table, so it checks what a resume
        // would start from. The last record, k = 51, is column 4, row 7.
        const std::vector<game::Card> zero = game::decodeSnapshot(engine->saveFile().snapshot(0));
        for (int k = 0; k < 52; ++k) {
            EXPECT_EQ(zero[k].column, k % 8 + 1) << "record " << k;
            EXPECT_EQ(zero[k].row, k / 8 + 1) << "record " << k;
        }
    }
    // Steps as long as startDealt() does, so the checks that follow see the finished deal.
    void replayDealt() {
        engine->replayGame();
        stepSeconds(1.5f);
    }
};

TEST_F(ReplayTest, EveryReplayDealsEveryCardToTheSamePileAndRowAndSavesThatDeal) {
    for (bool firstGame : {false, true}) {
        SCOPED_TRACE(firstGame ? "the fixed first deal" : "a shuffled deal");
        settings().setString("FirstGameCheck", firstGame ? "" : "Magic");
        // Clears the saved game of the pass before, so that the layer deals instead of resuming.
        // savePath() flushes the writer first, so no pending write can bring the file back.
        std::filesystem::remove(savePath());
        ASSERT_NE(startDealt(), nullptr);
        ASSERT_EQ(engine->firstGame, firstGame);
        const Placement dealt = placement();
        expectSnapshotZeroInDealOrder();

        // Replays 1 to 3 run on the same layer, the fourth on a new one that has resumed the saved
        // game.
        for (int replay = 1; replay <= 4; ++replay) {
            SCOPED_TRACE("replay " + std::to_string(replay));
            if (replay == 4) {
                ASSERT_NE(start(), nullptr);  // a restart resumes the replayed deal
                EXPECT_FALSE(engine->dealing);
                EXPECT_EQ(placement(), dealt);
                step(1);
            }
            // The table must differ from the deal before each replay, or the comparison afterwards
            // would prove nothing.
            moveToFreeCell();
            ASSERT_EQ(engine->getUndoState(), 1);
            ASSERT_NE(placement(), dealt);

            // Emptied so that front() below is the first sound of this replay and not one from the
            // deal or the move.
            host.sounds.clear();
            replayDealt();
            EXPECT_EQ(placement(), dealt);
            expectSnapshotZeroInDealOrder();
            EXPECT_EQ(host.sounds.front(), "Delete");
            EXPECT_EQ(engine->getUndoState(), 0);
            EXPECT_TRUE(engine->inputEnabled);
            // Depth and file size are the same after all four replays, so history does not pile up
            // from one to the next.
            EXPECT_EQ(committedDepth(), 0);
            EXPECT_EQ(saveSize(), 4992u);
        }
    }
}

TEST_F(ReplayTest, TheWinAnimationIsStoppedAndRemovedFirst) {
    ASSERT_NE(startDealt(), nullptr);
    bool animationEnded = false;
    engine::Node* animation = engine::Node::create();
    engine->addChild(animation, GameEngine::kWinAnimationZ);
    // Would end after 0.5 s. replayDealt() steps 1.5 s, so an animation left running would set the
    // flag.
    animation->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                  widgets::CallbackAction::create([&] { animationEnded = true; })));
    // Sets the flags of a won game directly; no game is played to its end here.
    engine->gewonnen = true;
    engine->finishing = true;

    replayDealt();
    EXPECT_FALSE(animationEnded);
    // Searches by z order because the removed node may already be freed, which makes the pointer
    // unusable.
    for (engine::Node* child : engine->getChildren()) EXPECT_NE(child->getLocalZOrder(), GameEngine::kWinAnimationZ);
    EXPECT_FALSE(engine->gewonnen);
    EXPECT_FALSE(engine->finishing);
    EXPECT_TRUE(engine->inputEnabled);
}

TEST_F(ReplayTest, AChangedFreeCellCountLaysOutItsPlacesAndIsKeptForTheResume) {
    struct Case {
        int from, to;
    };
    // Covers places that must go (4 to 2, 4 to 1) and places that must be added (2 to 4). Free
    // cell 1 exists in every case, so moveToFreeCell() works in each.
    for (const Case c : {Case{4, 2}, Case{2, 4}, Case{4, 1}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        settings().setInt("SettingSuits", c.from);
        std::filesystem::remove(savePath());
        ASSERT_NE(startDealt(), nullptr);
        moveToFreeCell();
        // Changed while the game is running; the replay has to take it up.
        settings().setInt("SettingSuits", c.to);
        replayDealt();

        EXPECT_EQ(engine->freeCellCount, c.to);
        EXPECT_EQ(settings().getInt("TmpSettingSuits"), c.to);
        std::map<std::string, engine::Vec2> places;
        for (int i = 1; i <= 4; ++i) {
            const std::string name = "FreeCardStack" + std::to_string(i);
            engine::Node* place = engine->getChildByName(name);
            EXPECT_EQ(place != nullptr, i <= c.to) << name;
            // The lookup by pile and the lookup by name must give the same node, or both null
            // beyond the count, so no stale pointer to a removed place stays behind.
            EXPECT_EQ(engine->pilePlace(12 + i), place) << name;
        }
        // Positions are copied by value, since start() below removes this layer and its nodes.
        for (engine::Node* child : engine->getChildren())
            if (!child->getNamed().empty()) places[child->getNamed()] = child->getPosition();
        const Placement replayed = placement();

        // A new layer laid out for the count from the start resumes the replayed deal.
        ASSERT_NE(start(), nullptr);
        EXPECT_FALSE(engine->dealing);
        EXPECT_EQ(engine->freeCellCount, c.to);
        EXPECT_EQ(placement(), replayed);
        for (const auto& [name, at] : places) EXPECT_EQ(engine->getChildByName(name)->getPosition(), at) << name;
    }
}

}  // namespace
}  // namespace playtest
