// Runs moved with "SettingShowMoves" on: the route card by card through the free cells and
// the empty column, as the player would have to move them, seen on the table frame by frame.

#include <map>

#include "play/FinishFixture.h"

namespace playtest {
namespace {

constexpr int C = 1, S = 2, H = 3, D = 4;

class RunMoveTest : public FinishFixture {
protected:
    void SetUp() override {
        FinishFixture::SetUp();
        settings().setBool("SettingShowMoves", true);
    }

    // Taps the visible strip of a card that may be covered by the cards on it.
    void tapRunAt(int rank, int suit) {
        settings().setBool("SettingTapToMove", true);
        const int i = indexOf(rank, suit);
        const float strip = engine->cardSprite(i)->getBoundingBox().size.height / 2 - engine->rowStepPoints() / 2;
        const engine::Vec2 at = touchOn(spritePos(i) + engine::Vec2(0, strip));
        touchBegin(at);
        touchEnd(at);
    }

    // Where a card stands: at its resting place ("home"), where it was picked up ("src"),
    // on a free cell ("F15".."F16") or on column 8 ("E", "E+1", ...); "?" while it flies.
    std::string spot(int id) const {
        const auto& deck = engine->table().deck;
        const auto it = std::find_if(deck.begin(), deck.end(), [id](const game::Card& c) { return c.cardId == id; });
        const engine::Vec2 p = engine->cardSprite(static_cast<int>(it - deck.begin()))->getPosition();
        auto at = [&p](engine::Vec2 q) { return std::abs(p.x - q.x) < 1e-3f && std::abs(p.y - q.y) < 1e-3f; };
        if (at({it->portraitPosition.x, it->portraitPosition.y})) return "home";
        if (at(pickedFrom.at(id))) return "src";
        for (int cell : {15, 16})
            if (at(engine->pilePlace(cell)->getPosition())) return "F" + std::to_string(cell);
        for (int k = 0; k < 5; ++k)
            if (at(engine->pilePlace(8)->getPosition() - engine::Vec2(0, k * engine->rowStepPoints())))
                return k == 0 ? std::string("E") : "E+" + std::to_string(k);
        return "?";
    }

    // The spots of the run's cards, foot first, and the "takeCard" sounds so far.
    std::string state(const std::vector<int>& footFirst) const {
        std::string s;
        for (int id : footFirst) s += (s.empty() ? "" : " ") + spot(id);
        return s;
    }
    int takeCards() const { return static_cast<int>(std::count(finishHost.sounds.begin(), finishHost.sounds.end(), "takeCard")); }

    // Card ids foot first, and where each was picked up.
    std::vector<int> remember(const std::vector<std::pair<int, int>>& footFirst) {
        std::vector<int> ids;
        for (auto [rank, suit] : footFirst) {
            const int i = indexOf(rank, suit);
            ids.push_back(engine->table().deck[i].cardId);
            pickedFrom[ids.back()] = spritePos(i);
        }
        return ids;
    }

    // Taps the head and checks the run's state at the end of every 0.1 s step slot, then
    // the frame of the final callback, which clears every moving mark.
    void expectRoute(int headRank, int headSuit, const std::vector<int>& ids, const std::vector<std::string>& slots,
                     int finalFrame) {
        finishHost.sounds.clear();
        tapRunAt(headRank, headSuit);
        ASSERT_EQ(engine->undoDepth, 1);
        int frame = 0;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            step(6 * static_cast<int>(i) + 5 - frame);  // 0.083 s into slot i: its 0.08 s flight is over
            frame = 6 * static_cast<int>(i) + 5;
            EXPECT_EQ(state(ids), slots[i]) << "after step " << i + 1;
            EXPECT_EQ(takeCards(), static_cast<int>(i) + 1) << "after step " << i + 1;
        }
        auto moving = [&] {
            return std::any_of(ids.begin(), ids.end(), [&](int id) {
                for (const game::Card& c : engine->table().deck)
                    if (c.cardId == id && c.actionCheck) return true;
                return false;
            });
        };
        EXPECT_TRUE(moving()) << "the marks stay until the final callback";
        EXPECT_EQ(frame + framesUntil([&] { return !moving(); }), finalFrame);
        EXPECT_EQ(takeCards(), std::max(static_cast<int>(slots.size()), 1)) << "one per step; a single card's one";
    }

    std::map<int, engine::Vec2> pickedFrom;
};

TEST_F(RunMoveTest, ThreeCardsWithTwoFreeCellsParkInTheCellsAndFollowTheHead) {
    ASSERT_NE(resume(allHomeBut({{12, H, 1}, {11, C, 1}, {10, H, 1}, {13, S, 2}, {13, H, 3}, {12, C, 4},
                                 {13, D, 5}, {12, D, 6}, {11, D, 7}, {10, D, 8}, {11, H, 13}, {13, C, 14}})),
              nullptr);
    const std::vector<int> ids = remember({{10, H}, {11, C}, {12, H}});
    expectRoute(12, H, ids,
                {
                    "F15 src src",    // 0.0 s: the foot card to the first empty cell
                    "F15 F16 src",    // 0.1 s
                    "F15 F16 home",   // 0.2 s: the head onto the king of spades
                    "F15 home home",  // 0.3 s
                    "home home home", // 0.4 s
                },
                30);  // 0.5 s
    EXPECT_EQ(engine->table().deck[indexOf(12, H)].column, 2);
}

TEST_F(RunMoveTest, FiveCardsBuildAndTakeApartASubRunInTheEmptyColumn) {
    ASSERT_NE(resume(allHomeBut({{9, S, 1},   {8, H, 1},   {7, C, 1},   {6, D, 1},   {5, S, 1},   {10, D, 2},
                                 {6, S, 3},   {7, S, 3},   {8, S, 3},   {10, S, 3},  {11, S, 3},  {12, S, 4},
                                 {9, H, 4},   {10, H, 4},  {11, H, 4},  {12, H, 4},  {8, C, 5},   {9, C, 5},
                                 {10, C, 5},  {11, C, 5},  {12, C, 6},  {13, C, 6},  {7, D, 6},   {8, D, 6},
                                 {9, D, 7},   {11, D, 7},  {12, D, 7},  {13, D, 7},  {13, S, 13}, {13, H, 14}})),
              nullptr);
    const std::vector<int> ids = remember({{5, S}, {6, D}, {7, C}, {8, H}, {9, S}});
    expectRoute(9, S, ids,
                {
                    "F15 src src src src",         // 1 to F1
                    "F15 F16 src src src",         // 2 to F2
                    "F15 F16 E src src",           // 3 to the empty column
                    "F15 F16 E src src",           // 3 again, in place
                    "F15 E+1 E src src",           // 2 onto it
                    "E+2 E+1 E src src",           // 1 onto that
                    "E+2 E+1 E F15 src",           // 4 to F1
                    "E+2 E+1 E F15 home",          // the head home
                    "E+2 E+1 E home home",         // 4 home
                    "F15 E+1 E home home",         // the sub-run taken apart: 1 to F1
                    "F15 F16 E home home",         // 2 to F2
                    "F15 F16 E home home",         // 3 in place
                    "F15 F16 home home home",      // 3 home
                    "F15 home home home home",     // 2 home
                    "home home home home home",    // 1 home
                },
                90);  // 1.5 s, after 15 steps
    EXPECT_EQ(engine->table().cardsIn(1), 0) << "the emptied source column never parked its own run";
}

// A replay while a run is still on its route: nothing of the old move may reach the new deal.
TEST_F(RunMoveTest, AReplayDuringTheRouteDealsTheNewGameToTheEnd) {
    ASSERT_NE(resume(allHomeBut({{12, H, 1}, {11, C, 1}, {10, H, 1}, {13, S, 2}, {13, H, 3}, {12, C, 4},
                                 {13, D, 5}, {12, D, 6}, {11, D, 7}, {10, D, 8}, {11, H, 13}, {13, C, 14}})),
              nullptr);
    tapRunAt(12, H);
    ASSERT_EQ(engine->undoDepth, 1);
    step(10);
    finishHost.stopTimes.clear();
    engine->replayGame();
    step(90);

    EXPECT_FALSE(engine->dealing);
    EXPECT_TRUE(engine->inputEnabled);
    for (int i = 0; i < 52; ++i) {
        EXPECT_FALSE(engine->cardSprite(i)->getChildByName("Back")->isVisible()) << "deck card " << i;
        EXPECT_EQ(engine->table().deck[i].actionCheck, 0) << "deck card " << i;
    }
    ASSERT_FALSE(finishHost.stopTimes.empty());
    EXPECT_FALSE(finishHost.stopTimes.back()) << "the clock runs";
    stepSeconds(2.0f);
    EXPECT_GE(engine->idleSeconds, 1) << "the idle timer ticks";
}

TEST_F(RunMoveTest, OneCardFliesStraightIn015Seconds) {
    ASSERT_NE(resume(allHomeBut({{13, S, 1}, {12, H, 2}, {13, H, 3}, {13, C, 4}, {13, D, 5}})), nullptr);
    const std::vector<int> ids = remember({{12, H}});
    expectRoute(12, H, ids, {}, 9);
    EXPECT_EQ(state(ids), "home");
    EXPECT_EQ(takeCards(), 1);
}

}  // namespace
}  // namespace playtest
